#include "Zemed_lib_paragraphs.h"

#include <algorithm>
#include <cstring>

#include "BigBlock.h"
#include "ByteScan.h"
#include "ZemHyphenation.h"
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

// The output lines as one text with CR LF between them, as JoinLines gives a list; the marks of
// foreign characters go to `foreign` when there is one.
class OutputText : public TRowSink {
public:
    explicit OutputText(std::string& text, TForeign* foreign = nullptr) : text_(text), foreign_(foreign) {}
    void Append(std::string_view text) override { text_.append(text); }
    void NewLine() override { text_.append("\r\n"); }
    void AppendMarked(std::string_view text, TForeignView foreign, std::size_t textAt) override {
        if (foreign_) AppendForeign(*foreign_, foreign, text_.size() - textAt);
        text_.append(text);
    }

private:
    std::string& text_;
    TForeign* foreign_;
};

class OutputBlock : public TRowSink {
public:
    explicit OutputBlock(TByteBlock& block, TForeign* foreign = nullptr) : block_(block), foreign_(foreign) {}
    void Append(std::string_view text) override { block_.Append(text); }
    void NewLine() override { block_.Append("\r\n"); }
    void AppendMarked(std::string_view text, TForeignView foreign, std::size_t textAt) override {
        if (foreign_) AppendForeign(*foreign_, foreign, block_.size() - textAt);
        block_.Append(text);
    }

private:
    TByteBlock& block_;
    TForeign* foreign_;
};

// The characters of a paragraph without foreign ones: every byte is one.
struct ByteChars {
    static constexpr bool Marked = false;
    static std::size_t Step(std::size_t) { return 1; }
    static std::size_t Count(std::size_t from, std::size_t to) { return to - from; }
    static void Put(TRowSink& out, std::string_view line, std::size_t from, std::size_t to) {
        out.Append(line.substr(from, to - from));
    }
    static TForeignView Foreign() { return {}; }
    static std::size_t ForeignFrom(std::size_t) { return std::string_view::npos; }
    static std::size_t LengthAt(std::size_t) { return 1; }
};

// The characters of a line with foreign ones at `foreign`, walked forwards: a foreign character
// is one character of its bytes. Marks behind the walk (out of order, or inside an earlier
// character) are passed over.
class MarkedChars {
public:
    static constexpr bool Marked = true;
    MarkedChars(std::string_view line, TForeignView foreign) : line_(line), foreign_(foreign) {}
    // Where the next foreign character at or after i starts; npos when there is none.
    std::size_t NextForeign(std::size_t i) {
        while (next_ < foreign_.size() && foreign_[next_] < i) ++next_;
        return next_ < foreign_.size() ? foreign_[next_] : std::string_view::npos;
    }
    // The bytes of the character at i.
    std::size_t Step(std::size_t i) {
        if (NextForeign(i) != i) return 1;
        ++next_;
        return Length(i);
    }
    std::size_t Count(std::size_t from, std::size_t to) const {
        std::size_t n = to - from;
        for (std::size_t at : ForeignIn(foreign_, from, to)) n -= std::min(Length(at), to - at) - 1;
        return n;
    }
    void Put(TRowSink& out, std::string_view line, std::size_t from, std::size_t to) const {
        out.AppendMarked(line.substr(from, to - from), ForeignIn(foreign_, from, to), from);
    }
    TForeignView Foreign() const { return foreign_; }
    // Where the first foreign character at or after i starts, without moving the walk.
    std::size_t ForeignFrom(std::size_t i) const {
        const auto at = std::lower_bound(foreign_.begin(), foreign_.end(), i);
        return at == foreign_.end() ? std::string_view::npos : *at;
    }
    std::size_t LengthAt(std::size_t at) const { return Length(at); }

private:
    std::size_t Length(std::size_t at) const {
        return std::min(ForeignLength(static_cast<unsigned char>(line_[at])), line_.size() - at);
    }
    std::string_view line_;
    TForeignView foreign_;
    std::size_t next_ = 0;
};

// Looks at the ten characters from position refIndent of a paragraph's first line: a mark
// character there makes it a list item; a tab there moves refIndent to the first such tab.
inline bool ScanMarks(std::string_view line, int& refIndent) {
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

// ScanMarks on a line with foreign characters: on its first characters, each foreign one given as
// a letter, so that the positions count characters.
bool ScanMarks(std::string_view line, TForeignView foreign, int& refIndent) {
    std::string standIn;
    const std::size_t wanted = static_cast<std::size_t>(std::max(refIndent, 1)) + 9;
    MarkedChars chars(line, foreign);
    for (std::size_t at = 0; at < line.size() && standIn.size() < wanted;) {
        const std::size_t length = chars.Step(at);
        standIn += length == 1 ? line[at] : 'x';
        at += length;
    }
    return ScanMarks(standIn, refIndent);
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
    const THyphenPoints* Hyphens = nullptr;  // the hyphenating wrap
    std::string Points = {};
};

// A blank at k after which the hyphenating wrap may break: the joining of paragraphs gives the
// words back only when the row does not end in a word's hyphen ("yhdys- ja" would lose it) and
// the next row starts with a character that continues a paragraph.
bool BlankJoinsBack(std::string_view line, size_t k) {
    size_t q = k;
    while (q > 0 && IsBlank(line[q - 1])) --q;
    if (q >= 2 && line[q - 1] == '-' && !IsBlank(line[q - 2])) return false;
    size_t r = k + 1;
    while (r < line.size() && IsBlank(line[r])) ++r;
    return r == line.size() || IsContinuationStarter(line[r]);
}

// A break opportunity after the byte at k. The hyphenating wrap keeps only those the joining of
// paragraphs undoes: a blank as above, and a hyphen between the same vowels ("linja-auto", which
// the joining keeps); any other break would change the words when joined.
inline bool BreaksAfter(std::string_view line, size_t k, bool hyphenating) {
    const char c = line[k];
    if (!hyphenating) return IsBreakChar(c);
    if (IsBlank(c)) return BlankJoinsBack(line, k);
    return c == '-' && k > 0 && k + 1 < line.size() && IsLetterByte(line[k - 1]) && line[k + 1] == line[k - 1] &&
           IsHyphenVowel(UpperChar(line[k + 1]));
}

// The hyphenating wrap's break in the words that the row at `last` (column st.Col) would move
// down whole: the last hyphenation point whose part, with the "-" added, still fits the width
// and that the joining of paragraphs takes back out. False when there is none.
template <class Chars>
bool HyphenBreak(std::string_view line, WrapState& st, size_t last, int width, const Chars& chars, size_t& cut) {
    size_t best = 0;
    for (size_t w = std::max(st.BreakEnd, st.RowStart); w <= last;) {
        if (chars.ForeignFrom(w) == w) {
            w += chars.LengthAt(w);
            continue;
        }
        const size_t end = HyphenWordEnd(line, w, chars.Foreign());
        if (end == w) {
            ++w;
            continue;
        }
        st.Hyphens->Points(line.substr(w, end - w), st.Points);
        for (size_t k = 1; k < end - w && w + k <= last; ++k) {
            const size_t p = w + k;
            if (k < st.Points.size() && st.Points[k] == '-' && HyphenJoinsBack(line, p) &&
                st.Col - static_cast<int>(chars.Count(p, last + 1)) + 1 <= width) {
                best = p;
            }
        }
        w = end;
    }
    if (best == 0) return false;
    cut = best;
    return true;
}

// Applies the indentation rules to character c at column st.Col. Kept inside the wrap loop.
[[gnu::always_inline]] inline void IndentRules(char c, bool blank, WrapState& st) {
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

// Wraps one paragraph; the unwritten rest of its last row is line[st.RowStart, end). Positions
// are bytes and columns are characters (`chars` tells them apart).
template <class Chars>
void WrapLine(std::string_view line, int width, WrapState& st, TRowSink& out, Chars& chars) {
    for (size_t i = 0; i < line.size(); ++i) {
        // Inside a row, past the indentation rules and before the column that ends the row, a
        // character other than a tab only moves the column on and may be a break opportunity:
        // such a stretch is taken at once, with its last break opportunity. It ends before a
        // foreign character, whose bytes are not columns.
        const bool settled = !(st.AtStart || st.InIndent || st.MarkPending ||
                               (st.FirstRow && st.Col - st.IndentCol <= 9));
        if (settled && st.RowStart < i && width - 1 - st.Col > 0) {
            size_t run = std::min(line.size() - i, static_cast<size_t>(width - 1 - st.Col));
            if constexpr (Chars::Marked) {
                run = std::min(run, chars.NextForeign(i) - i);
            }
            if (const void* tab = std::memchr(line.data() + i, '\t', run)) {
                run = static_cast<size_t>(static_cast<const char*>(tab) - (line.data() + i));
            }
            if (run > 0) {
                for (size_t j = i + run; j > i; --j) {
                    if (BreaksAfter(line, j - 1, st.Hyphens != nullptr)) {
                        st.BreakEnd = j;
                        break;
                    }
                }
                st.Col += static_cast<int>(run);
                i += run - 1;
                continue;
            }
        }
        const size_t length = chars.Step(i);
        const char c = length == 1 ? line[i] : 'x';  // a foreign character wraps as a letter does
        const size_t last = i + length - 1;
        const bool blank = IsBlank(c);
        ++st.Col;
        if (blank && st.RowStart == i && !st.AtStart && !st.InIndent) {
            st.RowStart = i + 1;  // blanks at the start of a continuation row are dropped
            st.BreakEnd = i + 1;
            if (st.Hyphens) {  // the hyphenating wrap fills the row: a dropped blank takes no column
                --st.Col;
                continue;
            }
        }
        if (c == '\t') {
            st.Col = NextTabColumn(st.Col, 8);
        }
        // Once past the first columns of a paragraph no rule can change the state any more.
        if (st.AtStart || st.InIndent || st.MarkPending ||
            (st.FirstRow && st.Col - st.IndentCol <= 9)) {
            IndentRules(c, blank, st);
        }
        if (length == 1 && BreaksAfter(line, i, st.Hyphens != nullptr) && st.RowStart <= i) {
            st.BreakEnd = i + 1;
        }
        // The hyphenating wrap lets a row that reaches the width exactly at a word's end keep it.
        const bool fitsExactly = st.Hyphens && st.Col == width &&
                                 (last + 1 == line.size() || (IsBlank(line[last + 1]) && BlankJoinsBack(line, last + 1)));
        if (fitsExactly && last + 1 < line.size()) {
            st.BreakEnd = last + 1;
        }
        if (st.Col >= width && !(fitsExactly && last + 1 == line.size())) {
            bool hyphen = false;
            if (st.Hyphens && !fitsExactly) {
                hyphen = HyphenBreak(line, st, last, width, chars, st.BreakEnd);
            }
            if (st.BreakEnd == st.RowStart) {
                st.BreakEnd = last + 1;  // no break opportunity: cut the word here
            }
            chars.Put(out, line, st.RowStart, st.BreakEnd);
            if (hyphen) {
                out.Append("-");
            }
            out.NewLine();
            // An indentation that reaches the width leaves no room for text: repeated, it would
            // give a row per character, each as long as the indentation. It is given up.
            if (st.IndentCol >= width) {
                st.Indent.clear();
                st.IndentCol = 0;
            }
            out.Append(st.Indent);
            st.RowStart = st.BreakEnd;
            while (st.RowStart <= last && IsBlank(line[st.RowStart])) {
                ++st.RowStart;
            }
            st.Col = st.IndentCol + static_cast<int>(chars.Count(st.RowStart, last + 1));
            st.BreakEnd = st.RowStart;
            st.FirstRow = false;
        }
        i = last;
    }
}

// One paragraph's rows to `out`, as TParagraphWrapper::Wrap gives them.
template <class Chars>
void WrapParagraph(std::string_view paragraph, bool last, int width, std::string& indent, TRowSink& out,
                   Chars& chars, const THyphenPoints* hyphens) {
    indent.clear();
    WrapState st{.Indent = indent, .Hyphens = hyphens};
    WrapLine(paragraph, width, st, out, chars);
    const size_t rowStart = std::min(st.RowStart, paragraph.size());
    if (!last || rowStart < paragraph.size()) {
        chars.Put(out, paragraph, rowStart, paragraph.size());
        out.NewLine();
    }
}

// Calls take(line, from, end) for each line of SplitLines: CR starts a new line, LF is dropped;
// the line is made of text[from, end).
template <class Take>
void ForEachPart(std::string_view text, Take take) {
    std::string withoutLf;
    ForEachLineSpan(text, [&](size_t from, size_t end) {
        const std::string_view part = text.substr(from, end - from);
        if (part.find('\n') == std::string_view::npos) {
            take(part, from, end);
        } else {
            withoutLf.clear();
            for (char c : part) {
                if (c != '\n') {
                    withoutLf += c;
                }
            }
            take(std::string_view(withoutLf), from, end);
        }
    });
}

// The marks of a line that ForEachPart made of text[from, end), as offsets in the line: moved
// back over the LFs it dropped before them.
TForeignView PartForeign(std::string_view text, TForeignView foreign, std::string_view line, size_t from,
                         size_t end, TForeign& lineForeign) {
    lineForeign.clear();
    size_t dropped = 0, scanned = from;
    for (size_t at : ForeignIn(foreign, from, end)) {
        if (line.size() != end - from) {
            for (; scanned < at; ++scanned) dropped += text[scanned] == '\n';
        }
        lineForeign.push_back(at - from - dropped);
    }
    return lineForeign;
}

}  // namespace

template <bool Marked>
void TParagraphJoiner::Start(std::string_view line, TForeignView foreign, int indent) {
    paragraph_.assign(line);
    lastStart_ = 0;
    refIndent_ = indent;
    if constexpr (Marked) {
        paragraphForeign_.assign(foreign.begin(), foreign.end());
        listMark_ = ScanMarks(line, foreign, refIndent_);
    } else {
        paragraphForeign_.clear();
        listMark_ = ScanMarks(line, refIndent_);
    }
}

// Prepares the last line of the paragraph for the continuation line that starts with `next`
// (a NUL for a foreign character).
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
    // A foreign character right before the hyphen is a letter or not by its code.
    const size_t lastForeign = paragraphForeign_.empty() ? std::string::npos : paragraphForeign_.back();
    const bool foreignBefore =
        lastForeign != std::string::npos &&
        lastForeign + ForeignLength(static_cast<unsigned char>(paragraph_[lastForeign])) == end - 1;
    const char before = size >= 2 && !foreignBefore ? paragraph_[end - 2] : '\0';
    const bool letterBefore = foreignBefore ? IsForeignLetter(ForeignCode(std::string_view(paragraph_).substr(lastForeign)))
                                            : IsLetterByte(before);
    if (size < 2 || !letterBefore) {
        paragraph_ += ' ';  // "5- 10", "sana - viiva": a dash, not a hyphenation
    } else if (before == next && IsHyphenVowel(UpperChar(next))) {
        // "linja-auto": the same vowel on both sides keeps the hyphen
    } else {
        paragraph_.pop_back();  // "kirjoitta-minen" becomes one word
    }
}

template <bool Marked>
void TParagraphJoiner::AddLine(std::string_view line, TForeignView foreign) {
    char ch;
    const int ind = FirstNonBlank(line, ch);
    // Only blanks stand before the first character, so a foreign one there has the first mark.
    bool foreignFirst = false;
    if constexpr (Marked) {
        foreignFirst = ind > 0 && foreign.front() == static_cast<size_t>(ind - 1);
    }
    if (!any_) {
        any_ = true;
        Start<Marked>(line, foreign, ind);
    } else if (ind > 0 &&
               (foreignFirst ? IsForeignLetter(ForeignCode(line.substr(static_cast<size_t>(ind - 1))))
                             : IsContinuationStarter(ch)) &&
               (ind <= refIndent_ || listMark_) && lastHasText_) {
        line.remove_prefix(static_cast<size_t>(ind - 1));
        PrepareJoin(foreignFirst ? '\0' : line[0]);
        lastStart_ = paragraph_.size();
        if constexpr (Marked) {
            AppendForeign(paragraphForeign_, foreign, paragraph_.size() - static_cast<size_t>(ind - 1));
        }
        paragraph_.append(line);
    } else {
        take_(paragraph_, paragraphForeign_, false);
        Start<Marked>(line, foreign, ind);
    }
    lastHasText_ = ind > 0;
}

void TParagraphJoiner::Line(std::string_view line) { AddLine<false>(line, {}); }

void TParagraphJoiner::Line(std::string_view line, TForeignView foreign) {
    if (foreign.empty()) {
        AddLine<false>(line, foreign);
    } else {
        AddLine<true>(line, foreign);
    }
}

void TParagraphJoiner::Finish() {
    take_(paragraph_, paragraphForeign_, true);
    paragraph_.clear();
    paragraphForeign_.clear();
    any_ = false;
}

void TParagraphWrapper::Wrap(std::string_view paragraph, TForeignView foreign, bool last) {
    if (foreign.empty()) {
        ByteChars chars;
        WrapParagraph(paragraph, last, width_, indent_, out_, chars, hyphens_);
    } else {
        MarkedChars chars(paragraph, foreign);
        WrapParagraph(paragraph, last, width_, indent_, out_, chars, hyphens_);
    }
}

void SplitLines(std::string_view text, std::vector<std::string>& list) {
    list.clear();
    list.reserve(CountByte(text, '\r') + 1);
    ForEachPart(text, [&list](std::string_view line, size_t, size_t) { list.emplace_back(line); });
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
    TParagraphJoiner joiner([&out](std::string_view paragraph, TForeignView, bool) { out.emplace_back(paragraph); });
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) {
            progress.SetPosition(static_cast<int>(i));
        }
        joiner.Line(list[i]);
    }
    joiner.Finish();
    list = std::move(out);
}

void WrapParagraphs(std::vector<std::string>& list, int width, const THyphenPoints* hyphens) {
    ProgressGuard progress;
    progress.SetMax(static_cast<int>(list.size()) - 1);
    std::vector<std::string> out;
    OutputLines rows(out);
    TParagraphWrapper wrapper(width, rows, hyphens);
    for (size_t i = 0; i < list.size(); ++i) {
        progress.SetPosition(static_cast<int>(i));
        wrapper.Wrap(list[i], i + 1 == list.size());
    }
    list = std::move(out);
}

namespace {

// The join and wrap of a text; `Marked`: with the marks of its foreign characters in `foreign`.
template <bool Marked>
void Reflow(std::string_view text, TForeignView foreign, bool wrap, int width, TRowSink& rows,
            const THyphenPoints* hyphens) {
    ProgressGuard progress;
    progress.SetMax(static_cast<int>(CountByte(text, '\r')));
    TParagraphWrapper wrapper(width, rows, hyphens);
    TParagraphJoiner joiner([&](std::string_view paragraph, TForeignView marks, bool last) {
        if (wrap) {
            wrapper.Wrap(paragraph, marks, last);
            return;
        }
        if (marks.empty()) {
            rows.Append(paragraph);
        } else {
            rows.AppendMarked(paragraph, marks, 0);
        }
        if (!last) {
            rows.NewLine();
        }
    });
    int position = 0;
    [[maybe_unused]] TForeign lineForeign;
    ForEachPart(text, [&](std::string_view line, [[maybe_unused]] size_t from, [[maybe_unused]] size_t end) {
        progress.SetPosition(position++);
        if constexpr (Marked) {
            joiner.Line(line, PartForeign(text, foreign, line, from, end, lineForeign));
        } else {
            joiner.Line(line);
        }
    });
    joiner.Finish();
}

// The room a reflowed text needs: wrapping adds a line break and an indentation now and then.
size_t ReflowRoom(std::string_view text) { return text.size() + text.size() / 32 + 16; }

}  // namespace

std::string ReflowText(std::string_view text, bool wrap, int width, const THyphenPoints* hyphens) {
    std::string result;
    result.reserve(ReflowRoom(text));
    AdviseHugePages(result.data(), result.capacity());
    OutputText rows(result);
    Reflow<false>(text, {}, wrap, width, rows, hyphens);
    return result;
}

void ReflowText(std::string_view text, bool wrap, int width, TByteBlock& out, const THyphenPoints* hyphens) {
    out.Reserve(out.size() + ReflowRoom(text));
    OutputBlock rows(out);
    Reflow<false>(text, {}, wrap, width, rows, hyphens);
}

void ReflowText(std::string_view text, TForeignView foreign, bool wrap, int width, TByteBlock& out,
                TForeign& outForeign, const THyphenPoints* hyphens) {
    out.Reserve(out.size() + ReflowRoom(text));
    OutputBlock rows(out, &outForeign);
    Reflow<true>(text, foreign, wrap, width, rows, hyphens);
}

TMarkedText ReflowText(std::string_view text, TForeignView foreign, bool wrap, int width,
                       const THyphenPoints* hyphens) {
    TMarkedText result;
    result.bytes.reserve(ReflowRoom(text));
    OutputText rows(result.bytes, &result.foreign);
    Reflow<true>(text, foreign, wrap, width, rows, hyphens);
    return result;
}

}  // namespace zem
