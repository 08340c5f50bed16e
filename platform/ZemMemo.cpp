#include "ZemMemo.h"

#include "ZemCodec.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <malloc.h>

namespace zem::platform {
namespace {

constexpr std::size_t kPieceChars = std::size_t(1) << 21;  // characters handed to the document at once
constexpr std::size_t kTrimLines = 1 << 16;

// Text a user brings in (typed or pasted) keeps only characters the document bytes can hold.
QString Representable(const QString& text) {
    QString out = text;
    for (QChar& ch : out)
        if (ch != u'\n' && ch != u'\r' && CharToByte(ch) == '?') ch = u'?';
    return out;
}

// CharToByte with the common characters, whose code is their byte, settled inline.
inline char ByteOf(QChar ch) {
    const char16_t u = ch.unicode();
    return u < 0x80 || (u >= 0xA0 && u < 0x100) ? char(u) : CharToByte(ch);
}

}  // namespace

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(NoWrap);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(false);
    setUndoRedoEnabled(true);
    setTabStopDistance(8 * fontMetrics().horizontalAdvance(u' '));
}

// Tab stops every eight characters of the memo's font, as in a plain-text console.
void TMemo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) setTabStopDistance(8 * fontMetrics().horizontalAdvance(u' '));
    QPlainTextEdit::changeEvent(event);
}

std::string TMemo::Text() const {
    std::string out;
    out.reserve(std::size_t(Length()));
    AppendRange(out, 0, document()->characterCount() - 1);
    return out;
}

// Qt keeps a paragraph separator between lines; selectedText copies the raw characters of the
// document's fragments, much faster than building every line's text on its own.
void TMemo::ForEachRawChunk(int from, int to, const std::function<void(const QString& chunk)>& take) const {
    QTextCursor c(document());
    for (int at = from; at < to;) {
        const int stop = std::min(to, at + int(kPieceChars));
        c.setPosition(at);
        c.setPosition(stop, QTextCursor::KeepAnchor);
        take(c.selectedText());
        at = stop;
    }
}

void TMemo::AppendRange(std::string& out, int from, int to) const {
    ForEachRawChunk(from, to, [&out](const QString& chunk) {
        for (QChar ch : chunk) {
            if (ch == QChar::ParagraphSeparator) out += "\r\n";
            else out += ByteOf(ch);
        }
    });
}

void TMemo::SetText(std::string_view bytes) {
    BeginFill();
    AppendBytes(bytes);
    EndFill();
}

void TMemo::SetTextFrom(const std::function<std::string_view()>& next) {
    BeginFill();
    for (std::string_view piece = next(); !piece.empty(); piece = next()) AppendBytes(piece);
    EndFill();
}

void TMemo::BeginFill() {
    clear();  // frees the old text first
    document()->setUndoRedoEnabled(false);
    FFill = QTextCursor(document());
    FFill.beginEditBlock();
    BeginPieces(kPieceChars);
}

void TMemo::BeginPieces(std::size_t expectedBytes) {
    FFirstLine = true;
    FAfterCr = false;
    FPiece.clear();
    FPiece.reserve(qsizetype(std::min(expectedBytes, kPieceChars)) + 2);
}

void TMemo::EndPieces() {
    if (!FPiece.isEmpty()) FlushFill();
    FPiece = QString();
}

void TMemo::FlushFill() {
    FFill.insertText(FPiece);
    FPiece.resize(0);  // keeps the buffer
}

void TMemo::AppendBytes(std::string_view bytes) {
    const char* s = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t i = FAfterCr && size > 0 && s[0] == '\n' ? 1 : 0;
    if (size > 0) FAfterCr = s[size - 1] == '\r';
    while (i < size) {
        const std::size_t stop = std::min(size, i + kPieceChars);
        const qsizetype at = FPiece.size();
        FPiece.resize(at + qsizetype(stop - i));
        QChar* p = FPiece.data() + at;
        while (i < stop) {
            const unsigned char b = s[i++];
            if (b == '\r') {
                if (i < size && s[i] == '\n') ++i;  // CR LF is one break, also across pieces
                *p++ = u'\n';
            } else {
                *p++ = ByteToChar(b);
            }
        }
        FPiece.truncate(p - FPiece.constData());
        FlushFill();
    }
}

void TMemo::AppendLine(std::string_view bytes) {
    if (std::size_t(FPiece.size()) + bytes.size() > kPieceChars) FlushFill();
    if (!FFirstLine) FPiece += u'\n';
    FFirstLine = false;
    const qsizetype at = FPiece.size();
    FPiece.resize(at + qsizetype(bytes.size()));
    QChar* p = FPiece.data() + at;
    for (unsigned char b : bytes) *p++ = ByteToChar(b);
}

void TMemo::EndFill() {
    EndPieces();
    FFill.endEditBlock();
    FFill = QTextCursor();
    document()->setUndoRedoEnabled(true);
    setTextCursor(QTextCursor(document()));  // the caret at the start, as after setPlainText
}

int TMemo::LineCount() const { return document()->blockCount(); }

int TMemo::FileLineCount() const {
    const bool emptyLast = document()->lastBlock().length() <= 1;
    return LineCount() - (emptyLast ? 1 : 0);
}

std::string TMemo::Line(int index) const {
    const QTextBlock b = document()->findBlockByNumber(index);
    return b.isValid() ? QStringToBytes(b.text()) : std::string();
}

std::vector<std::string> TMemo::Lines() const {
    std::vector<std::string> lines;
    lines.reserve(std::size_t(LineCount()));
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) lines.push_back(QStringToBytes(b.text()));
    return lines;
}

void TMemo::ForEachLine(int count, const std::function<void(std::string_view line)>& take) const {
    std::string line;
    QTextBlock b = document()->begin();
    for (int i = 0; i < count && b.isValid(); ++i, b = b.next()) {
        line.clear();
        AppendAsBytes(line, b.text());
        take(line);
    }
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
    BeginFill();
    for (const std::string& line : lines) AppendLine(line);
    EndFill();
}

void TMemo::TakeLines(std::vector<std::string>& lines) {
    BeginFill();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        AppendLine(lines[i]);
        std::string().swap(lines[i]);
        if (i % kTrimLines == kTrimLines - 1) malloc_trim(0);  // hands the freed lines back
    }
    lines = {};
    malloc_trim(0);
    EndFill();
}

std::vector<std::string> TMemo::ReportedLines() {
    std::vector<std::string> lines;
    ReportLines(true, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void TMemo::ForEachReportedLine(const std::function<void(std::string_view line)>& take) {
    ReportLines(false, take);
}

void TMemo::ReportLines(bool emptyLast, const std::function<void(std::string_view line)>& take) {
    std::string bytes;
    if (!WordWrap()) {
        ForEachRawChunk(0, document()->characterCount() - 1, [&](const QString& chunk) {
            for (QChar ch : chunk) {
                if (ch != QChar::ParagraphSeparator) {
                    bytes += ByteOf(ch);
                    continue;
                }
                take(bytes);
                bytes.clear();
            }
        });
        if (emptyLast || !bytes.empty()) take(bytes);
        return;
    }
    const QTextBlock last = document()->lastBlock();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b == last && !emptyLast && b.length() <= 1) break;
        document()->documentLayout()->blockBoundingRect(b);  // lays the block out when it is not yet
        const QString text = b.text();
        const QTextLayout* layout = b.layout();
        if (!layout || layout->lineCount() == 0) {
            bytes.clear();
            AppendAsBytes(bytes, text);
            take(bytes);
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            bytes.clear();
            AppendAsBytes(bytes, text.mid(line.textStart(), line.textLength()));
            take(bytes);
        }
    }
}

int TMemo::Offset(int qtPosition) const {
    return qtPosition + document()->findBlock(qtPosition).blockNumber();
}

int TMemo::QtPosition(int offset) const {
    if (offset <= 0) return 0;
    const QTextDocument* doc = document();
    // The last line whose start offset (Qt position + one extra per earlier break) is <= offset.
    int lo = 0, hi = doc->blockCount() - 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo + 1) / 2;
        if (doc->findBlockByNumber(mid).position() + mid <= offset) lo = mid;
        else hi = mid - 1;
    }
    const QTextBlock b = doc->findBlockByNumber(lo);
    const int column = std::min(offset - (b.position() + lo), b.length() - 1);
    return b.position() + column;
}

int TMemo::SelStart() const { return Offset(textCursor().selectionStart()); }

int TMemo::SelLength() const {
    const QTextCursor c = textCursor();
    return Offset(c.selectionEnd()) - Offset(c.selectionStart());
}

void TMemo::SetSelStart(int offset) {
    QTextCursor c = textCursor();
    c.setPosition(QtPosition(offset));
    setTextCursor(c);
}

void TMemo::SetSelLength(int length) {
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(QtPosition(Offset(start) + std::max(length, 0)), QTextCursor::KeepAnchor);
    setTextCursor(c);
}

std::string TMemo::SelText() const {
    const QTextCursor c = textCursor();
    std::string out;
    out.reserve(std::size_t(SelLength()));
    AppendRange(out, c.selectionStart(), c.selectionEnd());
    return out;
}

void TMemo::ReplaceSelection(std::string_view bytes) {
    QString text = BytesToQString(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QTextDocument* doc = document();
    QTextCursor c = textCursor();
    const bool changes = doc->isModified() || c.hasSelection() || !text.isEmpty();
    doc->setUndoRedoEnabled(false);
    c.insertText(text);
    setTextCursor(c);
    doc->setUndoRedoEnabled(true);
    doc->setModified(changes);
}

void TMemo::ReplaceSelectionUndoable(std::string_view bytes) {
    FFill = textCursor();
    FFill.beginEditBlock();  // the removal and every piece of the insertion make one undo step
    FFill.removeSelectedText();
    BeginPieces(bytes.size());
    AppendBytes(bytes);
    EndPieces();
    FFill.endEditBlock();
    setTextCursor(FFill);
    FFill = QTextCursor();
}

void TMemo::ReplaceAndSelect(std::string_view bytes) {
    const int start = SelStart();
    ReplaceSelectionUndoable(bytes);
    SetSelStart(start);
    SetSelLength(int(bytes.size()));
}

int TMemo::Length() const {
    const QTextDocument* doc = document();
    return doc->characterCount() - 1 + doc->blockCount() - 1;
}

int TMemo::SelEndLine() const { return document()->findBlock(textCursor().selectionEnd()).blockNumber(); }

int TMemo::SelEndColumn() const {
    const int end = textCursor().selectionEnd();
    return end - document()->findBlock(end).position();
}

bool TMemo::Modified() const { return document()->isModified(); }
void TMemo::SetModified(bool modified) { document()->setModified(modified); }

bool TMemo::WordWrap() const { return lineWrapMode() == WidgetWidth; }

void TMemo::SetWordWrap(bool wrap) {
    setLineWrapMode(wrap ? WidgetWidth : NoWrap);
    setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

QColor TMemo::FontColor() const { return palette().color(QPalette::Text); }

void TMemo::SetFontColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Text, color);
    setPalette(p);
}

QColor TMemo::BackgroundColor() const { return palette().color(QPalette::Base); }

void TMemo::SetBackgroundColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void TMemo::CutToClipboard() { cut(); }
void TMemo::CopyToClipboard() { copy(); }
void TMemo::PasteFromClipboard() { paste(); }

void TMemo::CloneSettingsFrom(const TMemo& other) {
    setFont(other.font());
    setPalette(other.palette());
    setLineWrapMode(other.lineWrapMode());
    setVerticalScrollBarPolicy(other.verticalScrollBarPolicy());
    setHorizontalScrollBarPolicy(other.horizontalScrollBarPolicy());
    setTabChangesFocus(other.tabChangesFocus());
}

QMimeData* TMemo::createMimeDataFromSelection() const {
    // Qt's own copy turns non-breaking spaces into spaces; the document's bytes must survive.
    QString text = textCursor().selectedText();
    for (QChar& ch : text) ch = ch == QChar::ParagraphSeparator ? QChar(u'\n') : ByteToChar(CharToByte(ch));
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void TMemo::insertFromMimeData(const QMimeData* source) {
    if (!source->hasText()) return;
    QString text = source->text();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    textCursor().insertText(Representable(text));
    ensureCursorVisible();
}

void TMemo::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (!typed.isEmpty() && Representable(typed) != typed) {
        QKeyEvent mapped(event->type(), event->key(), event->modifiers(), Representable(typed),
                         event->isAutoRepeat(), ushort(event->count()));
        QPlainTextEdit::keyPressEvent(&mapped);
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

}  // namespace zem::platform
