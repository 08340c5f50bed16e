#include "SafeFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace zem;
using namespace zem::testing;

namespace {

mode_t ModeOf(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

class SafeFileTest : public ::testing::Test {
protected:
    TempFolder dir;
    std::string error;
};

TEST_F(SafeFileTest, NewFilesGetTheUsualOrThePrivateMode) {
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
    ASSERT_TRUE(SafeWriteFile(dir / "a.txt", "new", error, {.privateNewFile = true})) << error;
    EXPECT_EQ(ReadBytes(dir / "a.txt"), "new");
    EXPECT_EQ(ModeOf(dir / "a.txt"), 0640u);
}

TEST_F(SafeFileTest, LinesEachGetTheLineEnd) {
    const std::string big(70000, 'x');  // larger than the output buffer
    const std::vector<std::string> lines = {"a", "", big, "\xE4"};
    ASSERT_TRUE(SafeWriteLines(dir / "l.txt", lines, "\r\n", error)) << error;
    EXPECT_EQ(ReadBytes(dir / "l.txt"), "a\r\n\r\n" + big + "\r\n\xE4\r\n");
    ASSERT_TRUE(SafeWriteLines(dir / "l.txt", {}, "\r\n", error)) << error;
    EXPECT_EQ(ReadBytes(dir / "l.txt"), "");
}

TEST_F(SafeFileTest, ProducedPiecesAreWrittenInOrderAndAThrowKeepsTheOldFile) {
    const std::string big(70000, 'y');
    ASSERT_TRUE(SafeWriteWith(dir / "p.txt", [&](const SafeWriteSink& put) {
        for (std::string_view piece : {std::string_view("a"), std::string_view(), std::string_view(big),
                                       std::string_view("\r\n\xE4")})
            put(piece);
    }, error)) << error;
    EXPECT_EQ(ReadBytes(dir / "p.txt"), "a" + big + "\r\n\xE4");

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
    ASSERT_EQ(symlink("sub/target.txt", (dir / "link.txt").c_str()), 0);

    EXPECT_FALSE(SafeWriteFile(dir / "link.txt", "new", error, {.refuseLinksAndForeign = true}));
    EXPECT_NE(error.find(dir / "link.txt"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(dir / "sub/target.txt"), "old");

    ASSERT_TRUE(SafeWriteFile(dir / "link.txt", "new", error)) << error;
    EXPECT_EQ(ReadBytes(dir / "sub/target.txt"), "new");
    struct stat st {};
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
    for (const Row& r : std::vector<Row>{{dir / "folder", "Is a directory"},
                                         {dir / "nofolder/a.txt", "No such file or directory"},
                                         {dir / "loop", "Too many levels of symbolic links"},
                                         {"", "No such file or directory"}}) {
        EXPECT_FALSE(SafeWriteFile(r.path, "x", error)) << r.path;
        EXPECT_NE(error.find(r.errorText), std::string::npos) << error;
        EXPECT_EQ(error.find(r.path), 0u) << error;
    }
    EXPECT_EQ(FolderListing(dir.Path()), "folder|loop|");
}

// Only regular files are read or replaced: a FIFO neither blocks the open nor becomes a file.
TEST_F(SafeFileTest, SpecialFilesAreNeitherOpenedNorReplaced) {
    const std::string fifo = dir / "fifo", plain = dir / "a.txt";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(IsSpecialFile(fifo));
    EXPECT_FALSE(SafeWriteFile(fifo, "x", error));
    EXPECT_EQ(error, fifo + ": Not a regular file");
    struct stat st {};
    ASSERT_EQ(lstat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    bool notRegular = false;
    EXPECT_EQ(OpenRegularFile(fifo, notRegular), -1);
    EXPECT_TRUE(notRegular);
    EXPECT_EQ(OpenRegularFile(dir / "missing", notRegular), -1);
    EXPECT_FALSE(notRegular);
    EXPECT_EQ(errno, ENOENT);
    WriteBytes(plain, "abc");
    EXPECT_FALSE(IsSpecialFile(plain));
    EXPECT_FALSE(IsSpecialFile(dir.Path()));
    const int fd = OpenRegularFile(plain, notRegular);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    char buffer[4] = {};
    EXPECT_EQ(read(fd, buffer, sizeof buffer), 3);
    close(fd);
    EXPECT_EQ(FolderListing(dir.Path()), "a.txt|fifo|");
}

// The cases below need root: to act as another user, to plant a foreign file, to mount.
class SafeFileAsRootTest : public SafeFileTest {
protected:
    void SetUp() override {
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
    chmod((dir / "rofile/a.txt").c_str(), 0444);
    chmod((dir / "rofolder").c_str(), 0555);
    for (const char* name : {"rofile", "rofolder"}) {
        const std::string path = dir / name + "/a.txt";
        const std::string report = RunAsNobody([&] {
            std::string err;
            return SafeWriteFile(path, "new", err) ? std::string("written") : err;
        });
        EXPECT_EQ(report, path + ": Permission denied") << name;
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
    EXPECT_FALSE(SafeWriteFile(dir / "b.txt", "backup", error, {.refuseLinksAndForeign = true}));
    EXPECT_EQ(ReadBytes(dir / "b.txt"), "planted");

    ASSERT_TRUE(SafeWriteFile(dir / "b.txt", "saved", error)) << error;
    struct stat st {};
    stat((dir / "b.txt").c_str(), &st);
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
    const std::string big(64 * 1024, 'x');
    EXPECT_FALSE(SafeWriteFile(mnt + "/a.txt", big, error));
    EXPECT_EQ(error, mnt + "/a.txt: No space left on device");
    EXPECT_FALSE(SafeWriteLines(mnt + "/a.txt", std::vector<std::string>(4000, "0123456789abcdef"),
                                "\r\n", error));
    EXPECT_FALSE(SafeWriteWith(mnt + "/a.txt", [](const SafeWriteSink& put) {
        for (int i = 0; i < 4000; ++i) put("0123456789abcdef\r\n");
    }, error));
    EXPECT_EQ(error, mnt + "/a.txt: No space left on device");
    EXPECT_EQ(ReadBytes(mnt + "/a.txt"), "old");
    EXPECT_EQ(FolderListing(mnt), "a.txt|");
    umount(mnt.c_str());
}

}  // namespace
