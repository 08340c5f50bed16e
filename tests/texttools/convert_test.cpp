/*
 * Checks the converters between the editing form of a text and its DOS, HTML, UTF and RTF forms,
 * at two levels. Whole lists of lines are converted in place while a progress window is told of
 * each line; single lines go through converters that also carry the offsets of foreign characters,
 * those Windows-1252 lacks. Tables of exact bytes cover the rules, random and very long lines
 * cover round trips, and a recording window checks the progress calls and the clean-up after an
 * exception.
 */
#include "Zemed_lib_convert.h"

#include "ZemTxtCnv.h"
#include "uProgress.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using Lines = std::vector<std::string>;
using Converter = bool (*)(Lines&, bool);

namespace {

const std::vector<std::pair<const char*, Converter>> kConverters = {
    {"DOS", zem::ConvertDosLines},
    {"HTML", zem::ConvertHtmlLines},
    {"UTF", zem::ConvertUtfLines},
    {"RTF", zem::ConvertRtfLines},
};

// Takes the lines by value: the converter changes this copy in place, and the caller's input stays
// as it was for the comparison.
Lines Converted(Converter convert, Lines lines, bool toEditing) {
    EXPECT_TRUE(convert(lines, toEditing));
    return lines;
}

struct Case {
    const char* name;
    Converter convert;
    bool toEditing;
    Lines input, expected;
};

TEST(LineConverters, ConvertEveryLineInPlace) {
    // Input a form does not recognise passes unchanged: the numeric entity "&#x00E4;", a lone \xC3
    // at the end of a line, the cut-off "\'4". RTF reading removes a single "\par" from the end of
    // the line, so "\par\par " leaves "\par" and one in mid-line stays. Literals such as "\xB0"
    // "C" are split because C would otherwise be read as another hex digit.
    const std::vector<Case> cases = {
        {"DOS read", zem::ConvertDosLines, true, {"\x99ljy", "", "\x94"}, {"\xD6ljy", "", "\xF6"}},
        {"DOS write", zem::ConvertDosLines, false, {"\xF8", "\xB0" "C"}, {"\x94", "\xF8" "C"}},
        {"HTML read", zem::ConvertHtmlLines, true, {"&Auml;iti", "&#x00E4;"}, {"\xC4iti", "&#x00E4;"}},
        {"HTML write", zem::ConvertHtmlLines, false, {"\xC4\xE4ni & \xF6", ""},
         {"&Auml;&auml;ni & &ouml;", ""}},
        {"UTF read", zem::ConvertUtfLines, true, {"P\xC3\xA4iv\xC3\xA4", "ab\xC3"}, {"P\xE4iv\xE4", "ab\xC3"}},
        {"UTF write", zem::ConvertUtfLines, false, {"P\xE4iv\xE4", "\xC7"}, {"P\xC3\xA4iv\xC3\xA4", "\xC3\x87"}},
        {"RTF write", zem::ConvertRtfLines, false, {"Hyv\xE4\xE4 y\xF6t\xE4", "", "a\tb", "\x80\xDF"},
         {"Hyv\\'E4\\'E4 y\\'F6t\\'E4\\par ", "\\par ", "a\\tab b\\par ", "\x80\xDF\\par "}},
        {"RTF write escapes the RTF specials", zem::ConvertRtfLines, false, {"{a\\b}\t"},
         {"\\'7Ba\\'5Cb\\'7D\\tab \\par "}},
        {"RTF read", zem::ConvertRtfLines, true,
         {"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1035", "Hyv\\'E4\\'E4 y\\'F6t\\'E4\\par ",
          "\\par ", "a\\tab b\\par ", "}"},
         {"{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1035", "Hyv\xE4\xE4 y\xF6t\xE4", "",
          "a\tb", "}"}},
        {"RTF read from another program", zem::ConvertRtfLines, true,
         {"Hei\\par maailma\\par", "\\'e4\\'E4\\'41", "\\'4", "\\par\\par ", "\\'00\\par"},
         {"Hei\\par maailma", "\xE4\xE4" "A", "\\'4", "\\par", "\\'00"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Converted(c.convert, c.input, c.toEditing), c.expected) << c.name;
}

// Every line comes back, the literal control words "\tab " and "\par" of the text included.
TEST(LineConverters, RtfRoundTripKeepsEveryLine) {
    // A fixed seed makes a failing run repeat with the same lines.
    std::mt19937 random(7);
    // The first 256 places only stand for the byte values; the 20 characters after them make
    // backslashes, braces, tabs and the letters of control words turn up far more often than
    // chance would give.
    const std::string alphabet = std::string(256, '\0') + "\\\\\\\\{{}}\t\t\tpar'tab  ";
    Lines lines(3000);
    for (std::string& line : lines) {
        // Lengths run from 0 to 99, so empty lines occur too.
        line.resize(random() % 100);
        for (char& c : line) {
            const std::size_t k = random() % alphabet.size();
            // An index below 256 is itself the byte; a higher one picks from the extra characters.
            c = k < 256 ? static_cast<char>(k) : alphabet[k];
        }
    }
    lines.push_back("a\\tab b\\par");
    lines.push_back("\\tab \t\\par ");
    EXPECT_EQ(Converted(zem::ConvertRtfLines, Converted(zem::ConvertRtfLines, lines, false), true),
              lines);
}

TEST(LineConverters, TenMegabyteLineConvertsBothWays) {
    // The repeated piece holds something for each form to work on: an entity, an RTF escape, a
    // tab, braces, a UTF-8 pair and single high bytes.
    std::string line;
    while (line.size() < 10'000'000) line += "&\xE4\\'e4\t\xC3\xA4;\x94{&#228;}";
    for (const auto& [name, convert] : kConverters) {
        Lines lines = {line};
        convert(lines, false);
        convert(lines, true);
        ASSERT_EQ(lines.size(), 1u) << name;
        // Only RTF has to give the same line back here; for the others it is enough that one line
        // remains.
        if (convert == zem::ConvertRtfLines) {
            EXPECT_EQ(lines[0], line);
        }
    }
}

// Marked foreign characters pass every form as they are, at their new places; no conversion joins
// across one. (A: "\xC5\x82" l stroke, an arrow "\xE2\x86\x92".)
TEST(MarkedLineConverters, RunsPassEveryFormAtTheirNewPlaces) {
    // Marks are byte offsets of the first byte of each foreign character, inMarks counted in line
    // and outMarks in expected. They move as the text before them grows or shrinks: "\xE4" written
    // as "&auml;" takes 6 bytes instead of 1, so mark 1 becomes 6. In the RTF row "\'E4" and "\tab
    // " take 4 + 5 bytes, which gives 9.
    struct MarkedCase {
        const char* name;
        zem::CharForm form;
        bool toEditing;
        std::string line;
        zem::TForeign inMarks;
        std::string expected;
        zem::TForeign outMarks;
    };
    using zem::CharForm;
    // In the first row the result holds the pair C4 94 twice: first as one foreign character kept
    // in UTF-8, then as two Windows-1252 letters made from C3 84 and E2 80 9D. Only the mark at 0
    // tells them apart, and the second row needs it to write the original bytes back.
    const MarkedCase cases[] = {
        {"UTF read marks what Windows-1252 lacks", CharForm::Utf, true, "\xC4\x94\xC3\x84\xE2\x80\x9D", {},
         "\xC4\x94\xC4\x94", {0}},
        {"UTF write keeps the runs and gives no marks", CharForm::Utf, false, "\xC4\x94\xC4\x94", {0},
         "\xC4\x94\xC3\x84\xE2\x80\x9D", {}},
        {"DOS write", CharForm::Dos, false, "\xE4\xC5\x82\xF6", {1}, "\x84\xC5\x82\x94", {1}},
        {"DOS read leaves the run's 0x82 alone", CharForm::Dos, true, "\x84\xC5\x82\x82", {1}, "\xE4\xC5\x82\xE9", {1}},
        {"HTML write", CharForm::Html, false, "\xE4\xC5\x82\xC4", {1}, "&auml;\xC5\x82&Auml;", {6}},
        {"HTML read", CharForm::Html, true, "&auml;\xE2\x86\x92&ouml;", {6}, "\xE4\xE2\x86\x92\xF6", {1}},
        {"HTML entity split by a run stays", CharForm::Html, true, "&au\xC5\x82ml;", {3}, "&au\xC5\x82ml;", {3}},
        {"RTF write: one par at the end", CharForm::Rtf, false, "\xE4\t\xC5\x82\t", {2},
         "\\'E4\\tab \xC5\x82\\tab \\par ", {9}},
        {"RTF read", CharForm::Rtf, true, "\\'E4\xC5\x82\\'F6\\par ", {4}, "\xE4\xC5\x82\xF6", {1}},
        {"RTF escape split by a run stays", CharForm::Rtf, true, "\\'E\xC5\x82" "4\\par", {3},
         "\\'E\xC5\x82" "4", {3}},
    };
    for (const MarkedCase& c : cases) {
        const zem::TMarkedLineConverter convert = zem::MarkedLineConverter(c.form, c.toEditing);
        // Old contents in both outputs show that the converter replaces them and does not append.
        std::string out = "old";
        zem::TForeign marks = {99};
        convert(c.line, c.inMarks, out, &marks);
        EXPECT_EQ(out, c.expected) << c.name;
        EXPECT_EQ(marks, c.outMarks) << c.name;
        // The marks may be left out with a null pointer; the text must come out the same.
        convert(c.line, c.inMarks, out, nullptr);
        EXPECT_EQ(out, c.expected) << c.name;
    }
    // No form means no converter, and the result tests as false.
    EXPECT_FALSE(zem::MarkedLineConverter(CharForm::None, true));
}

// Without marks the marked converters give what the plain ones give.
TEST(MarkedLineConverters, WithoutMarksTheyAreThePlainConverters) {
    // One line with material for all four forms, including bytes that would be a foreign character
    // if they were marked.
    const std::string line = "P\xE4iv\xE4 &auml; \\'E4\ta\xC3\xA4\xE2\x86\x92 \\par ";
    for (const zem::CharForm form : {zem::CharForm::Dos, zem::CharForm::Html, zem::CharForm::Utf, zem::CharForm::Rtf}) {
        for (const bool toEditing : {true, false}) {
            std::string plain, marked;
            zem::LineConverter(form, toEditing)(line, plain);
            zem::MarkedLineConverter(form, toEditing)(line, {}, marked, nullptr);
            EXPECT_EQ(marked, plain) << int(form) << toEditing;
        }
    }
}

struct Recorder {
    // Positions start at 0, so -1 never matches and nothing is thrown.
    int created = 0, destroyed = 0, throwAt = -1;
    std::vector<int> calls;  // SetMax as -1000 - value, SetPosition as value
};

class RecordingProgress final : public zem::TProgress {
public:
    explicit RecordingProgress(Recorder& r) : r_(r) { ++r_.created; }
    ~RecordingProgress() override { ++r_.destroyed; }
    void SetMax(int v) override { r_.calls.push_back(-1000 - v); }
    void SetPosition(int v) override {
        // Throws before recording, so the interrupted position is not in calls.
        if (v == r_.throwAt) throw std::runtime_error("interrupted");
        r_.calls.push_back(v);
    }

private:
    Recorder& r_;
};

class ConverterProgress : public ::testing::Test {
protected:
    void SetUp() override {
        zem::InstallProgressFactory([this] { return std::make_unique<RecordingProgress>(rec); });
    }
    void TearDown() override { zem::InstallProgressFactory({}); }
    Recorder rec;
};

TEST_F(ConverterProgress, MaximumIsLinesMinusOneAndPositionFollowsEachLine) {
    // The maximum is the last index: three lines give SetMax(2), recorded as -1002, then positions
    // 0 to 2. An empty list gives SetMax(-1), recorded as -1000 + 1 = -999, and no position at
    // all, yet the window is still created and removed.
    const std::vector<std::pair<Lines, std::vector<int>>> cases = {
        {{"a", "b", "c"}, {-1002, 0, 1, 2}},
        {{"a"}, {-1000, 0}},
        {{}, {-999}},
    };
    for (const auto& [name, convert] : kConverters) {
        for (const auto& [lines, calls] : cases) {
            // Resets the member in place, so the installed factory keeps writing to the same
            // object.
            rec = {};
            Lines copy = lines;
            convert(copy, true);
            EXPECT_EQ(rec.calls, calls) << name;
            EXPECT_EQ(rec.created, 1) << name;
            EXPECT_EQ(rec.destroyed, 1) << name;
        }
    }
}

TEST_F(ConverterProgress, WindowIsRemovedWhenTheWorkIsInterrupted) {
    for (const auto& [name, convert] : kConverters) {
        rec = {};
        // With three lines, position 1 interrupts the work in the middle.
        rec.throwAt = 1;
        Lines lines = {"\xE4", "\xE4", "\xE4"};
        EXPECT_THROW(convert(lines, false), std::runtime_error) << name;
        EXPECT_EQ(rec.destroyed, 1) << name;
    }
}

}  // namespace
