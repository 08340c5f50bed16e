#include "Zemed_lib_paragraphs.h"

#include <algorithm>

#include "ZemRows.h"
#include "ZemString.h"
#include "uProgress.h"

namespace zem {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A set of bytes looked up by table: the wrap tests every character against these.
class ByteSet {
public:
    constexpr ByteSet(std::string_view a, std::string_view b = {}, std::string_view c = {}) {
        for (std::string_view part : {a, b, c}) {
            for (char ch : part) {
                in_[static_cast<unsigned char>(ch)] = true;
            }
        }
    }
    constexpr bool operator()(char c) const { return in_[static_cast<unsigned char>(c)]; }

private:
    bool in_[256] = {};
};

constexpr ByteSet IsContinuationStarter(LetterTable, DigitChars, "(){}[]\"");
// Windows-1252: \xA7 section sign, \xA3 pound sign, \xA4 currency sign.
constexpr ByteSet IsMarkChar(".,-+*)\xA7@#\xA3\xA4$%&");
constexpr ByteSet IsBreakChar("\t .,!?-+*/");
// Windows-1252: \xC4 A with diaeresis, \xD6 O with diaeresis, \xC5 A with ring.
constexpr ByteSet IsHyphenVowel("AEIOUY\xC4\xD6\xC5");

// Builds the output list of the paragraph tools: text goes to the end of the last line.
class OutputLines {
public:
    void Append(std::string_view text) {
        if (lines_.empty()) {
            lines_.emplace_back(text);
        } else {
            lines_.back().append(text);
        }
    }
    void NewLine() { lines_.emplace_back(); }
    std::vector<std::string> Take() { return std::move(lines_); }

private:
    std::vector<std::string> lines_;
};

// Looks at the ten characters from position refIndent of a paragraph's first line: a mark
// character there makes it a list item; a tab there moves refIndent to the first such tab.
bool ScanMarks(std::string_view line, int& refIndent) {
    bool mark = false;
    int tabPos = 0;
    for (int q = refIndent; q <= refIndent + 9; ++q) {
        const int pos = q < 1 ? 1 : q;
        if (pos > static_cast<int>(line.size())) {
            break;
        }
        const char c = line[pos - 1];
        mark = mark || IsMarkChar(c);
        if (c == '\t' && tabPos == 0) {
            tabPos = pos;
        }
    }
    if (tabPos > 0) {
        refIndent = tabPos;
    }
    return mark;
}

// Prepares prev for the continuation line next (not blank, leading blanks removed).
void PrepareJoin(std::string& prev, const std::string& next) {
    while (!prev.empty() && IsBlank(prev.back())) {
        prev.pop_back();
    }
    if (prev.empty() || prev.back() != '-') {
        prev += ' ';
        return;
    }
    const char before = prev.size() >= 2 ? prev[prev.size() - 2] : '\0';
    if (prev.size() < 2 || !IsLetterByte(before)) {
        prev += ' ';  // "5- 10", "sana - viiva": a dash, not a hyphenation
    } else if (before == next[0] && IsHyphenVowel(UpperChar(next[0]))) {
        // "linja-auto": the same vowel on both sides keeps the hyphen
    } else {
        prev.pop_back();  // "kirjoitta-minen" becomes one word
    }
}

// State of one paragraph while wrapping. A paragraph is one line, and the characters of the
// current output row not yet written are always a piece of it: line[rowStart, current], so
// the row is kept as a start index instead of a copy.
struct WrapState {
    bool FirstRow = true;
    bool AtStart = true;
    bool MarkPending = false;
    bool InIndent = false;
    std::string Indent;
    int IndentCol = 0;
    int Col = 0;
    size_t RowStart = 0;
    size_t BreakEnd = 0;  // end of the row at the last break opportunity; RowStart = none
};

// Applies the indentation rules to character c at column st.Col.
void IndentRules(char c, bool blank, WrapState& st) {
    if ((st.AtStart || st.InIndent) && blank) {
        st.InIndent = true;
        st.Indent += c;
        st.IndentCol = st.Col;
    } else if (st.MarkPending && !st.InIndent && !blank) {
        // hanging indentation: continuation rows line up with the text after the list mark
        st.MarkPending = false;
        st.InIndent = true;
        st.Indent = SpaceStr(st.Col - 1);
        st.IndentCol = st.Col - 1;
    } else if (st.FirstRow && !st.InIndent && st.Col - st.IndentCol <= 4 && IsMarkChar(c)) {
        st.MarkPending = true;
    } else if (st.FirstRow && !st.InIndent && st.Col - st.IndentCol <= 9 && c == '\t') {
        st.InIndent = true;
        st.Indent.append(1 + (st.Col - 2) / 8, '\t');
        st.IndentCol = st.Col;
    } else {
        st.InIndent = false;
    }
    st.AtStart = false;
}

// Wraps one paragraph; the unwritten rest of its last row is line[st.RowStart, end).
void WrapLine(std::string_view line, int width, WrapState& st, OutputLines& out) {
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        const bool blank = IsBlank(c);
        ++st.Col;
        if (blank && st.RowStart == i && !st.AtStart && !st.InIndent) {
            st.RowStart = i + 1;  // blanks at the start of a continuation row are dropped
            st.BreakEnd = i + 1;
        }
        if (c == '\t') {
            st.Col = NextTabColumn(st.Col, 8);
        }
        // Once past the first columns of a paragraph no rule can change the state any more.
        if (st.AtStart || st.InIndent || st.MarkPending ||
            (st.FirstRow && st.Col - st.IndentCol <= 9)) {
            IndentRules(c, blank, st);
        }
        if (IsBreakChar(c) && st.RowStart <= i) {
            st.BreakEnd = i + 1;
        }
        if (st.Col >= width) {
            if (st.BreakEnd == st.RowStart) {
                st.BreakEnd = i + 1;  // no break opportunity: cut the word here
            }
            out.Append(line.substr(st.RowStart, st.BreakEnd - st.RowStart));
            out.NewLine();
            // An indentation that reaches the width leaves no room for text: repeated, it would
            // give a row per character, each as long as the indentation. It is given up.
            if (st.IndentCol >= width) {
                st.Indent.clear();
                st.IndentCol = 0;
            }
            out.Append(st.Indent);
            st.RowStart = st.BreakEnd;
            while (st.RowStart <= i && IsBlank(line[st.RowStart])) {
                ++st.RowStart;
            }
            st.Col = st.IndentCol + static_cast<int>(i + 1 - st.RowStart);
            st.BreakEnd = st.RowStart;
            st.FirstRow = false;
        }
    }
}

}  // namespace

void SplitLines(std::string_view text, std::vector<std::string>& list) {
    list.clear();
    list.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\r')) + 1);
    size_t from = 0;
    while (true) {
        const size_t cr = text.find('\r', from);
        const std::string_view part = text.substr(from, cr == std::string_view::npos
                                                            ? std::string_view::npos
                                                            : cr - from);
        std::string& line = list.emplace_back();
        if (part.find('\n') == std::string_view::npos) {
            line.assign(part);
        } else {
            line.reserve(part.size());
            for (char c : part) {
                if (c != '\n') {
                    line += c;
                }
            }
        }
        if (cr == std::string_view::npos) {
            return;
        }
        from = cr + 1;
    }
}

std::string JoinLines(const std::vector<std::string>& list) {
    size_t size = 0;
    for (const std::string& line : list) {
        size += line.size() + 2;
    }
    std::string text;
    text.reserve(size);
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            text += "\r\n";
        }
        text += list[i];
    }
    return text;
}

void JoinParagraphs(std::vector<std::string>& list) {
    ProgressGuard progress;
    progress.SetMax(static_cast<int>(list.size()) - 1);
    progress.SetPosition(0);
    OutputLines out;
    std::string cur = list.empty() ? std::string() : std::move(list[0]);
    int refIndent = FirstNonBlank(cur);
    bool listMark = ScanMarks(cur, refIndent);
    for (size_t i = 1; i < list.size(); ++i) {
        progress.SetPosition(static_cast<int>(i));
        std::string prev = std::move(cur);
        cur = std::move(list[i]);
        char ch;
        const int ind = FirstNonBlank(cur, ch);
        const bool continues = ind > 0 && IsContinuationStarter(ch) &&
                               (ind <= refIndent || listMark) && FirstNonBlank(prev) > 0;
        if (continues) {
            cur.erase(0, ind - 1);
            PrepareJoin(prev, cur);
            out.Append(prev);
        } else {
            out.Append(prev);
            out.NewLine();
            refIndent = ind;
            listMark = ScanMarks(cur, refIndent);
        }
    }
    out.Append(cur);
    list = out.Take();
}

void WrapParagraphs(std::vector<std::string>& list, int width) {
    ProgressGuard progress;
    progress.SetMax(static_cast<int>(list.size()) - 1);
    OutputLines out;
    for (size_t i = 0; i < list.size(); ++i) {
        progress.SetPosition(static_cast<int>(i));
        const std::string_view line = list[i];
        WrapState st;
        WrapLine(line, width, st, out);
        const std::string_view rest = line.substr(std::min(st.RowStart, line.size()));
        // a paragraph end follows every line but the last; the last row is ended if not empty
        if (i + 1 < list.size() || !rest.empty()) {
            out.Append(rest);
            out.NewLine();
        }
    }
    list = out.Take();
}

std::string ReflowText(std::string_view text, bool wrap, int width) {
    std::vector<std::string> list;
    SplitLines(text, list);
    JoinParagraphs(list);
    if (wrap) {
        WrapParagraphs(list, width);
    }
    return JoinLines(list);
}

}  // namespace zem
