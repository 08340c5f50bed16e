// A save in place (a file with two names) killed part way: the next start, or opening the file,
// tells of it and offers its old content back through the real window.
#include "SafeFile.h"
#include "SafeFileParts.h"
#include "files_testing.h"

#include <QDir>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zem;

namespace {

std::string Text(const char* mark, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) text += mark + std::to_string(i) + " rivi\r\n";
    return text;
}

// The old text is small enough to open without the large-file question; the new one is written
// in several pieces.
const std::string kOld = Text("o", 1500), kNew = Text("n", 8000);

// Where the writer is killed: the `count`-th `step`, counted from the journal on when asked.
struct KillPoint {
    const char* step;
    int count;
    bool afterJournal;
};

const char* g_step = nullptr;
int g_left = 0;
bool g_counting = false;

// Saves `content` over `path` as the editor does, in a child killed at `kill`.
void KilledSave(const std::string& path, const std::string& content, KillPoint kill) {
    const pid_t pid = fork();
    if (pid == 0) {
        g_step = kill.step;
        g_left = kill.count;
        g_counting = !kill.afterJournal;
        safefile::Step = [](std::string_view step) {
            if (step == "journal") g_counting = true;
            if (g_counting && step == g_step && --g_left == 0) raise(SIGKILL);
        };
        std::string error;
        SafeWriteWith(path, [&](const SafeWriteSink& put) {
            for (size_t at = 0; at < content.size(); at += 4096) put(std::string_view(content).substr(at, 4096));
        }, error);
        _exit(0);
    }
    waitpid(pid, nullptr, 0);
}

class JournalFixture : public FilesFixture {
protected:
    void BeforeWindow() override {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Path("docs"))));
        WriteBytes(Doc("a.txt"), kOld);
        ASSERT_EQ(link(Doc("a.txt").c_str(), Doc("b.txt").c_str()), 0);
    }
    std::string Question(const std::string& file, const std::string& torn) const {
        return "Tiedoston " + file + " tallennus keskeytyi.\nPalautetaanko sen aiempi sisältö?\n"
               "Nykyinen, mahdollisesti rikkinäinen tiedosto jää nimelle " + torn + ".";
    }
    // The documents have a folder of their own: the fixture's holds the run records.
    std::string Doc(const std::string& name) const { return Path("docs") + "/" + name; }
    std::string Listing() const {
        return QDir(QString::fromStdString(Path("docs")))
            .entryList(QDir::Files | QDir::Hidden, QDir::Name).join(QLatin1Char('|')).toStdString();
    }
};

struct Case {
    const char* name;
    KillPoint kill;
    int answer;  // 0: no question expected
};

class InterruptedSaveAtStart : public JournalFixture, public ::testing::WithParamInterface<Case> {
protected:
    void BeforeWindow() override {
        JournalFixture::BeforeWindow();
        KilledSave(Doc("a.txt"), kNew, GetParam().kill);
        torn = ReadBytes(Doc("a.txt"));
        if (GetParam().answer) prompts.Box(GetParam().answer);
        if (GetParam().answer == IDCANCEL) prompts.Box(IDOK);  // where the old content stays
    }
    std::string torn;
};

TEST_P(InterruptedSaveAtStart, IsOfferedBackOrKept) {
    const Case& c = GetParam();
    const std::string a = Doc("a.txt"), copy = Doc("a.txt.zem-tallennus-1"), kept = Doc("a.txt.zem-keskeytynyt-1");
    if (c.answer == 0) {
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_EQ(ReadBytes(a), kOld);
        EXPECT_EQ(Listing(), "a.txt|b.txt");  // no copy half made
        return;
    }
    EXPECT_NE(torn, kOld);
    ASSERT_GE(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].caption, "Keskeytynyt tallennus");
    EXPECT_EQ(prompts.asked[0].text, Question(a, kept));
    if (c.answer == IDOK) {
        EXPECT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(ReadBytes(a), kOld);
        EXPECT_EQ(ReadBytes(Doc("b.txt")), kOld);
        EXPECT_EQ(ReadBytes(kept), torn);
        EXPECT_EQ(Listing(), "a.txt|a.txt.zem-keskeytynyt-1|b.txt");
    } else {
        ASSERT_EQ(prompts.asked.size(), 2u);
        EXPECT_EQ(prompts.asked[1].caption, "Keskeytynyt tallennus");
        EXPECT_EQ(prompts.asked[1].text, "Tiedosto " + a + " jäi ennalleen.\nSen aiempi sisältö on tallessa tiedostossa " +
                                             copy + ".");
        EXPECT_EQ(ReadBytes(a), torn);
        EXPECT_EQ(ReadBytes(copy), kOld);
        EXPECT_EQ(Listing(), "a.txt|a.txt.zem-tallennus-1|b.txt");
    }
    EXPECT_EQ(QDir(QString::fromStdString(Path("state/ZemEdit"))).entryList(QDir::Files).size(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    KillPoints, InterruptedSaveAtStart,
    ::testing::Values(Case{"WhileCopying", {"write", 1, false}, 0},
                      Case{"WhileWritingRestored", {"write", 2, true}, IDOK},
                      Case{"WhileWritingKept", {"write", 2, true}, IDCANCEL},
                      Case{"AfterWritingRestored", {"written", 1, true}, IDOK}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A save cut short while the editor runs (another instance, killed) is offered when the file is
// opened, also by its other name, before it is read.
TEST_F(JournalFixture, OpeningTheFileOffersItsOldContentBack) {
    KilledSave(Doc("a.txt"), kNew, {"write", 2, true});
    prompts.Box(IDOK);
    form->OpenFile(Doc("b.txt"));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, Question(Doc("a.txt"), Doc("a.txt.zem-keskeytynyt-1")));
    EXPECT_EQ(ReadBytes(Doc("b.txt")), kOld);
    EXPECT_EQ(form->Memo->Line(0), "o0 rivi");
    EXPECT_FALSE(form->Memo->Modified());
}

// The settings file is written in place too; once its old content is back, it is read again.
class InterruptedSettingsSave : public JournalFixture {
protected:
    void BeforeWindow() override {
        JournalFixture::BeforeWindow();
        WriteBytes(settingsPath, "[Zem-Editori]\r\nWrap=1\r\n");  // word wrap on
        ASSERT_EQ(link(settingsPath.c_str(), Path("linked.ini").c_str()), 0);
        KilledSave(settingsPath, "[Zem-Editori]\r\nWrap=0\r\n" + Text(";", 8000), {"write", 2, true});
        prompts.Box(IDOK);
    }
};

TEST_F(InterruptedSettingsSave, IsOfferedAndReadAgain) {
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, Question(settingsPath, settingsPath + ".zem-keskeytynyt-1"));
    EXPECT_EQ(ReadBytes(Path("linked.ini")), "[Zem-Editori]\r\nWrap=1\r\n");
    EXPECT_TRUE(Action("MnTekstinkierratys")->isChecked());  // the broken file said off
    EXPECT_TRUE(form->Memo->WordWrap());
}

}  // namespace
