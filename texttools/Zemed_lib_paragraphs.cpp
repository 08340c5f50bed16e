#include "Zemed_lib_paragraphs.h"

#include <algorithm>
#include <cstring>

#include "BigBlock.h"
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

// The output lines as a list: text goes to the end of the last line.
class OutputLines : public TRowSink {
public:
    explicit OutputLines(std::vector<std::string>& lines) : lines_(lines) {}
    void Append(std::string_view text) override {
        if (lines_.empty()) {
            lines_.emplace_back(text);
        } else {
            lines_.back().append(text);
        }
    }
    void NewLine() override { lines_.emplace_back(); }

private:
    std::vector<std::string>& lines_;
};

// The output lines as one text with CR LF between them, as JoinLines gives a list.
class OutputText : public TRowSink {
public:
    explicit OutputText(std::string& text) : text_(text) {}
    void Append(std::string_view text) override { text_.append(text); }
    void NewLine() override { text_.append("\r\n"); }

private:
    std::string& text_;
};

class OutputBlock : public TRowSink {
public:
    explicit OutputBlock(TByteBlock& block) : block_(block) {}
    void Append(std::string_view text) override { block_.Append(text); }
    void NewLine() override { block_.Append("\r\n"); }

private:
    TByteBlock& block_;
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

// State of one paragraph while wrapping. A paragraph is one line, and the characters of the
// current output row not yet written are always a piece of it: line[rowStart, current], so
// the row is kept as a start index instead of a copy.
struct WrapState {
    bool FirstRow = true;
    bool AtStart = true;
    bool MarkPending = false;
    bool InIndent = false;
    std::string& Indent;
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
        st.Indent.assign(static_cast<size_t>(std::max(st.Col - 1, 0)), ' ');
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
void WrapLine(std::string_view line, int width, WrapState& st, TRowSink& out) {
    for (size_t i = 0; i < line.size(); ++i) {
        // Inside a row, past the indentation rules and before the column that ends the row, a
        // character other than a tab only moves the column on and may be a break opportunity:
        // such a stretch is taken at once, with its last break opportunity.
        const bool settled = !(st.AtStart || st.InIndent || st.MarkPending ||
                               (st.FirstRow && st.Col - st.IndentCol <= 9));
        if (settled && st.RowStart < i && width - 1 - st.Col > 0) {
            size_t run = std::min(line.size() - i, static_cast<size_t>(width - 1 - st.Col));
            if (const void* tab = std::memchr(line.data() + i, '\t', run)) {
                run = static_cast<size_t>(static_cast<const char*>(tab) - (line.data() + i));
            }
            if (run > 0) {
                for (size_t j = i + run; j > i; --j) {
                    if (IsBreakChar(line[j - 1])) {
                        st.BreakEnd = j;
                        break;
                    }
                }
                st.Col += static_cast<int>(run);
                i += run - 1;
                continue;
            }
        }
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

// Calls take(line) for each line of SplitLines: CR starts a new line, LF is dropped.
template <class Take>
void ForEachPart(std::string_view text, Take take) {
    std::string withoutLf;
    size_t from = 0;
    while (true) {
        const size_t cr = text.find('\r', from);
        std::string_view part =
            text.substr(from, cr == std::string_view::npos ? std::string_view::npos : cr - from);
        if (part.starts_with('\n')) {
            part.remove_prefix(1);  // the LF of a CR LF
        }
        if (part.find('\n') == std::string_view::npos) {
            take(part);
        } else {
            withoutLf.clear();
            for (char c : part) {
                if (c != '\n') {
                    withoutLf += c;
                }
            }
            take(std::string_view(withoutLf));
        }
        if (cr == std::string_view::npos) {
            return;
        }
        from = cr + 1;
    }
}

}  // namespace

void TParagraphJoiner::Start(std::string_view line, int indent) {
    paragraph_.assign(line);
    lastStart_ = 0;
    refIndent_ = indent;
    listMark_ = ScanMarks(line, refIndent_);
}

// Prepares the last line of the paragraph for the continuation line that starts with `next`.
void TParagraphJoiner::PrepareJoin(char next) {
    size_t end = paragraph_.size();
    while (end > lastStart_ && IsBlank(paragraph_[end - 1])) {
        --end;
    }
    paragraph_.resize(end);
    const size_t size = end - lastStart_;
    if (size == 0 || paragraph_.back() != '-') {
        paragraph_ += ' ';
        return;
    }
    const char before = size >= 2 ? paragraph_[end - 2] : '\0';
    if (size < 2 || !IsLetterByte(before)) {
        paragraph_ += ' ';  // "5- 10", "sana - viiva": a dash, not a hyphenation
    } else if (before == next && IsHyphenVowel(UpperChar(next))) {
        // "linja-auto": the same vowel on both sides keeps the hyphen
    } else {
        paragraph_.pop_back();  // "kirjoitta-minen" becomes one word
    }
}

void TParagraphJoiner::Line(std::string_view line) {
    char ch;
    const int ind = FirstNonBlank(line, ch);
    if (!any_) {
        any_ = true;
        Start(line, ind);
    } else if (ind > 0 && IsContinuationStarter(ch) && (ind <= refIndent_ || listMark_) && lastHasText_) {
        line.remove_prefix(static_cast<size_t>(ind - 1));
        PrepareJoin(line[0]);
        lastStart_ = paragraph_.size();
        paragraph_.append(line);
    } else {
        take_(paragraph_, false);
        Start(line, ind);
    }
    lastHasText_ = ind > 0;
}

void TParagraphJoiner::Finish() {
    take_(paragraph_, true);
    paragraph_.clear();
    any_ = false;
}

void TParagraphWrapper::Wrap(std::string_view paragraph, bool last) {
    indent_.clear();
    WrapState st{.Indent = indent_};
    WrapLine(paragraph, width_, st, out_);
    const std::string_view rest = paragraph.substr(std::min(st.RowStart, paragraph.size()));
    if (!last || !rest.empty()) {
        out_.Append(rest);
        out_.NewLine();
    }
}

void SplitLines(std::string_view text, std::vector<std::string>& list) {
    list.clear();
    list.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\r')) + 1);
    ForEachPart(text, [&list](std::string_view line) { list.emplace_back(line); });
}

namespace {

std::size_t JoinedSize(const std::vector<std::string>& list) {
    size_t size = 0;
    for (const std::string& line : list) size += line.size() + 2;
    return size;
}

// JoinLines into any output with append.
template <class Append>
void JoinInto(const std::vector<std::string>& list, Append&& append) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) append("\r\n");
        append(list[i]);
    }
}

}  // namespace

std::string JoinLines(const std::vector<std::string>& list) {
    std::string text;
    text.reserve(JoinedSize(list));
    AdviseHugePages(text.data(), text.capacity());
    JoinInto(list, [&text](std::string_view bytes) { text.append(bytes); });
    return text;
}

void JoinLines(const std::vector<std::string>& list, TByteBlock& out) {
    out.Reserve(out.size() + JoinedSize(list));
    JoinInto(list, [&out](std::string_view bytes) { out.Append(bytes); });
}

void JoinParagraphs(std::vector<std::string>& list) {
    ProgressGuard progress;
    progress.SetMax(static_cast<int>(list.size()) - 1);
    progress.SetPosition(0);
    std::vector<std::string> out;
    TParagraphJoiner joiner([&out](std::string_view paragraph, bool) { out.emplace_back(paragraph); });
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            progress.SetPosition(static_cast<int>(i));
        }
        joiner.Line(list[i]);
    }
    joiner.Finish();
    list = std::move(out);
}

void WrapParagraphs(std::vector<std::string>& list, int width) {
    ProgressGuard progress;
    progress.SetMax(static_cast<int>(list.size()) - 1);
    std::vector<std::string> out;
    OutputLines rows(out);
    TParagraphWrapper wrapper(width, rows);
    for (size_t i = 0; i < list.size(); ++i) {
        progress.SetPosition(static_cast<int>(i));
        wrapper.Wrap(list[i], i + 1 == list.size());
    }
    list = std::move(out);
}

namespace {

void Reflow(std::string_view text, bool wrap, int width, TRowSink& rows) {
    ProgressGuard progress;
    progress.SetMax(static_cast<int>(std::count(text.begin(), text.end(), '\r')));
    TParagraphWrapper wrapper(width, rows);
    TParagraphJoiner joiner([&](std::string_view paragraph, bool last) {
        if (wrap) {
            wrapper.Wrap(paragraph, last);
            return;
        }
        rows.Append(paragraph);
        if (!last) {
            rows.NewLine();
        }
    });
    int position = 0;
    ForEachPart(text, [&](std::string_view line) {
        progress.SetPosition(position++);
        joiner.Line(line);
    });
    joiner.Finish();
}

}  // namespace

std::string ReflowText(std::string_view text, bool wrap, int width) {
    std::string result;
    result.reserve(text.size() + text.size() / 32 + 16);
    AdviseHugePages(result.data(), result.capacity());
    OutputText rows(result);
    Reflow(text, wrap, width, rows);
    return result;
}

void ReflowText(std::string_view text, bool wrap, int width, TByteBlock& out) {
    out.Reserve(out.size() + text.size() + text.size() / 32 + 16);
    OutputBlock rows(out);
    Reflow(text, wrap, width, rows);
}

}  // namespace zem
