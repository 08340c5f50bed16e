/*
 * Checks that saving a file either completes or leaves the old content, whether the text comes
 * whole, as lines or in pieces through a sink. The tests save into a scratch folder and then
 * compare bytes, modes, error texts and folder listings, where a forgotten temporary file would
 * show up. Two routes are covered: a new file taking the old one's place, and a write in place
 * backed by a safety copy in a journal folder. The fixture points XDG_STATE_HOME at a folder of
 * its own, so the journal can be inspected there. The cases that change user or need a foreign
 * file run in a derived fixture that skips without root.
 */
#include "SafeFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <csignal>
#include <sys/mount.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zem;
using namespace zem::testing;

namespace {

// The mask keeps the permission bits along with setuid, setgid and sticky, and drops the file
// type. If stat fails, the zeroed structure makes the result 0.
mode_t ModeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// A write in place keeps its journal in the state folder: the test's own.
class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old value is copied before setenv, because the pointer from getenv may no longer be
        // valid once the variable changes.
        if (const char* old = getenv("XDG_STATE_HOME")) savedState = old;
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
    }
    void TearDown() override {
        // An empty savedState covers both a variable that was unset and one that was empty; it is
        // unset in either case.
        savedState.empty() ? unsetenv("XDG_STATE_HOME") : setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    }
    // The journal gets a folder separate from the files under test, so listings of `dir` show what
    // a save left beside its target.
    TempFolder dir, state;
    std::string savedState;
    std::string error;
};

TEST_F(SafeFileTest, NewFilesGetTheUsualOrThePrivateMode) {
    // A fixed umask makes the expected mode independent of the user's own: 0666 without 022 is
    // 0644. The private file must be 0600 whatever the umask would allow.
    const mode_t mask = umask(022);
    ASSERT_TRUE(SafeWriteFile(dir / "a.txt", "abc", error)) << error;
    ASSERT_TRUE(SafeWriteFile(dir / "b.txt", "def", error, {.privateNewFile = true})) << error;
    umask(mask);
    EXPECT_EQ(ReadBytes(dir / "a.txt"), "abc");
    EXPECT_EQ(ModeOf(dir / "a.txt"), 0644u);
    EXPECT_EQ(ModeOf(dir / "b.txt"), 0600u);
    EXPECT_EQ(FolderListing(dir.Path()), "a.txt|b.txt|");
    EXPECT_EQ(error, "");
}

TEST_F(SafeFileTest, ReplacingKeepsThePermissionBits) {
    WriteBytes(dir / "a.txt", "old content");
    chmod((dir / "a.txt").c_str(), 0640);
    // privateNewFile concerns files that do not exist yet, so here the mode stays 0640 and does
    // not drop to 0600.
    ASSERT_TRUE(SafeWriteFile(dir / "a.txt", "new", error, {.privateNewFile = true})) << error;
    EXPECT_EQ(ReadBytes(dir / "a.txt"), "new");
    EXPECT_EQ(ModeOf(dir / "a.txt"), 0640u);
}

TEST_F(SafeFileTest, LinesEachGetTheLineEnd) {
    const std::string big(70000, 'x');  // larger than the output buffer
    // The empty string must give a bare line end, and the last line gets one too, unlike a join
    // that only separates lines.
    const std::vector<std::string> lines = {"a", "", big, "\xE4"};
    ASSERT_TRUE(SafeWriteLines(dir / "l.txt", lines, "\r\n", error)) << error;
    EXPECT_EQ(ReadBytes(dir / "l.txt"), "a\r\n\r\n" + big + "\r\n\xE4\r\n");
    // No lines is a valid content: the file written above is emptied, not left alone.
    ASSERT_TRUE(SafeWriteLines(dir / "l.txt", {}, "\r\n", error)) << error;
    EXPECT_EQ(ReadBytes(dir / "l.txt"), "");
}

TEST_F(SafeFileTest, ProducedPiecesAreWrittenInOrderAndAThrowKeepsTheOldFile) {
    const std::string big(70000, 'y');
    ASSERT_TRUE(SafeWriteWith(dir / "p.txt", [&](const SafeWriteSink& put) {
        // The empty piece must add nothing, and the big one must keep its place between its small
        // neighbours.
        for (std::string_view piece : {std::string_view("a"), std::string_view(), std::string_view(big),
                                       std::string_view("\r\n\xE4")})
            put(piece);
    }, error)) << error;
    EXPECT_EQ(ReadBytes(dir / "p.txt"), "a" + big + "\r\n\xE4");

    // The exception reaches the caller after 70000 bytes were already handed over, so the old
    // content survives only if those bytes never touched the file itself.
    EXPECT_THROW(SafeWriteWith(dir / "p.txt", [&](const SafeWriteSink& put) {
        put(big);
        throw std::runtime_error("no memory");
    }, error), std::runtime_error);
    EXPECT_EQ(ReadBytes(dir / "p.txt"), "a" + big + "\r\n\xE4");
    EXPECT_EQ(FolderListing(dir.Path()), "p.txt|");
}

TEST_F(SafeFileTest, SymbolicLinkIsWrittenThroughUnlessRefused) {
    mkdir((dir / "sub").c_str(), 0755);
    WriteBytes(dir / "sub/target.txt", "old");
    // The link's text is relative to the folder the link is in, not to the working directory, and
    // the save has to resolve it that way.
    ASSERT_EQ(symlink("sub/target.txt", (dir / "link.txt").c_str()), 0);

    EXPECT_FALSE(SafeWriteFile(dir / "link.txt", "new", error, {.refuseLinksAndForeign = true}));
    // The message names the path the caller gave, the link, and not the file it points to.
    EXPECT_NE(error.find(dir / "link.txt"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(dir / "sub/target.txt"), "old");

    ASSERT_TRUE(SafeWriteFile(dir / "link.txt", "new", error)) << error;
    EXPECT_EQ(ReadBytes(dir / "sub/target.txt"), "new");
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and could not tell whether the save had
    // replaced the link with a regular file.
    ASSERT_EQ(lstat((dir / "link.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(FolderListing(dir / "sub"), "target.txt|");

    ASSERT_EQ(symlink("missing.txt", (dir / "dangling").c_str()), 0);  // creates the link's target
    ASSERT_TRUE(SafeWriteFile(dir / "dangling", "made", error)) << error;
    EXPECT_EQ(ReadBytes(dir / "missing.txt"), "made");
}

TEST_F(SafeFileTest, FailuresLeaveTheOldFileAndNoTemporaryFile) {
    mkdir((dir / "folder").c_str(), 0755);
    ASSERT_EQ(symlink("loop", (dir / "loop").c_str()), 0);
    struct Row { std::string path, errorText; };
    // The rows fail for different reasons: the target is a folder, its parent is missing, a link
    // points to itself, and the path is empty.
    for (const Row& r : std::vector<Row>{{dir / "folder", "Kohde on kansio"},
                                         {dir / "nofolder/a.txt", "Tiedostoa tai kansiota ei löydy"},
                                         {dir / "loop", "Too many levels of symbolic links"},
                                         {"", "Tiedostoa tai kansiota ei löydy"}}) {
        EXPECT_FALSE(SafeWriteFile(r.path, "x", error)) << r.path;
        EXPECT_NE(error.find(r.errorText), std::string::npos) << error;
        EXPECT_EQ(error.find(r.path), 0u) << error;
    }
    // The folder holds exactly what the test put there, so none of the failed saves left a file
    // behind.
    EXPECT_EQ(FolderListing(dir.Path()), "folder|loop|");
}

// Only regular files are read or replaced: a FIFO neither blocks the open nor becomes a file.
TEST_F(SafeFileTest, SpecialFilesAreNeitherOpenedNorReplaced) {
    const std::string fifo = dir / "fifo", plain = dir / "a.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(IsSpecialFile(fifo));
    // Opening a FIFO to write normally waits for a reader, and there is none here, so a blocking
    // open would hang the test instead of failing it.
    EXPECT_FALSE(SafeWriteFile(fifo, "x", error));
    EXPECT_EQ(error, fifo + ": Not a regular file");
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    bool notRegular = false;
    EXPECT_EQ(OpenRegularFile(fifo, notRegular), -1);
    EXPECT_TRUE(notRegular);
    // notRegular is still true from the call before, so this also checks that it is cleared. A
    // missing file is an ordinary failure, with the reason in errno.
    EXPECT_EQ(OpenRegularFile(dir / "missing", notRegular), -1);
    EXPECT_FALSE(notRegular);
    EXPECT_EQ(errno, ENOENT);
    WriteBytes(plain, "abc");
    EXPECT_FALSE(IsSpecialFile(plain));
    EXPECT_FALSE(IsSpecialFile(dir.Path()));
    const int fd = OpenRegularFile(plain, notRegular);
    ASSERT_GE(fd, 0);
    // The descriptor handed back must be an ordinary blocking one, whatever flags were used to
    // open it.
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    char buffer[4] = {};
    // Four bytes are asked for and three exist, so the count shows the whole file was read.
    EXPECT_EQ(read(fd, buffer, sizeof buffer), 3);
    close(fd);
    EXPECT_EQ(FolderListing(dir.Path()), "a.txt|fifo|");
}

// The temporary file has no name until its content is complete: a process killed while it
// writes leaves the old file and nothing else.
TEST_F(SafeFileTest, KilledWriterLeavesNoTemporaryFile) {
    WriteBytes(dir / "a.txt", "old");
    const pid_t pid = fork();
    if (pid == 0) {
        SafeWriteWith(dir / "a.txt", [](const SafeWriteSink& put) {
            // The content goes in before the kill, and SIGKILL cannot be caught, so no cleanup
            // code runs in the child.
            put(std::string(200000, 'x'));
            raise(SIGKILL);
        }, error);
        // Reached only if the kill did not happen; the parent then sees a normal exit and fails on
        // WIFSIGNALED. _exit keeps the child from running the test program's own exit handlers.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBytes(dir / "a.txt"), "old");
    EXPECT_EQ(FolderListing(dir.Path()), "a.txt|");
}

// A file with two names is written in place, so both names see the new text; extended
// attributes stay.
TEST_F(SafeFileTest, HardLinksAndExtendedAttributesAreKept) {
    WriteBytes(dir / "a.txt", "old content");
    ASSERT_EQ(link((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
    struct stat before {}, after {};
    stat((dir / "a.txt").c_str(), &before);
    ASSERT_TRUE(SafeWriteFile(dir / "a.txt", "new", error)) << error;
    stat((dir / "a.txt").c_str(), &after);
    EXPECT_EQ(ReadBytes(dir / "b.txt"), "new");
    // The same inode proves the write in place: a replacement would have a new one and leave b.txt
    // with the old text.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(FolderListing(dir.Path()), "a.txt|b.txt|");
    EXPECT_EQ(FolderListing(state / "ZemEdit"), "");  // the journal is gone with the save

    WriteBytes(dir / "x.txt", "old");
    if (setxattr((dir / "x.txt").c_str(), "user.zem", "mark", 4, 0) != 0) {
        GTEST_SKIP() << "no user attributes on this file system";
    }
    // An access control list granting "nobody" read and write: version 2, then tag, permissions
    // and id of each entry (owner, the named user, group, mask, others).
    const unsigned char acl[] = {2, 0, 0, 0,  1, 0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                 2, 0, 6, 0, 0xFE, 0xFF, 0, 0,  4, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF,
                                 0x10, 0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF,  0x20, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    // The access control list is optional, since a file system may take user attributes and still
    // refuse it; it is compared below only when it was accepted.
    const bool withAcl = setxattr((dir / "x.txt").c_str(), "system.posix_acl_access", acl, sizeof acl, 0) == 0;
    ASSERT_TRUE(SafeWriteFile(dir / "x.txt", "new", error)) << error;
    // The stored mark has four bytes and no terminator; the zeroed larger buffer supplies it for
    // the string comparison.
    char value[8] = {};
    EXPECT_EQ(getxattr((dir / "x.txt").c_str(), "user.zem", value, sizeof value), 4);
    EXPECT_STREQ(value, "mark");
    if (withAcl) {
        unsigned char kept[sizeof acl] = {};
        EXPECT_EQ(getxattr((dir / "x.txt").c_str(), "system.posix_acl_access", kept, sizeof kept),
                  static_cast<ssize_t>(sizeof acl));
        EXPECT_EQ(std::memcmp(kept, acl, sizeof acl), 0);
    }
    EXPECT_EQ(ReadBytes(dir / "x.txt"), "new");
}

// The cases below need root: to act as another user, to plant a foreign file, to mount.
class SafeFileAsRootTest : public SafeFileTest {
protected:
    void SetUp() override {
        // The base part comes first, so that the environment is already saved when the skip leaves
        // this function; TearDown runs for skipped tests as well and restores it.
        SafeFileTest::SetUp();
        chown(state.Path().c_str(), NobodyId, NobodyId);  // "nobody" makes its state folder there
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root";
        }
    }
};

TEST_F(SafeFileAsRootTest, ReadOnlyTargetOrFolderRefusesAnUnprivilegedWriter) {
    mkdir((dir / "rofile").c_str(), 0755);
    mkdir((dir / "rofolder").c_str(), 0755);
    for (const char* name : {"rofile", "rofolder"}) {
        WriteBytes(dir / name + "/a.txt", "old");
        chown((dir / name).c_str(), NobodyId, NobodyId);
        chown((dir / name + "/a.txt").c_str(), NobodyId, NobodyId);
    }
    // Each folder blocks the writer differently: in rofile the file is read-only but its folder is
    // writable, while in rofolder the file is writable but nothing can be created beside it.
    chmod((dir / "rofile/a.txt").c_str(), 0444);
    chmod((dir / "rofolder").c_str(), 0555);
    // This takes back the ownership given in SetUp. With a state folder of its own, the user could
    // write rofolder/a.txt in place, as a later test does.
    chown(state.Path().c_str(), 0, 0);  // nor a state folder of its own for a safety copy
    for (const char* name : {"rofile", "rofolder"}) {
        const std::string path = dir / name + "/a.txt";
        // The report is the error text or the word written, so one comparison covers both the
        // outcome and the message.
        const std::string report = RunAsNobody([&] {
            std::string err;
            return SafeWriteFile(path, "new", err) ? std::string("written") : err;
        });
        EXPECT_EQ(report, path + ": Ei käyttöoikeutta") << name;
        EXPECT_EQ(ReadBytes(path), "old") << name;
        EXPECT_EQ(FolderListing(dir / name), "a.txt|") << name;
    }
    // The same unprivileged user may write its own writable file.
    chmod((dir / "rofile/a.txt").c_str(), 0644);
    const std::string path = dir / "rofile/a.txt";
    EXPECT_EQ(RunAsNobody([&] {
                  std::string err;
                  return SafeWriteFile(path, "new", err) ? std::string("written") : err;
              }),
              "written");
    EXPECT_EQ(ReadBytes(path), "new");
}

TEST_F(SafeFileAsRootTest, PlantedForeignFileIsRefusedOnRequestElseKeepsItsOwner) {
    WriteBytes(dir / "b.txt", "planted");
    chown((dir / "b.txt").c_str(), NobodyId, NobodyId);
    // The test runs as root and the file belongs to nobody, which makes it foreign. With the
    // option the save must refuse and leave the content alone.
    EXPECT_FALSE(SafeWriteFile(dir / "b.txt", "backup", error, {.refuseLinksAndForeign = true}));
    EXPECT_EQ(ReadBytes(dir / "b.txt"), "planted");

    ASSERT_TRUE(SafeWriteFile(dir / "b.txt", "saved", error)) << error;
    struct stat st {};
    stat((dir / "b.txt").c_str(), &st);
    // Root could easily create the new file as its own, so the owner has to be carried over on
    // purpose.
    EXPECT_EQ(st.st_uid, NobodyId);
    EXPECT_EQ(ReadBytes(dir / "b.txt"), "saved");
}

TEST_F(SafeFileAsRootTest, FullFileSystemLeavesTheOldFile) {
    const std::string mnt = dir / "small";
    mkdir(mnt.c_str(), 0755);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    WriteBytes(mnt + "/a.txt", "old");
    // 64 KB cannot fit in the 16 KB file system, and neither can the 4000 lines of 18 bytes used
    // below, 72000 bytes in all.
    const std::string big(64 * 1024, 'x');
    EXPECT_FALSE(SafeWriteFile(mnt + "/a.txt", big, error));
    EXPECT_EQ(error, mnt + "/a.txt: Levy on täynnä");
    EXPECT_FALSE(SafeWriteLines(mnt + "/a.txt", std::vector<std::string>(4000, "0123456789abcdef"),
                                "\r\n", error));
    EXPECT_FALSE(SafeWriteWith(mnt + "/a.txt", [](const SafeWriteSink& put) {
        for (int i = 0; i < 4000; ++i) put("0123456789abcdef\r\n");
    }, error));
    EXPECT_EQ(error, mnt + "/a.txt: Levy on täynnä");
    EXPECT_EQ(ReadBytes(mnt + "/a.txt"), "old");
    EXPECT_EQ(FolderListing(mnt), "a.txt|");
    // A folder that is still a mount point cannot be removed, so this has to come before the
    // scratch folder is cleaned up.
    umount(mnt.c_str());
}

// A file whose group the user is not in keeps it: written in place, as the new file could not
// have that group.
TEST_F(SafeFileAsRootTest, GroupTheUserIsNotInIsKept) {
    const std::string path = dir / "g.txt";
    WriteBytes(path, "old");
    chown(path.c_str(), NobodyId, 0);
    chmod(path.c_str(), 0664);
    // With the folder open to everyone, creating a file there is no obstacle, so the group is the
    // one thing that calls for writing in place. An ordinary user cannot give a file to a group it
    // does not belong to.
    chmod(dir.Path().c_str(), 0777);
    const std::string report = RunAsNobody([&] {
        std::string err;
        return SafeWriteFile(path, "new", err) ? std::string("written") : err;
    });
    EXPECT_EQ(report, "written");
    struct stat st {};
    stat(path.c_str(), &st);
    EXPECT_EQ(st.st_gid, 0u);
    EXPECT_EQ(st.st_uid, NobodyId);
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(FolderListing(dir.Path()), "g.txt|");
}

// A writable file in a folder the user cannot write is written in place; the safety copy goes to
// the journal's folder and is gone afterwards.
TEST_F(SafeFileAsRootTest, WritableFileInAnUnwritableFolderIsWrittenInPlace) {
    mkdir((dir / "ro").c_str(), 0755);
    // The folder ro stays root's and closed to this user; spare is the user's own and is passed as
    // the journal folder, so the safety copy has somewhere to go.
    mkdir((dir / "spare").c_str(), 0700);
    chown((dir / "spare").c_str(), NobodyId, NobodyId);
    const std::string path = dir / "ro/a.txt";
    WriteBytes(path, "old content");
    chown(path.c_str(), NobodyId, NobodyId);
    const std::string report = RunAsNobody([&] {
        std::string err;
        return SafeWriteFile(path, "new", err, {.journalFolder = dir / "spare"}) ? std::string("written") : err;
    });
    EXPECT_EQ(report, "written");
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(FolderListing(dir / "ro"), "a.txt|");
    EXPECT_EQ(FolderListing(dir / "spare"), "");
}

// A write in place that fails is undone from the safety copy, which is then removed.
TEST_F(SafeFileAsRootTest, FailedWriteInPlaceIsUndone) {
    const std::string mnt = dir / "small";
    mkdir(mnt.c_str(), 0755);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=16k") != 0) {
        GTEST_SKIP() << "cannot mount a small file system here";
    }
    // The old 3000 bytes fit, the new 64 KB do not, so the write runs out of space after it may
    // already have changed the file. The safety copy lies in the state folder, outside the small
    // mount.
    const std::string old(3000, 'o');
    WriteBytes(mnt + "/a.txt", old);
    ASSERT_EQ(link((mnt + "/a.txt").c_str(), (mnt + "/b.txt").c_str()), 0);  // forces the write in place
    EXPECT_FALSE(SafeWriteFile(mnt + "/a.txt", std::string(64 * 1024, 'n'), error));
    EXPECT_EQ(error, mnt + "/a.txt: Levy on täynnä");
    // Read through the second name: the old text has to be back in the same inode, not in a fresh
    // file under the first name.
    EXPECT_EQ(ReadBytes(mnt + "/b.txt"), old);
    EXPECT_EQ(FolderListing(mnt), "a.txt|b.txt|");
    EXPECT_EQ(FolderListing(state / "ZemEdit"), "");  // undone: nothing to offer back
    umount(mnt.c_str());
}

}  // namespace
