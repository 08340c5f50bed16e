#pragma once
// Paragraph tools on a line list: splitting a text into lines and back, joining the lines of
// each paragraph into one, and wrapping paragraphs to a width with their indentation.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ZemForeign.h"

namespace zem {

class TByteBlock;
class THyphenPoints;

// Clears list and fills it from text: CR starts a new line, LF is dropped, every other byte
// goes to the current line. An empty text gives one empty line.
void SplitLines(std::string_view text, std::vector<std::string>& list);
// Calls span(from, end) for each line as SplitLines cuts it: text[from, end) holds the line, a
// stray LF inside it included (the caller drops it); the LF of a CR LF is left out of the span.
template <class Span>
void ForEachLineSpan(std::string_view text, Span span) {
    size_t from = 0;
    while (true) {
        const size_t cr = text.find('\r', from);
        const size_t end = cr == std::string_view::npos ? text.size() : cr;
        if (from < end && text[from] == '\n') {
            ++from;  // the LF of a CR LF
        }
        span(from, end);
        if (cr == std::string_view::npos) {
            return;
        }
        from = cr + 1;
    }
}
// The lines with CR LF between them and none after the last.
std::string JoinLines(const std::vector<std::string>& list);
// The same appended to `out`, for a caller that keeps the text as a big block.
void JoinLines(const std::vector<std::string>& list, TByteBlock& out);

// Joins the lines of each paragraph into one line, in place. A line continues the paragraph
// above when it starts, after its blanks, with a letter, digit or bracket or quote, is not
// indented deeper than the paragraph's first line (unless that line starts a list item) and
// the line above is not blank. Finnish hyphenation is undone at the joins.
void JoinParagraphs(std::vector<std::string>& list);

// Breaks every line (a paragraph) into rows that fit width columns, repeating the paragraph's
// indentation, a hanging indentation after a list mark or a tab indentation at the start of
// every continuation row. The result ends with an empty line (a final line break). Any width
// is accepted; below 1 every character gets a row of its own.
//
// With `hyphens` (the hyphenating wrap) a word that the row cannot hold is broken at the last of
// its hyphenation points that fits, with "-" at the row's end, and a word reaching the width
// exactly keeps its place. Its rows are made so that joining them gives the paragraph back: the
// only other breaks are blanks after which the joining continues the paragraph and a hyphen
// between the same vowels, and no added "-" stands between the same vowels.
void WrapParagraphs(std::vector<std::string>& list, int width, const THyphenPoints* hyphens = nullptr);

// Where the paragraph tools write their output lines: text goes to the end of the current line,
// NewLine starts the next one.
class TRowSink {
public:
    virtual ~TRowSink() = default;
    virtual void Append(std::string_view text) = 0;
    virtual void NewLine() = 0;
    // Text with foreign characters: `foreign` holds their offsets counted from `textAt` bytes
    // before the text. A sink that keeps no marks takes the bytes.
    virtual void AppendMarked(std::string_view text, TForeignView foreign, std::size_t textAt) {
        (void)foreign;
        (void)textAt;
        Append(text);
    }
};

// JoinParagraphs for lines given one at a time, so that a text streams through it: every
// finished paragraph goes to take(paragraph, foreign, last), the last one from Finish (an empty
// one when no line came); `foreign` holds the paragraph's foreign characters when its lines came
// with marks. The paragraph is valid during the call only.
class TParagraphJoiner {
public:
    using Take = std::function<void(std::string_view paragraph, TForeignView foreign, bool last)>;
    explicit TParagraphJoiner(Take take) : take_(std::move(take)) {}
    void Line(std::string_view line);
    // A line with foreign characters at `foreign` (offsets in the line): a foreign letter starts
    // a continuation line and stands before a hyphen as a letter does.
    void Line(std::string_view line, TForeignView foreign);
    void Finish();

private:
    template <bool Marked>
    void AddLine(std::string_view line, TForeignView foreign);
    template <bool Marked>
    void Start(std::string_view line, TForeignView foreign, int indent);
    void PrepareJoin(char next);

    Take take_;
    std::string paragraph_;  // the lines joined so far
    TForeign paragraphForeign_;
    size_t lastStart_ = 0;   // where the last of them begins in paragraph_
    bool any_ = false, lastHasText_ = false, listMark_ = false;
    int refIndent_ = 0;
};

// WrapParagraphs for one paragraph at a time: its rows go to `out`, each ended with NewLine; the
// last paragraph's final row is ended only when it holds something.
class TParagraphWrapper {
public:
    TParagraphWrapper(int width, TRowSink& out, const THyphenPoints* hyphens = nullptr)
        : width_(width), out_(out), hyphens_(hyphens) {}
    void Wrap(std::string_view paragraph, bool last) { Wrap(paragraph, {}, last); }
    // A paragraph with foreign characters at `foreign`: each takes one column and is never cut;
    // the rows go to the sink's AppendMarked with their marks.
    void Wrap(std::string_view paragraph, TForeignView foreign, bool last);

private:
    int width_;
    TRowSink& out_;
    const THyphenPoints* hyphens_;
    std::string indent_;  // reused from paragraph to paragraph
};

// The body of the join and wrap commands on a selected text: its paragraphs joined, and with
// wrap also broken to width (hyphenating with `hyphens`). The selection is taken as it is, a
// final CR LF included.
std::string ReflowText(std::string_view text, bool wrap, int width, const THyphenPoints* hyphens = nullptr);
// The same into `out` (appended), for a caller that keeps the result as a big block.
void ReflowText(std::string_view text, bool wrap, int width, TByteBlock& out, const THyphenPoints* hyphens = nullptr);
// The same on a text with foreign characters at `foreign`: the result's marks, appended to
// `outForeign`, point at the same characters in `out`.
void ReflowText(std::string_view text, TForeignView foreign, bool wrap, int width, TByteBlock& out,
                TForeign& outForeign, const THyphenPoints* hyphens = nullptr);
TMarkedText ReflowText(std::string_view text, TForeignView foreign, bool wrap, int width,
                       const THyphenPoints* hyphens = nullptr);

}  // namespace zem
