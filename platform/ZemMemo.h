#pragma once
// The edit control of a document. The text is Windows-1252 bytes with CR LF between lines in a
// gap buffer with a line-start index (TTextBuffer); only the visible lines are laid out and
// painted, each byte through the one-to-one byte <-> character table. Offsets (selection start
// and length, length) count a line break as two characters, as the bytes do.
// A document of the UTF-8 form may hold foreign characters (ZemForeign.h): each is one character
// here (drawn as itself, one caret step, one column), and the buffer knows which they are.
// The implementation is split by concern: ZemMemo.cpp (text and selection API),
// ZemMemoLayout.cpp (metrics, screen lines, painting, scrolling), ZemMemoKeys.cpp (keys, input
// methods, caret blink), ZemMemoMouse.cpp (mouse, clipboard, context menu), ZemMemoAccessible.cpp.
#include "ZemTextBuffer.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QColor>
#include <QElapsedTimer>
#include <QRawFont>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QAccessibleEvent;
class QMenu;

namespace zem::platform {

class TMemoSpelling;

class TMemo : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent = nullptr);
    ~TMemo() override;

    // Whole text: CR LF between lines. Setting it ends a line at CR LF, a lone CR or a lone LF.
    std::string Text() const;
    // The whole text without a copy, valid until the next edit (the gap is moved to the end).
    std::string_view TextView() const;
    // `foreign` marks the foreign characters of `bytes` (a text with CR LF breaks).
    void SetText(std::string_view bytes, TForeign foreign = {});
    // The same taking over a text built in a big block (left empty), without a copy.
    void SetText(TByteBlock& whole, TForeign foreign);
    // SetText from a source read in pieces: `next` gives the following bytes, empty at the end.
    // A CR LF may straddle two pieces; the whole text is never held as one byte string.
    void SetTextFrom(const std::function<std::string_view()>& next);

    // Replaces every byte b by table[b] where it lies: a same-length conversion of the whole text
    // without a copy. No undo step (the history goes); the caret goes to the start. The table must
    // keep CR and LF and make no other byte one of them.
    void MapBytes(const std::array<unsigned char, 256>& table);
    // The real lines (paragraphs), without line breaks.
    int LineCount() const;
    // The lines a file of this text holds: an empty last line only stands for the line break
    // after the line before it.
    int FileLineCount() const;
    std::string Line(int index) const;
    std::vector<std::string> Lines() const;
    // Hands the first `count` real lines to `take` one at a time: no copy of the whole text.
    void ForEachLine(int count, const std::function<void(std::string_view line)>& take) const;
    // The same with each line's foreign characters (offsets in the line); `take` must not change
    // the text.
    void ForEachMarkedLine(int count, const std::function<void(std::string_view line, TForeignView foreign)>& take) const;

    // Foreign characters: whether the text has any, and those of [from, to) as offsets from `from`.
    bool HasForeign() const { return FBuffer.HasForeign(); }
    TForeign ForeignOf(std::size_t from, std::size_t to) const { return FBuffer.ForeignIn(from, to); }
    TForeign SelForeign() const;
    // Those of the whole text without a copy, valid until the next edit (beside TextView).
    TForeignView ForeignView() const { return FBuffer.ForeignView(); }
    // Whether characters beyond Windows-1252 that come in (typed, pasted, dropped, committed by an
    // input method) are kept: only a document of the UTF-8 form can save them. Otherwise each is
    // replaced by its best fit or "?", and foreignReplaced tells how many.
    void SetKeepsForeign(bool keep) { FKeepForeign = keep; }
    bool KeepsForeign() const { return FKeepForeign; }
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
    // Replaces the selection by `bytes` without an undo step; the history before it goes too,
    // as undoing past it would corrupt the text.
    void ReplaceSelection(std::string_view bytes, TForeignView foreign = {});
    // Replaces the selection by `bytes` as one undo step that keeps the history before it; the
    // caret ends after the inserted text. Line breaks as in SetText.
    // `foreign` marks the foreign characters of `bytes`, here and below.
    void ReplaceSelectionUndoable(std::string_view bytes, TForeignView foreign = {});
    // The same, and the inserted text is selected.
    void ReplaceAndSelect(std::string_view bytes, TForeignView foreign = {});
    // ReplaceAndSelect with the replaced selection put on the clipboard; a big one that the undo
    // step keeps anyway is shared with the clipboard rather than copied.
    void ReplaceAndSelectCopyingOld(std::string_view bytes, TForeignView foreign = {});
    // The whole text replaced by `whole`, built by a whole-text command, as one undo step; the
    // changed part (all but the first `head` and last `tail` bytes, which are the text's own) is
    // selected. A big text takes over `whole`'s memory instead of a copy (it is left empty). With
    // `oldToClipboard` the part replaced goes on the clipboard, as ReplaceAndSelectCopyingOld does.
    void ReplaceWhole(TByteBlock& whole, std::size_t head, std::size_t tail, bool oldToClipboard,
                      TForeign foreign = {});

    int Length() const;          // characters, a line break counting two
    int SelEndLine() const;      // 0-based line of the selection's end
    int SelEndColumn() const;    // its 0-based column in characters

    bool Modified() const;
    void SetModified(bool modified);
    bool IsUndoAvailable() const;

    bool WordWrap() const;
    void SetWordWrap(bool wrap);  // wrapping shows only the vertical scroll bar

    QColor FontColor() const;
    void SetFontColor(const QColor& color);
    QColor BackgroundColor() const;
    void SetBackgroundColor(const QColor& color);

    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard();
    void DeleteSelection();

    // What a new document takes over from the current one: font, colours, wrap and scroll bars.
    // The text and the event wiring are not copied.
    void CloneSettingsFrom(const TMemo& other);

    // The usual names of a text control, used by the window and its tests.
    void undo();
    void redo();
    void selectAll();
    void clear();
    void insertPlainText(const QString& text);  // as if typed: one undo step, no grouping
    qreal tabStopDistance() const { return FTabWidth; }
    bool OverwriteMode() const { return FOverwrite; }

    // The context menu ("Kumoa", "Leikkaa", "Kopioi", "Liitä", "Poista", "Valitse kaikki"),
    // built for the current state.
    QMenu* CreateContextMenu(QWidget* parent);
    // The text middle-click pastes: the X11 primary selection, or on a platform without one
    // the last selection made in this program.
    static QString PrimarySelectionText();

    // For the accessibility interface and the input method: offsets as characters.
    std::size_t CaretOffset() const { return FCaret; }
    std::size_t AnchorOffset() const { return FAnchor; }
    // The characters of [from, to); `lineFeeds` gives a line break as LF alone, as the clipboard
    // of the desktop carries it.
    QString TextRange(std::size_t from, std::size_t to, bool lineFeeds = false) const;
    void SetCaretAndAnchor(std::size_t caret, std::size_t anchor);
    QRect CaretRect() const;  // in viewport coordinates
    // Where the selection is drawn, in viewport coordinates: from its start to its end on one
    // screen line, else the whole width of the screen lines it covers.
    QRect SelectionRect() const;
    std::size_t LineOfOffset(std::size_t offset) const { return FBuffer.LineOf(offset); }
    std::size_t LineStartOffset(std::size_t line) const { return FBuffer.LineStart(line); }
    std::size_t LineEndOffset(std::size_t line) const { return FBuffer.LineEnd(line); }
    std::size_t OffsetAt(QPoint viewportPoint) const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    static bool IsWordByte(unsigned char byte);  // what word moves and double-clicks take as a word

    // Spelling as the user types (ZemMemoSpelling.cpp): on only where the speller is ready.
    void SetSpellChecking(bool on);
    TMemoSpelling* Spelling() const { return FSpelling; }

    // For the accessibility interface (ZemMemoAccessible.cpp).
    unsigned char ByteAt(std::size_t offset) const { return static_cast<unsigned char>(FBuffer.At(offset)); }
    unsigned long long TextVersion() const { return FBuffer.Version(); }  // changes with every edit
    // The box of the character at `offset` in viewport coordinates; a line break's is a space wide.
    QRect CharacterRect(std::size_t offset) const;
    // The screen line holding `offset`: [from, to), without the line break.
    void ScreenLineBounds(std::size_t offset, std::size_t& from, std::size_t& to) const;
    // Receives every accessibility event the control sends, beside the screen reader's bridge
    // (which Qt only feeds while a reader listens): for tests on a platform without one.
    static void SetAccessibilityListener(std::function<void(QAccessibleEvent*)> listener);

signals:
    void textChanged();
    // Characters beyond Windows-1252 that came in were replaced (the document cannot keep them).
    void foreignReplaced(int count);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class TMemoSpelling;
    TMemoSpelling* FSpelling = nullptr;  // a child object, while spelling is on

    // Editing (ZemMemo.cpp): every change of the text goes through Edit or AfterChange.
    void Edit(std::size_t from, std::size_t to, std::string_view bytes, bool typing, bool undoable = true,
              TForeignView foreign = {});
    // Characters that come in as document bytes and marks (kept or replaced as SetKeepsForeign says).
    void InsertCharacters(const QString& text, bool typing);
    // A change told to a screen reader: the text it removes is read before it goes (ZemMemoAccessible.cpp).
    struct TToldChange {
        bool told = false;  // only while a reader listens
        QString removed;
    };
    TToldChange BeforeChange(std::size_t from, std::size_t to) const;
    void TellChange(const TToldChange& change, std::size_t at, std::size_t inserted);  // bytes put in at `at`
    // Keeps the layout caches and the view in step, and tells the change.
    void AfterChange(std::size_t oldLineCount, const TToldChange& told);
    void AfterFill(const TToldChange& told);
    // Runs `replace`, which removes [removedFrom, removedTo), with the selection put on the clipboard.
    void ReplaceCopyingOld(std::size_t removedFrom, std::size_t removedTo, const std::function<void()>& replace);
    void MoveCaret(std::size_t to, bool keepAnchor);
    void SelectionChanged();
    static void InstallAccessibility();  // ZemMemoAccessible.cpp

    // Layout (ZemMemoLayout.cpp). A segment is one screen line: bytes [start, end) of a line.
    struct Segment {
        std::size_t start, end;
    };
    void UpdateMetrics();
    qreal WrapWidth() const;
    // The byte functions below take the foreign characters of their bytes as offsets in them
    // (`base` moves the offsets of a piece: a mark m stands at m - base).
    qreal Advance(unsigned char byte, qreal x) const;  // a tab goes to the next tab stop
    qreal ForeignAdvance(std::string_view sequence) const;  // one column for a fixed-pitch font
    qreal TabStop(qreal x) const;
    qreal RunWidth(std::string_view run, TForeignView marks = {}, std::size_t base = 0) const;
    qreal Advanced(std::string_view bytes, qreal x, TForeignView marks = {}) const;
    qreal Width(std::size_t from, std::size_t to) const;
    std::size_t IndexAtX(std::string_view bytes, qreal target, qreal& left, TForeignView marks = {}) const;
    std::size_t NextSegment(std::string_view bytes, std::size_t start, qreal width, TForeignView marks = {}) const;
    // The starts of the screen lines of a line; one start when the control does not wrap.
    const std::vector<std::size_t>& SegmentStarts(std::size_t line) const;
    std::size_t ScreenLinesOf(std::size_t line) const;
    void RebuildScreenCounts();
    std::size_t ScreenLineCount() const;
    std::size_t FirstScreenLine(std::size_t line) const;
    Segment SegmentAtScreenLine(std::size_t screen, std::size_t* line = nullptr) const;
    std::size_t ScreenLineOf(std::size_t offset, Segment* segment = nullptr) const;
    std::size_t OffsetAtX(Segment segment, qreal x) const;
    qreal XOf(std::size_t offset, Segment segment) const;
    int VisibleScreenLines() const;
    void UpdateScrollBars();
    void EnsureCaretVisible();
    void PaintSegment(QPainter& p, Segment segment, qreal y, qreal left, qreal right);
    void UpdateCaret();

    // Keys (ZemMemoKeys.cpp)
    bool MoveByKey(QKeyEvent* event);
    bool EditByKey(QKeyEvent* event);
    std::size_t WordLeft(std::size_t from) const;
    std::size_t WordRight(std::size_t from) const;
    std::size_t CharLeft(std::size_t from) const;
    std::size_t CharRight(std::size_t from) const;
    int ClassAt(std::size_t offset) const;  // 0 blank, 1 word, 2 other: what word moves stop at
    std::size_t VerticalMove(int screenLines) const;
    void RestartBlink();

    // Mouse and clipboard (ZemMemoMouse.cpp)
    void SelectWordAt(std::size_t offset);
    void SelectLineAt(std::size_t offset);
    void DragTo(QPoint viewportPoint);
    void OfferPrimarySelection();
    void PasteText(const QString& text);

    mutable zem::TTextBuffer FBuffer;
    std::size_t FCaret = 0, FAnchor = 0;
    qreal FDesiredX = -1;  // the column kept by vertical moves
    bool FOverwrite = false;
    bool FWrap = false;
    bool FKeepForeign = false;

    QRawFont FRawFont;
    std::array<qreal, 256> FAdvance{};
    std::array<quint32, 256> FGlyph{};
    std::array<bool, 256> FControl{};  // drawn as a sign or a hex box, not as a glyph
    bool FFixedPitch = false;
    // The glyphs of the foreign characters met so far, each in the font that has it (the editor
    // font or a fallback font), found once rather than at every paint.
    struct ForeignGlyph {
        QRawFont font;
        quint32 glyph = 0;
        qreal advance = 0;  // the glyph's own width
        bool found = false;
    };
    const ForeignGlyph& GlyphOf(char32_t code) const;
    mutable std::unordered_map<char32_t, ForeignGlyph> FForeignGlyphs;
    qreal FTabWidth = 0, FLineHeight = 1, FAscent = 0, FCharWidth = 1;
    static constexpr qreal kMargin = 4;

    // Wrapping: screen lines per real line, their sum, and the starts of recently used lines.
    std::vector<std::uint32_t> FScreenCounts;
    std::size_t FScreenTotal = 0;
    qreal FCountedWidth = -1;
    struct CachedStarts {
        std::size_t line;
        std::vector<std::size_t> starts;
    };
    mutable std::deque<CachedStarts> FStartsCache;  // long lines only; references stay valid
    mutable std::vector<std::size_t> FScratchStarts;  // a short line's starts, until the next call
    mutable struct {
        unsigned long long version = ~0ull;
        std::size_t caret = 0;
        qreal width = -1;
        bool wrap = false;
        qreal x = 0;
    } FCaretX;
    mutable unsigned long long FStartsVersion = ~0ull;
    mutable qreal FStartsWidth = -1;
    mutable std::size_t FWalkLine = 0, FWalkScreen = 0;  // a known line's first screen line

    QString FPreedit;
    QBasicTimer FBlink;
    QElapsedTimer FSinceInput;
    bool FCaretShown = false;

    QBasicTimer FAutoScroll;
    QPoint FDragPoint;
    enum class Unit { Character, Word, Line } FUnit = Unit::Character;
    std::size_t FUnitStart = 0, FUnitEnd = 0;              // the word or line last selected
    std::size_t FDragOriginStart = 0, FDragOriginEnd = 0;  // the one the drag started on
    bool FDragging = false;
    QElapsedTimer FSinceDoubleClick;
    QPoint FDoubleClickPoint;
};

}  // namespace zem::platform
