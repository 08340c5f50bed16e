#pragma once
// Paragraph tools on a line list: splitting a text into lines and back, joining the lines of
// each paragraph into one, and wrapping paragraphs to a width with their indentation.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zem {

class TByteBlock;

// Clears list and fills it from text: CR starts a new line, LF is dropped, every other byte
// goes to the current line. An empty text gives one empty line.
void SplitLines(std::string_view text, std::vector<std::string>& list);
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
void WrapParagraphs(std::vector<std::string>& list, int width);

// Where the paragraph tools write their output lines: text goes to the end of the current line,
// NewLine starts the next one.
class TRowSink {
public:
    virtual ~TRowSink() = default;
    virtual void Append(std::string_view text) = 0;
    virtual void NewLine() = 0;
};

// JoinParagraphs for lines given one at a time, so that a text streams through it: every
// finished paragraph goes to take(paragraph, last), the last one from Finish (an empty one when
// no line came). The paragraph is valid during the call only.
class TParagraphJoiner {
public:
    using Take = std::function<void(std::string_view paragraph, bool last)>;
    explicit TParagraphJoiner(Take take) : take_(std::move(take)) {}
    void Line(std::string_view line);
    void Finish();

private:
    void Start(std::string_view line, int indent);
    void PrepareJoin(char next);

    Take take_;
    std::string paragraph_;  // the lines joined so far
    size_t lastStart_ = 0;   // where the last of them begins in paragraph_
    bool any_ = false, lastHasText_ = false, listMark_ = false;
    int refIndent_ = 0;
};

// WrapParagraphs for one paragraph at a time: its rows go to `out`, each ended with NewLine; the
// last paragraph's final row is ended only when it holds something.
class TParagraphWrapper {
public:
    TParagraphWrapper(int width, TRowSink& out) : width_(width), out_(out) {}
    void Wrap(std::string_view paragraph, bool last);

private:
    int width_;
    TRowSink& out_;
    std::string indent_;  // reused from paragraph to paragraph
};

// The body of the join and wrap commands on a selected text: its paragraphs joined, and with
// wrap also broken to width. The selection is taken as it is, a final CR LF included.
std::string ReflowText(std::string_view text, bool wrap, int width);
// The same into `out` (appended), for a caller that keeps the result as a big block.
void ReflowText(std::string_view text, bool wrap, int width, TByteBlock& out);

}  // namespace zem
