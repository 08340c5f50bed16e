// zemtext: the jobs against the core routines the editor's commands call, round trips of every
// character form, and the program's exits, messages and safe output.
#include "../texttools/TextSamples.h"
#include "ZemFileText.h"
#include "ZemString.h"
#include "Zemed_lib_lines.h"
#include "Zemed_lib_paragraphs.h"
#include "Zemed_lib_search.h"
#include "Zemed_lib_stats.h"
#include "zemtext_jobs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

using namespace zem;
using namespace zem::zemtext;
using zem::test::W;

namespace {

// Runs a job over `text` given in pieces of `pieceSize` bytes (so line ends fall across pieces).
std::string RunJob(const TTextJob& job, const std::string& text, size_t pieceSize = 3) {
    size_t at = 0;
    std::vector<TInputPiece> inputs{[&]() {
        const std::string_view piece = std::string_view(text).substr(at, pieceSize);
        at += piece.size();
        return piece;
    }};
    std::string out;
    RunTextJob(job, inputs, [&](std::string_view bytes) { out.append(bytes); });
    return out;
}

TTextJob Job(TJobKind kind) {
    TTextJob job;
    job.kind = kind;
    return job;
}

// Lines as the editor saves them.
std::string Saved(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

const std::string kSample = W("Pöytä ja TUOLI ovat {kalliita} \\ & <halpoja>.\tÄÖÅ äöå é ü\r\n"
                              "toinen rivi; \"lainaus\" ja ß æ ç ñ\r\r\nkolmas\n");

}  // namespace

TEST(ZemText, EveryCharacterFormRoundTripsAndReadsMixedLineEnds) {
    const std::vector<std::string> lines = SplitFileLines(kSample);
    ASSERT_EQ(lines.size(), 4u);
    const std::pair<TJobKind, TJobKind> forms[] = {{TJobKind::ToDos, TJobKind::FromDos},
                                                   {TJobKind::ToHtml, TJobKind::FromHtml},
                                                   {TJobKind::ToUtf, TJobKind::FromUtf},
                                                   {TJobKind::ToRtf, TJobKind::FromRtf}};
    for (const auto& [to, from] : forms) {
        SCOPED_TRACE(static_cast<int>(to));
        const std::string file = RunJob(Job(to), kSample);
        EXPECT_NE(file, Saved(lines));
        std::string back = RunJob(Job(from), file, 5);
        if (to == TJobKind::ToRtf) {  // header and closing lines stay as they are in the editor
            const std::vector<std::string>& header = RtfHeaderLines();
            EXPECT_EQ(back.substr(0, Saved(header).size()), Saved(header));
            back = back.substr(Saved(header).size());
            ASSERT_TRUE(back.ends_with("}\r\n"));
            back.resize(back.size() - 3);
        }
        EXPECT_EQ(back, Saved(lines));
    }
    EXPECT_EQ(RunJob(Job(TJobKind::ToUtf), "\xE4\x80\r\n"), "\xC3\xA4\xE2\x82\xAC\r\n");
    EXPECT_EQ(RunJob(Job(TJobKind::ToHtml), W("ä\r\n")), "&auml;\r\n");
}

TEST(ZemText, AgreesWithTheEditorsRoutines) {
    const std::string text = W("Yksi pitkä kappale, jossa on monta sanaa ja joka rivitetään kapeaksi.\r\n"
                               "jatkuu tässä.\r\n\r\n3.4.2020\r\nbanaani\r\nÄiti\r\n10\r\n2\r\n");
    const std::vector<std::string> lines = SplitFileLines(text);
    auto rearranged = [&](void (*rearrange)(std::vector<std::string>&)) {
        std::vector<std::string> list = lines;
        rearrange(list);
        return Saved(list);
    };
    TTextJob wrap = Job(TJobKind::Wrap);
    wrap.width = 20;
    EXPECT_EQ(RunJob(wrap, text), Saved(SplitFileLines(ReflowText(text, true, 20))));
    EXPECT_EQ(RunJob(Job(TJobKind::Join), text), Saved(SplitFileLines(ReflowText(text, false, 78))));
    EXPECT_EQ(RunJob(Job(TJobKind::Sort), text), rearranged([](auto& l) { SortLines(l, 0, -1); }));
    EXPECT_EQ(RunJob(Job(TJobKind::Reverse), text), rearranged(&ReverseLines));
    EXPECT_EQ(RunJob(Job(TJobKind::Transpose), W("a\tb\r\nc\td\r\n")), "a\tc\r\nb\td\r\n");
    EXPECT_EQ(RunJob(Job(TJobKind::Upper), text), UpperStr(text));
    EXPECT_EQ(RunJob(Job(TJobKind::Lower), text), LowerStr(text));
    EXPECT_EQ(RunJob(Job(TJobKind::Sentence), text), SentenceStr(text));

    TTextJob replace = Job(TJobKind::Replace);
    replace.find = "A";
    replace.replacement = "<a>";
    replace.matchCase = false;
    EXPECT_EQ(RunJob(replace, text), ReplaceAllText(text, 0, 0, 0, "A", "<a>", false).Text);
    replace.find = ".\r\njatkuu";  // a match across a line break
    replace.replacement = "; ";
    EXPECT_EQ(RunJob(replace, text), ReplaceAllText(text, 0, 0, 0, replace.find, "; ", false).Text);
}

// Lines that cross the pieces the input arrives in (a CR LF cut between its CR and LF included)
// give every job the result of the whole input in one piece.
TEST(ZemText, ResultsDoNotDependOnHowTheInputArrives) {
    const std::string text = kSample + W("Kirjoitta-\r\nminen jatkuu.\r\n\tSisennys ja &auml; \\'e4\\tab x\\par \r\n") +
                             std::string(300, 'x') + "\r\n\r\n1.2.2020\n10\r2";
    for (int kind = static_cast<int>(TJobKind::FromDos); kind <= static_cast<int>(TJobKind::Print); ++kind) {
        TTextJob job = Job(static_cast<TJobKind>(kind));
        job.width = 20;
        job.find = "ja";
        job.replacement = "JAA";
        const std::string whole = RunJob(job, text, text.size());
        for (size_t pieceSize : {1, 2, 7, 64}) EXPECT_EQ(RunJob(job, text, pieceSize), whole) << kind << " " << pieceSize;
    }
    // UTF-8 text, its sequences cut by the pieces too.
    const std::string utf8 = "Nuoli → ja łódź-\r\nkatu 😀 on.\r\n\tα\tβ\r\n\r\n1.2.2020\n10\r2 ja ł";
    for (int kind = static_cast<int>(TJobKind::Wrap); kind <= static_cast<int>(TJobKind::Print); ++kind) {
        TTextJob job = Job(static_cast<TJobKind>(kind));
        job.utf8 = true;
        job.width = 8;
        job.find = "ja ł";
        job.replacement = "→";
        const std::string whole = RunJob(job, utf8, utf8.size());
        for (size_t pieceSize : {1, 2, 5}) EXPECT_EQ(RunJob(job, utf8, pieceSize), whole) << kind << " " << pieceSize;
    }
}

// --utf8: the text is read as UTF-8 with the characters Windows-1252 lacks kept as they are,
// each job keeps them, and every line is written as UTF-8 again.
TEST(ZemText, Utf8TextKeepsItsForeignCharactersThroughEveryJob) {
    struct Case {
        TJobKind kind;
        std::string in, out;
        std::string find = {}, replacement = {};
    } cases[] = {
        {TJobKind::Upper, "Nuoli → ja łódź, „ä€”\r\n", "NUOLI → JA łóDź, „Ä€”\r\n"},
        {TJobKind::Lower, "NUOLI → JA ŁÓDŹ „Ä”\n", "nuoli → ja ŁÓdŹ „ä”\r\n"},  // „ and ” are no DOS letters here
        {TJobKind::Sentence, "„nuoli” → ja łódź.\r\nαβ toinen. kolmas", "„Nuoli” → ja łódź.\r\nαβ toinen. Kolmas\r\n"},
        {TJobKind::Wrap, "łódź łódź łódź\r\n", "łódź łódź \r\nłódź\r\n"},
        {TJobKind::Join, "Kaupunki\r\nłódź on\r\n\r\nNuoli\r\n→ tuonne\r\n", "Kaupunki łódź on\r\n\r\nNuoli\r\n→ tuonne\r\n"},
        {TJobKind::Sort, "łódź\r\nabc\r\n→\r\nÅ‚\r\n", "abc\r\nÅ‚\r\nłódź\r\n→\r\n"},
        {TJobKind::Reverse, "ł\r\n→\r\n", "→\r\nł\r\n"},
        {TJobKind::Transpose, "ł\t→\r\na\tą\r\n", "ł\ta\r\n→\tą\r\n"},
        {TJobKind::Count, "Nuoli → ja łódź.\r\n", "18 3 1 1 1 1\n"},
        {TJobKind::Replace, "Å‚ ja ł\r\nł\r\n", "Å‚ ja ß→\r\nß→\r\n", "ł", "ß→"},
        {TJobKind::Replace, "ja ł.\r\nł\r\n", "ja ł😀ł\r\n", ".\r\n", "😀"},  // across a line break
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        TTextJob job = Job(c.kind);
        job.utf8 = true;
        job.width = 12;
        job.find = c.find;
        job.replacement = c.replacement;
        EXPECT_EQ(RunJob(job, c.in), c.out);
    }
    TTextJob print = Job(TJobKind::Print);
    print.utf8 = true;
    print.limits = TPageLimits{0, 3, 1, 20, 1};
    const std::string printed = RunJob(print, "ab → ł\r\n");
    print.utf8 = false;
    EXPECT_EQ(printed, RunJob(print, "ab ? ?\r\n"));  // a "?" for each, as the editor prints them
}

TEST(ZemText, StatisticsCountAsTheEditorCountsALoadedFile) {
    struct Case {
        std::string file;
        long long characters, lines;
    } cases[] = {{"", 0, 0}, {"a", 1, 1}, {"a\n", 3, 1}, {"Yksi.\nKaksi kolme", 18, 2}, {"a\r\n\f\rb", 7, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TTextJob stats = Job(TJobKind::Stats);
        const TTextCounts counts = CountBlocks(SplitFileLines(c.file), 0);
        EXPECT_EQ(RunJob(stats, c.file), StatisticsMessage(StatsLabelText, c.characters, c.lines, counts) + "\n");
        const std::string plain = std::to_string(c.characters) + " " + std::to_string(counts.Words) + " " +
                                  std::to_string(counts.Clauses) + " " + std::to_string(counts.Sentences) + " " +
                                  std::to_string(c.lines) + " " + std::to_string(counts.Pages) + "\n";
        EXPECT_EQ(RunJob(Job(TJobKind::Count), c.file), plain);
    }
}

TEST(ZemText, PrintLaysOutPagesAsThePrintJob) {
    TTextJob print = Job(TJobKind::Print);
    print.limits = TPageLimits{1, 3, 2, 12, 1};
    const std::string text = W("ensimmäinen rivi on pitkä\r\nkaksi\r\n");
    std::string want;
    struct Sink : TPrintSink {
        std::string& out;
        explicit Sink(std::string& o) : out(o) {}
        void Write(std::string_view bytes) override { out.append(bytes); }
    } sink(want);
    LayOutPages(SplitFileLines(text), print.limits, TPrintMode::PlainText, sink);
    EXPECT_EQ(RunJob(print, text), want);
    EXPECT_NE(want.find('\f'), std::string::npos);
}

// Points after every second letter of a word: enough to tell that the wrap and the hyphenate job
// ask the hyphenator they are given.
struct EverySecondLetter : THyphenPoints {
    void Points(std::string_view word, std::string& points) const override {
        points.assign(word.size(), ' ');
        for (size_t i = 2; i < word.size(); i += 2) points[i] = '-';
    }
};

TEST(ZemText, FinnishOptionsUseTheEditorsRoutines) {
    const std::string text = W("Öljy\r\nähky\r\nÅke\r\nauto\r\nÄiti\r\nÄITI ja äiti\r\n");
    TTextJob sort = Job(TJobKind::Sort);
    sort.finnish = true;
    std::vector<std::string> lines = SplitFileLines(text);
    SortLines(lines, 0, -1, TTextOrder::Finnish);
    EXPECT_EQ(RunJob(sort, text), Saved(lines));

    TTextJob replace = Job(TJobKind::Replace);
    replace.find = W("äiti");
    replace.replacement = "mamma";
    replace.matchCase = false;
    replace.finnish = true;
    EXPECT_EQ(RunJob(replace, text), ReplaceAllText(text, 0, 0, 0, replace.find, "mamma", TCaseRule::Finnish).Text);
    EXPECT_EQ(RunJob(replace, text), W("Öljy\r\nähky\r\nÅke\r\nauto\r\nmamma\r\nmamma ja mamma\r\n"));

    const EverySecondLetter points;
    TTextJob wrap = Job(TJobKind::Wrap);
    wrap.width = 7;
    wrap.hyphens = &points;
    const std::string prose = "abcdefghij klmn\r\n";
    EXPECT_EQ(RunJob(wrap, prose), Saved(SplitFileLines(ReflowText(prose, true, 7, &points))));
    EXPECT_EQ(RunJob(wrap, prose), "abcdef-\r\nghij \r\nklmn\r\n");
    TTextJob hyphenate = Job(TJobKind::Hyphenate);
    hyphenate.hyphens = &points;
    EXPECT_EQ(RunJob(hyphenate, prose), "ab-cd-ef-gh-ij kl-mn\r\n");

    // The same in the UTF-8 form, a foreign character kept whole.
    for (TTextJob* job : {&sort, &wrap, &hyphenate}) job->utf8 = true;
    EXPECT_EQ(RunJob(hyphenate, "abcłdef\r\n"), "ab-cłde-f\r\n");
    // A foreign character sorts by its bytes, here after z as the lead byte is that of Å.
    EXPECT_EQ(RunJob(sort, "Öljy\r\nähky\r\nłoś\r\nzoo\r\n"), "zoo\r\nłoś\r\nähky\r\nÖljy\r\n");
}

// The program itself: exits, messages and the output file.
class ZemTextProgram : public ::testing::Test {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zemtext_test_" + std::to_string(getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Path(const char* name) { return (dir / name).string(); }
    // Runs the program with `args`; gives its exit code and fills `err` with its error output.
    // `shell` runs first in the same shell (a limit).
    int Program(const std::string& args, std::string& err, const std::string& shell = "") {
        // The redirections come first, so that one in `args` takes their place.
        const std::string command = shell + ZEMTEXT_PROGRAM + " 2>" + Path("err") + " >" + Path("out") + " " + args;
        const int status = std::system(command.c_str());
        err = Slurp(Path("err"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Slurp(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Put(const char* name, const std::string& bytes) { std::ofstream(Path(name), std::ios::binary) << bytes; }
};

TEST_F(ZemTextProgram, BadCommandsAndFilesExitWithAFinnishMessage) {
    struct Case {
        std::string args;
        int exit;
        std::string message;
    } cases[] = {
        {"", 2, "työ puuttuu"},
        {"frobnicate", 2, "tuntematon työ: frobnicate"},
        {"upper --bogus", 2, "tuntematon valitsin: --bogus"},
        {"wrap --width x", 2, "virheellinen luku: --width x"},
        {"wrap --width", 2, "valitsin --width tarvitsee arvon"},
        {"replace --replace b", 2, "korvaus tarvitsee haettavan tekstin"},
        {"to-utf8 --utf8", 2, "valitsin --utf8 ei käy merkkimuodon muunnokseen: to-utf8"},
        {"upper --finnish", 2, "valitsin --finnish käy vain lajitteluun (sort) ja korvaukseen"},
        {"replace --find a --finnish", 2, "valitsin --finnish käy vain lajitteluun (sort) ja korvaukseen"},
        {"sort --hyphenate", 2, "valitsin --hyphenate käy vain rivitykseen (wrap)"},
        {"upper " + Path("missing"), 1, "tiedostoa ei voi avata: " + Path("missing") + ": Tiedostoa tai kansiota ei löydy"},
        {"upper " + dir.string(), 1, "tiedostoa ei voi lukea"},
        {"upper -o " + Path("none/out") + " " + Path("in"), 3, "tiedostoon ei voi kirjoittaa"},
    };
    Put("in", "a\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        std::string err;
        EXPECT_EQ(Program(c.args, err), c.exit);
        EXPECT_NE(err.find("zemtext: " + c.message), std::string::npos) << err;
    }
}

TEST_F(ZemTextProgram, Utf8OptionForTheTextJobs) {
    Put("in", "Nuoli \xe2\x86\x92 ja \xc5\x82\xc3\xb3" "d\xc5\xba\r\n");
    std::string err;
    ASSERT_EQ(Program("upper --utf8 " + Path("in"), err), 0) << err;
    EXPECT_EQ(Slurp(Path("out")), "NUOLI \xe2\x86\x92 JA \xc5\x82\xc3\xb3" "D\xc5\xba\r\n");
    EXPECT_EQ(err, "");
    // The print's plain text has no such characters: the user is told how many became "?".
    ASSERT_EQ(Program("print --utf8 " + Path("in"), err), 0) << err;
    EXPECT_TRUE(Slurp(Path("out")).starts_with("Nuoli ? ja ?\xF3" "d?\r\n"));
    EXPECT_EQ(err, "zemtext: 3 merkkiä, joita tuloste ei tunne, tulostui ?-merkkinä\n");
}

TEST_F(ZemTextProgram, FilesInOrderToAFileAndHelpToStandardOutput) {
    Put("a", "yksi\rkaksi");
    Put("b", W("kolme ä\n"));
    Put("target", "old");
    std::string err;
    ASSERT_EQ(Program("upper -o " + Path("target") + " " + Path("a") + " - " + Path("b") + " <" + Path("a"), err), 0) << err;
    EXPECT_EQ(Slurp(Path("target")), W("YKSI\r\nKAKSI\r\nYKSI\r\nKAKSI\r\nKOLME Ä\r\n"));
    // A missing input leaves the earlier output as it was.
    EXPECT_EQ(Program("upper -o " + Path("target") + " " + Path("nothing"), err), 1);
    EXPECT_EQ(Slurp(Path("target")), W("YKSI\r\nKAKSI\r\nYKSI\r\nKAKSI\r\nKOLME Ä\r\n"));
    ASSERT_EQ(Program("--help", err), 0);
    EXPECT_NE(Slurp(Path("out")).find("Käyttö: zemtext TYÖ"), std::string::npos);
    ASSERT_EQ(Program("--version", err), 0);
    EXPECT_TRUE(Slurp(Path("out")).starts_with("zemtext "));
}

// An output that is also an input: the result is what a separate output file gets, whichever name
// leads to the file. The shell's file size limit stops a run that reads its own output back.
TEST_F(ZemTextProgram, OutputThatIsAnInputGetsTheResultOfASeparateFile) {
    const char* jobs[] = {"from-dos", "to-dos", "from-html", "to-html", "from-utf8", "to-utf8", "from-rtf",
                          "to-rtf", "wrap --width 30", "join", "sort", "reverse", "transpose", "upper", "lower",
                          "sentence", "stats", "count", "replace --find a --replace aa", "print --rows 60"};
    std::string original;  // more than the pieces read and written at a time
    while (original.size() < (1u << 20)) original += kSample + W("\r\nkappale loppuu. toinen alkaa\r\n");
    const std::string limit = "ulimit -f 32768; ";  // 16 MB in blocks of 512 bytes
    const struct {
        const char* name;
        std::string command;  // {job}, the job; the file's other name is "other"
        bool appended;        // standard output adds to the end of the input
    } cases[] = {
        {"hard link", "{job} -o " + Path("other") + " " + Path("in"), false},
        {"symbolic link", "{job} -o " + Path("link") + " " + Path("in"), false},
        {"same name", "{job} -o " + Path("in") + " " + Path("in"), false},
        {"standard input", "{job} -o " + Path("other") + " - <" + Path("in"), false},
        {"standard output", "{job} " + Path("in") + " >>" + Path("in"), true},
        {"-o -", "{job} -o - " + Path("other") + " >>" + Path("in"), true},
    };
    for (const char* job : jobs) {
        Put("in", original);
        std::string err;
        ASSERT_EQ(Program(std::string(job) + " -o " + Path("separate") + " " + Path("in"), err), 0) << job << err;
        const std::string separate = Slurp(Path("separate"));
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(job) + ", " + c.name);
            std::filesystem::remove(Path("in"));
            std::filesystem::remove(Path("other"));
            std::filesystem::remove(Path("link"));
            Put("in", original);
            std::filesystem::create_hard_link(Path("in"), Path("other"));
            std::filesystem::create_symlink(Path("in"), Path("link"));
            std::string command = c.command;
            command.replace(command.find("{job}"), 5, job);
            EXPECT_EQ(Program(command, err, limit), 0) << err;
            EXPECT_TRUE(Slurp(Path("in")) == (c.appended ? original + separate : separate));
        }
    }
}

// With the Voikko library and its Finnish dictionary; without them both jobs exit with 4 and
// say why.
TEST_F(ZemTextProgram, HyphenationThroughTheFinnishDictionary) {
    Put("in", "kirjoittaa linja-auto\r\n");
    std::string err;
    const int exit = Program("hyphenate " + Path("in"), err);
    if (exit == 4) {
        EXPECT_NE(err.find("zemtext: Tavutus ei ole käytettävissä"), std::string::npos) << err;
        GTEST_SKIP() << err;
    }
    ASSERT_EQ(exit, 0) << err;
    EXPECT_EQ(Slurp(Path("out")), "kir-joit-taa lin-ja-au-to\r\n");
    ASSERT_EQ(Program("wrap --hyphenate --width 15 " + Path("in"), err), 0) << err;
    EXPECT_EQ(Slurp(Path("out")), "kirjoittaa lin-\r\nja-auto\r\n");
    Put("wrapped", Slurp(Path("out")));
    ASSERT_EQ(Program("join " + Path("wrapped"), err), 0) << err;
    EXPECT_EQ(Slurp(Path("out")), "kirjoittaa linja-auto\r\n");
}
