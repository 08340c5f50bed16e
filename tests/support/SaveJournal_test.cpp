// A save written in place (a file with two names) and killed at any step ends either with the
// file whole, old or new, or with a journal that gives the old content back.
#include "SafeFile.h"
#include "SafeFileParts.h"
#include "TempFolder.h"
#include "ZemSaveJournal.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

using namespace zem;
using namespace zem::testing;

namespace {

// Distinct lines, so that a torn file (new head, old tail) differs from both.
std::string Text(char mark, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += std::string(1, mark) + std::to_string(i) + " rivi tekstiä\r\n";
    return text;
}

int g_stepsLeft = 0;

// Writes `content` over `path` in pieces, as the editor does, in a child killed at the
// `killAt`-th step of the write; false when the write ended before that step.
bool KilledSave(const std::string& path, const std::string& content, int killAt) {
    const pid_t pid = fork();
    if (pid == 0) {
        g_stepsLeft = killAt;
        safefile::Step = [](std::string_view) {
            if (--g_stepsLeft == 0) raise(SIGKILL);
        };
        std::string error;
        SafeWriteWith(path, [&](const SafeWriteSink& put) {
            for (size_t at = 0; at < content.size(); at += 10000) put(std::string_view(content).substr(at, 10000));
        }, error);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status);
}

class SaveJournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = getenv("XDG_STATE_HOME")) savedState = old;
        setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
        journals = state / "ZemEdit";
        std::filesystem::create_directory(journals);
    }
    void TearDown() override {
        savedState.empty() ? unsetenv("XDG_STATE_HOME") : setenv("XDG_STATE_HOME", savedState.c_str(), 1);
    }
    // "a.txt" with `old` and its second name "b.txt": written in place.
    void LinkedFile(const std::string& old) {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directory(dir.Path());
        WriteBytes(dir / "a.txt", old);
        ASSERT_EQ(link((dir / "a.txt").c_str(), (dir / "b.txt").c_str()), 0);
    }
    TempFolder dir, state;
    std::string savedState, journals, error;
};

TEST_F(SaveJournalTest, KilledAtEveryStepTheFileIsWholeOrItsOldContentIsOfferedBack) {
    const std::string old = Text('o', 6000), updated = Text('n', 9000);  // a few pieces of output each
    bool sawTorn = false, sawOffer = false;
    int killAt = 1;
    for (; killAt < 500; ++killAt) {
        LinkedFile(old);
        if (!KilledSave(dir / "a.txt", updated, killAt)) break;
        const std::string now = ReadBytes(dir / "a.txt");
        EXPECT_EQ(ReadBytes(dir / "b.txt"), now) << killAt;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            EXPECT_NE(entry.path().filename().string()[0], '.') << "hidden file left at step " << killAt;
        const std::vector<TInterruptedSave> saves = InterruptedSaves(journals);
        if (saves.empty()) {
            EXPECT_TRUE(now == old || now == updated) << "torn without a journal at step " << killAt;
            // A copy left by a kill just before its journal or just after it is whole.
            if (std::filesystem::exists(dir / "a.txt.zem-tallennus-1"))
                EXPECT_EQ(ReadBytes(dir / "a.txt.zem-tallennus-1"), old) << killAt;
            continue;
        }
        sawOffer = true;
        sawTorn = sawTorn || (now != old && now != updated);
        ASSERT_EQ(saves.size(), 1u) << killAt;
        const TInterruptedSave& save = saves[0];
        EXPECT_EQ(save.target, dir / "a.txt");
        EXPECT_EQ(save.copy, dir / "a.txt.zem-tallennus-1");
        EXPECT_TRUE(save.copyWhole);
        EXPECT_TRUE(IsSaveOf(save, dir / "b.txt"));
        EXPECT_EQ(ReadBytes(save.copy), old);
        EXPECT_EQ(TornFileName(save, journals), dir / "a.txt.zem-keskeytynyt-1");
        std::string kept;
        ASSERT_TRUE(RestoreInterruptedSave(save, journals, kept, error)) << error;
        EXPECT_EQ(kept, dir / "a.txt.zem-keskeytynyt-1");
        EXPECT_EQ(ReadBytes(kept), now);
        EXPECT_EQ(ReadBytes(dir / "a.txt"), old) << killAt;
        EXPECT_EQ(ReadBytes(dir / "b.txt"), old) << killAt;
        EXPECT_EQ(FolderListing(dir.Path()), "a.txt|a.txt.zem-keskeytynyt-1|b.txt|");
        EXPECT_EQ(FolderListing(journals), "");
    }
    EXPECT_LT(killAt, 500) << "the save never ended";
    EXPECT_TRUE(sawOffer);
    EXPECT_TRUE(sawTorn) << "no kill fell inside the write in place";
    EXPECT_EQ(ReadBytes(dir / "b.txt"), updated);  // the run that was not killed
    EXPECT_EQ(FolderListing(dir.Path()), "a.txt|b.txt|");
    EXPECT_EQ(FolderListing(journals), "");
}

// Another instance's save in progress is no interrupted save: its journal is locked.
TEST_F(SaveJournalTest, JournalOfAWriterStillAtWorkIsPassedOver) {
    LinkedFile("old");
    WriteBytes(dir / "copy", "old");
    {
        SaveJournal journal;
        ASSERT_TRUE(journal.Begin(journals, dir / "a.txt", dir / "copy", 3));
        EXPECT_TRUE(InterruptedSaves(journals).empty());
    }  // its writer ends without ending the journal
    const std::vector<TInterruptedSave> saves = InterruptedSaves(journals);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].oldSize, 3);
    EXPECT_TRUE(saves[0].copyWhole);
}

TEST_F(SaveJournalTest, KeepingTheFileRemovesOnlyTheJournal) {
    LinkedFile(Text('o', 3000));
    ASSERT_TRUE(KilledSave(dir / "a.txt", Text('n', 4000), 6));  // inside the write in place
    const std::string torn = ReadBytes(dir / "a.txt");
    const std::vector<TInterruptedSave> saves = InterruptedSaves(journals);
    ASSERT_EQ(saves.size(), 1u);
    ASSERT_TRUE(ForgetInterruptedSave(saves[0], error)) << error;
    EXPECT_EQ(ReadBytes(dir / "a.txt"), torn);
    EXPECT_EQ(ReadBytes(saves[0].copy), Text('o', 3000));
    EXPECT_EQ(FolderListing(journals), "");
}

// A copy changed since the journal was written is not the old content: nothing is put back.
TEST_F(SaveJournalTest, CopyCutShortIsNotRestored) {
    LinkedFile(Text('o', 3000));
    ASSERT_TRUE(KilledSave(dir / "a.txt", Text('n', 4000), 6));
    const std::string torn = ReadBytes(dir / "a.txt");
    ASSERT_EQ(truncate((dir / "a.txt.zem-tallennus-1").c_str(), 100), 0);
    const std::vector<TInterruptedSave> saves = InterruptedSaves(journals);
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_FALSE(saves[0].copyWhole);
    std::string kept;
    EXPECT_FALSE(RestoreInterruptedSave(saves[0], journals, kept, error));
    EXPECT_EQ(error.find(dir / "a.txt.zem-tallennus-1"), 0u) << error;
    EXPECT_EQ(ReadBytes(dir / "a.txt"), torn);
    EXPECT_EQ(InterruptedSaves(journals).size(), 1u);
}

}  // namespace
