#pragma once
// The edit control of a document: a QPlainTextEdit seen as Windows-1252 bytes with CR LF between
// lines. Offsets (selection start and length, length) count a line break as two characters.
// The status-line queries read positions from the document's block map: no text is copied.
#include <QColor>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zem::platform {

class TMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);

    // Whole text: CR LF between lines. Setting it ends a line at CR LF, a lone CR or a lone LF.
    std::string Text() const;
    void SetText(std::string_view bytes);
    // SetText from a source read in pieces: `next` gives the following bytes, empty at the end.
    // A CR LF may straddle two pieces; the whole text is never held as one byte string.
    void SetTextFrom(const std::function<std::string_view()>& next);

    // The real lines (paragraphs), without line breaks.
    int LineCount() const;
    // The lines a file of this text holds: an empty last line only stands for the line break
    // after the line before it.
    int FileLineCount() const;
    std::string Line(int index) const;
    std::vector<std::string> Lines() const;
    // Hands the first `count` real lines to `take` one at a time: no copy of the whole text.
    void ForEachLine(int count, const std::function<void(std::string_view line)>& take) const;
    void SetLines(const std::vector<std::string>& lines);
    // SetLines for a big list: each line is released once it is in the memo, so the list and
    // the memo's text are never held whole at the same time. The list is left empty.
    void TakeLines(std::vector<std::string>& lines);
    // The lines as the control shows them: screen lines while it wraps, else the real lines.
    std::vector<std::string> ReportedLines();
    // The same lines handed to `take` one at a time, except an empty last line (the one after a
    // final line break), which the control does not count as a line of its own.
    void ForEachReportedLine(const std::function<void(std::string_view line)>& take);

    int SelStart() const;
    int SelLength() const;
    void SetSelStart(int offset);   // collapses the selection at the offset
    void SetSelLength(int length);  // extends the selection from its start
    std::string SelText() const;
    // Replaces the selection by `bytes` without an undo step. Qt cannot leave one edit out of
    // its undo history, so the history is cleared: undoing past it would corrupt the text.
    void ReplaceSelection(std::string_view bytes);
    // Replaces the selection by `bytes` as one undo step that keeps the history before it; the
    // caret ends after the inserted text. Line breaks as in SetText. The text goes in in pieces,
    // so a big replacement is never held whole as Qt text beside the document.
    void ReplaceSelectionUndoable(std::string_view bytes);
    // The same, and the inserted text is selected.
    void ReplaceAndSelect(std::string_view bytes);

    int Length() const;          // characters, a line break counting two
    int SelEndLine() const;      // 0-based line of the selection's end
    int SelEndColumn() const;    // its 0-based column

    bool Modified() const;
    void SetModified(bool modified);

    bool WordWrap() const;
    void SetWordWrap(bool wrap);  // wrapping shows only the vertical scroll bar

    QColor FontColor() const;
    void SetFontColor(const QColor& color);
    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& color);

    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();

    // What a new document takes over from the current one: font, colours, wrap, scroll bars,
    // tab handling and selection display. The text and the event wiring are not copied.
    void CloneSettingsFrom(const TMemo& other);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Filling: the text goes straight into the document in pieces, in one edit block without
    // undo, and the layout sees one change at the end (setPlainText formats the whole text again).
    void BeginFill();
    void BeginPieces(std::size_t expectedBytes);  // the piece state of AppendBytes and AppendLine
    void EndPieces();
    void ReportLines(bool emptyLast, const std::function<void(std::string_view line)>& take);
    void AppendBytes(std::string_view bytes);  // line breaks as in SetText
    void AppendLine(std::string_view bytes);   // a line break before every line but the first
    void FlushFill();
    void EndFill();
    QTextCursor FFill;
    QString FPiece;
    bool FFirstLine = true;
    bool FAfterCr = false;  // the last piece ended in CR: a LF opening the next one belongs to it

    // Hands the raw characters of the Qt positions [from, to) to `take` a piece at a time; a
    // line break is Qt's paragraph separator.
    void ForEachRawChunk(int from, int to, const std::function<void(const QString& chunk)>& take) const;
    // Appends the Qt positions [from, to) as bytes, a line break as CR LF.
    void AppendRange(std::string& out, int from, int to) const;
    int QtPosition(int offset) const;  // Qt position of a CR LF counted offset
    int Offset(int qtPosition) const;
};

}  // namespace zem::platform
