// The edit control's layout: character widths from the font, screen lines while it wraps,
// positions, scrolling and painting of the visible lines only.
#include "ZemCodec.h"
#include "ZemMemo.h"
#include "ZemMemoSpelling.h"

#include <QGlyphRun>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <climits>
#include <cmath>

namespace zem::platform {
namespace {

constexpr std::size_t kCachedLineBytes = 2048;  // lines this long keep their screen-line starts
constexpr std::size_t kCachedLines = 16;

int ToScrollValue(qreal v) { return int(std::min<qreal>(v, INT_MAX / 2)); }

// The bytes without a glyph of their own: control characters (a tab is room, not a mark) and the
// five bytes Windows-1252 leaves undefined, which stand for the C1 controls of their value.
bool IsControlByte(unsigned char b) {
    const char16_t c = ByteToChar(b).unicode();
    return (c < 0x20 && b != '\t') || (c >= 0x7F && c < 0xA0);
}

// The hex digits as 3 x 5 pixel bitmaps (a row per entry, the high bit left): still legible where
// a font of that height is not.
constexpr unsigned char kHexPixels[16][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7},
    {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}, {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6},
    {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 7, 4, 7}, {7, 4, 7, 4, 4},
};

// A form feed, a page break when printed, gets a sign of its own that stands out from the rest:
// an arrow down with two solid heads. Any other control byte is a solid box with its two hex
// digits cut out of it (the paper shows through), one above the other, so that it fits one
// column. Both are drawn in whole pixels: at the size of a column, smoothed edges blur them.
void DrawControlByte(QPainter& p, unsigned char byte, const QRectF& cell) {
    const QColor ink = p.pen().color();
    const int left = int(std::ceil(cell.left())), right = int(std::floor(cell.right())) - 1;  // a pixel apart
    const int top = int(cell.top()), height = std::max(11, int(cell.height()));
    const int width = std::max(3, right - left);
    if (byte == '\f') {
        const int head = (width - 1) / 2;  // rows of a head above its tip, each two pixels wider
        const int mid = left + width / 2, tip = top + height - 2;
        for (int k = 0; k < 2; ++k)
            for (int r = 0; r <= head; ++r) p.fillRect(mid - r, tip - k * (head + 1) - r, 2 * r + 1, 1, ink);
        const int stemEnd = tip - 2 * head - 1;  // the upper head's widest row
        p.fillRect(mid, top + 2, 1, std::max(1, stemEnd - top - 2), ink);
        return;
    }
    QPainterPath box;
    box.setFillRule(Qt::OddEvenFill);
    box.addRect(left, top, width, height);
    const int scale = std::max(1, std::min(width / 4, height / 13));
    const int x0 = left + (width - 3 * scale) / 2, y0 = top + (height - 11 * scale) / 2;
    for (int k = 0; k < 2; ++k) {
        const unsigned char* rows = kHexPixels[k == 0 ? byte >> 4 : byte & 15];
        for (int row = 0; row < 5; ++row)
            for (int col = 0; col < 3; ++col)
                if (rows[row] & (4 >> col)) box.addRect(x0 + col * scale, y0 + (k * 6 + row) * scale, scale, scale);
    }
    p.fillPath(box, ink);
}

}  // namespace

// Every byte is drawn as the glyph of its character at the advance of that glyph, so what is
// measured is exactly what is drawn; kerning between bytes is left out for the same reason.
void TMemo::UpdateMetrics() {
    QFont f = font();
    f.setKerning(false);
    FRawFont = QRawFont::fromFont(f);
    const QFontMetricsF metrics(f);
    FLineHeight = std::max<qreal>(1, std::ceil(metrics.lineSpacing()));
    FAscent = metrics.ascent();
    for (int b = 0; b < 256; ++b) {
        const QString ch(ByteToChar(static_cast<unsigned char>(b)));
        qreal advance = 0;
        FGlyph[std::size_t(b)] = 0;
        if (FRawFont.isValid()) {
            const QList<quint32> glyphs = FRawFont.glyphIndexesForString(ch);
            if (!glyphs.isEmpty()) {
                FGlyph[std::size_t(b)] = glyphs[0];
                const QList<QPointF> advances = FRawFont.advancesForGlyphIndexes(glyphs);
                if (!advances.isEmpty()) advance = advances[0].x();
            }
        } else {
            advance = metrics.horizontalAdvance(ch);
        }
        if (advance <= 0) advance = metrics.averageCharWidth();
        FAdvance[std::size_t(b)] = advance;
    }
    for (int b = 0; b < 256; ++b) {
        FControl[std::size_t(b)] = IsControlByte(static_cast<unsigned char>(b));
        if (FControl[std::size_t(b)]) FAdvance[std::size_t(b)] = FAdvance[std::size_t('0')];  // a column of digits
    }
    FCharWidth = FAdvance[std::size_t('x')];
    // A fixed-pitch font gives every byte one width: runs are then measured by counting.
    FFixedPitch = true;
    for (int b = 0x20; b < 0x100 && FFixedPitch; ++b)
        if ((b < 0x7F || b >= 0xA0) && std::abs(FAdvance[std::size_t(b)] - FCharWidth) > 1e-6) FFixedPitch = false;
    if (FFixedPitch) FAdvance.fill(FCharWidth);
    FTabWidth = 8 * FAdvance[std::size_t(' ')];  // tab stops every eight spaces, as in a console
    FForeignGlyphs.clear();
    FStartsVersion = ~0ull;
    FCaretX.version = ~0ull;
}

qreal TMemo::Advance(unsigned char byte, qreal x) const {
    if (byte != '\t') return FAdvance[byte];
    return TabStop(x) - x;
}

// A foreign character takes one column of a fixed-pitch font (drawn narrower when its glyph is
// wider), so columns, tab stops and the ruler stay true; else the width of its glyph, found in
// the editor font or a fallback font.
qreal TMemo::ForeignAdvance(std::string_view sequence) const {
    if (FFixedPitch) return FCharWidth;
    return GlyphOf(ForeignCode(sequence)).advance;
}

const TMemo::ForeignGlyph& TMemo::GlyphOf(char32_t code) const {
    if (const auto it = FForeignGlyphs.find(code); it != FForeignGlyphs.end()) return it->second;
    if (FForeignGlyphs.size() > 4096) FForeignGlyphs.clear();
    ForeignGlyph& g = FForeignGlyphs[code];
    QFont f = font();
    f.setKerning(false);
    QTextLayout layout(QString::fromUcs4(&code, 1), f);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() == 1 && runs[0].glyphIndexes().size() == 1) {
        g.font = runs[0].rawFont();
        g.glyph = runs[0].glyphIndexes()[0];
        g.found = g.font.isValid();
    }
    g.advance = QFontMetricsF(f).horizontalAdvance(QString::fromUcs4(&code, 1));
    if (g.advance <= 0) g.advance = FCharWidth;
    return g;
}

qreal TMemo::TabStop(qreal x) const { return (std::floor(x / FTabWidth + 1e-9) + 1) * FTabWidth; }

// The width of bytes without a tab; four sums so that the additions do not wait on each other.
qreal TMemo::RunWidth(std::string_view run, TForeignView marks, std::size_t base) const {
    if (!marks.empty()) {
        qreal w = 0;
        std::size_t at = 0;
        for (std::size_t m : marks) {
            const std::size_t i = m - base, n = ForeignLength(static_cast<unsigned char>(run[i]));
            w += RunWidth(run.substr(at, i - at)) + ForeignAdvance(run.substr(i, n));
            at = i + n;
        }
        return w + RunWidth(run.substr(std::min(at, run.size())));
    }
    if (FFixedPitch) return qreal(run.size()) * FCharWidth;
    const auto* p = reinterpret_cast<const unsigned char*>(run.data());
    const std::size_t n = run.size();
    qreal a = 0, b = 0, c = 0, d = 0;
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        a += FAdvance[p[i]];
        b += FAdvance[p[i + 1]];
        c += FAdvance[p[i + 2]];
        d += FAdvance[p[i + 3]];
    }
    for (; i < n; ++i) a += FAdvance[p[i]];
    return (a + b) + (c + d);
}

// Where `bytes` end when they start at x; tab stops count from the start of the screen line.
qreal TMemo::Advanced(std::string_view bytes, qreal x, TForeignView marks) const {
    std::size_t at = 0;
    for (std::size_t tab = bytes.find('\t'); tab != std::string_view::npos; tab = bytes.find('\t', at)) {
        x = TabStop(x + RunWidth(bytes.substr(at, tab - at), zem::ForeignIn(marks, at, tab), at));
        at = tab + 1;
    }
    return x + RunWidth(bytes.substr(at), zem::ForeignIn(marks, at, bytes.size()), at);
}

qreal TMemo::Width(std::size_t from, std::size_t to) const {
    return Advanced(FBuffer.Contiguous(from, to), 0, FBuffer.ForeignIn(from, to));
}

// The first byte whose right edge lies beyond `target`, and its left edge; bytes.size() when the
// bytes end before it. Runs without a tab are skipped whole.
std::size_t TMemo::IndexAtX(std::string_view bytes, qreal target, qreal& left, TForeignView marks) const {
    qreal x = 0;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const std::size_t tab = bytes.find('\t', i);
        const std::size_t runEnd = tab == std::string_view::npos ? n : tab;
        const TForeignView runMarks = zem::ForeignIn(marks, i, runEnd);
        const qreal w = RunWidth(bytes.substr(i, runEnd - i), runMarks, i);
        if (x + w <= target) {
            x += w;
            i = runEnd;
            if (i == n) break;
            const qreal next = TabStop(x);
            if (next > target) {
                left = x;
                return i;
            }
            x = next;
            ++i;
            continue;
        }
        if (!runMarks.empty()) {  // character by character, a foreign one whole
            std::size_t next = 0;
            while (i < runEnd) {
                const bool foreign = next < runMarks.size() && runMarks[next] == i;
                const std::size_t len = foreign ? ForeignLength(static_cast<unsigned char>(bytes[i])) : 1;
                const qreal cw = foreign ? ForeignAdvance(bytes.substr(i, len)) : FAdvance[static_cast<unsigned char>(bytes[i])];
                if (x + cw > target) break;
                x += cw;
                i += len;
                next += foreign;
            }
            left = x;
            return i;
        }
        if (FFixedPitch) {
            const auto k = std::size_t(std::max<qreal>(0, target - x) / FCharWidth);
            left = x + qreal(k) * FCharWidth;
            return i + k;
        }
        while (x + FAdvance[static_cast<unsigned char>(bytes[i])] <= target) x += FAdvance[static_cast<unsigned char>(bytes[i++])];
        left = x;
        return i;
    }
    left = x;
    return n;
}

// Where the screen line that starts at `s` ends: after the last space or tab that fits, or
// where a word wider than the window overflows; spaces and tabs may hang over the edge.
std::size_t TMemo::NextSegment(std::string_view bytes, std::size_t s, qreal width, TForeignView marks) const {
    const std::size_t n = bytes.size();
    marks = zem::ForeignIn(marks, s, n);
    if (!marks.empty()) {  // character by character: never broken inside a foreign character
        std::size_t breakAt = std::string_view::npos, next = 0;
        qreal x = 0;
        for (std::size_t i = s; i < n;) {
            const unsigned char b = static_cast<unsigned char>(bytes[i]);
            const bool foreign = next < marks.size() && marks[next] == i;
            const std::size_t len = foreign ? ForeignLength(b) : 1;
            const qreal w = foreign ? ForeignAdvance(bytes.substr(i, len)) : Advance(b, x);
            if (x + w > width && i > s && b != ' ' && b != '\t') return breakAt != std::string_view::npos ? breakAt : i;
            x += w;
            if (b == ' ' || b == '\t') breakAt = i + 1;
            i += len;
            next += foreign;
        }
        return n;
    }
    if (FFixedPitch) {
        const std::size_t fit = std::max<std::size_t>(1, std::size_t(width / FCharWidth));
        if (s + fit >= n && bytes.find('\t', s) == std::string_view::npos) return n;
        std::size_t e = s + fit;  // the first byte that does not fit
        if (e < n && bytes.substr(s, e - s + 1).find('\t') == std::string_view::npos) {
            if (bytes[e] == ' ') {
                while (e < n && bytes[e] == ' ') ++e;
                return e;
            }
            for (std::size_t k = e; k > s + 1; --k)
                if (bytes[k - 1] == ' ') return k;
            return e;
        }
    }
    std::size_t breakAt = std::string_view::npos;
    qreal x = 0;
    for (std::size_t i = s; i < n; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        const qreal w = Advance(b, x);
        if (x + w > width && i > s && b != ' ' && b != '\t') return breakAt != std::string_view::npos ? breakAt : i;
        x += w;
        if (b == ' ' || b == '\t') breakAt = i + 1;
    }
    return n;
}

// Without the frame, the vertical scroll bar (always shown while wrapping) and the margins; from
// the widget's own size, so it holds before the widget is first shown.
qreal TMemo::WrapWidth() const {
    const int w = width() - 2 * frameWidth() - verticalScrollBar()->sizeHint().width();
    return std::max<qreal>(FCharWidth, w - 2 * kMargin);
}

const std::vector<std::size_t>& TMemo::SegmentStarts(std::size_t line) const {
    const std::size_t from = FBuffer.LineStart(line), to = FBuffer.LineEnd(line);
    FScratchStarts.assign(1, from);
    if (!FWrap || to - from < 2) return FScratchStarts;
    const qreal width = WrapWidth();
    const bool cache = to - from >= kCachedLineBytes;
    if (cache) {
        if (FStartsVersion != FBuffer.Version() || FStartsWidth != width || FStartsCache.size() >= kCachedLines) {
            FStartsCache.clear();
            FStartsVersion = FBuffer.Version();
            FStartsWidth = width;
        }
        for (const CachedStarts& c : FStartsCache)
            if (c.line == line) return c.starts;
    }
    const std::string_view bytes = FBuffer.Contiguous(from, to);
    const TForeign marks = FBuffer.ForeignIn(from, to);
    std::vector<std::size_t>& starts = FScratchStarts;
    for (std::size_t s = NextSegment(bytes, 0, width, marks); s < bytes.size(); s = NextSegment(bytes, s, width, marks))
        starts.push_back(from + s);
    if (!cache) return starts;
    FStartsCache.push_back(CachedStarts{line, starts});
    return FStartsCache.back().starts;
}

std::size_t TMemo::ScreenLinesOf(std::size_t line) const { return FWrap ? SegmentStarts(line).size() : 1; }

void TMemo::RebuildScreenCounts() {
    FWalkLine = FWalkScreen = 0;
    FScreenTotal = 0;
    FCaretX.version = ~0ull;
    if (!FWrap) {
        std::vector<std::uint32_t>().swap(FScreenCounts);
        return;
    }
    FCountedWidth = WrapWidth();
    FScreenCounts.resize(FBuffer.LineCount());
    for (std::size_t i = 0; i < FScreenCounts.size(); ++i) {
        FScreenCounts[i] = std::uint32_t(ScreenLinesOf(i));
        FScreenTotal += FScreenCounts[i];
    }
}

std::size_t TMemo::ScreenLineCount() const { return FWrap ? FScreenTotal : FBuffer.LineCount(); }

std::size_t TMemo::FirstScreenLine(std::size_t line) const {
    if (!FWrap) return line;
    while (FWalkLine < line) FWalkScreen += FScreenCounts[FWalkLine++];
    while (FWalkLine > line) FWalkScreen -= FScreenCounts[--FWalkLine];
    return FWalkScreen;
}

TMemo::Segment TMemo::SegmentAtScreenLine(std::size_t screen, std::size_t* line) const {
    std::size_t l = std::min(screen, FBuffer.LineCount() - 1);
    std::size_t k = 0;
    if (FWrap) {
        const std::size_t n = FScreenCounts.size();
        while (FWalkLine + 1 < n && FWalkScreen + FScreenCounts[FWalkLine] <= screen) FWalkScreen += FScreenCounts[FWalkLine++];
        while (FWalkLine > 0 && FWalkScreen > screen) FWalkScreen -= FScreenCounts[--FWalkLine];
        l = FWalkLine;
        k = screen - FWalkScreen;
    }
    if (line) *line = l;
    const std::vector<std::size_t>& starts = SegmentStarts(l);
    k = std::min(k, starts.size() - 1);
    return {starts[k], k + 1 < starts.size() ? starts[k + 1] : FBuffer.LineEnd(l)};
}

std::size_t TMemo::ScreenLineOf(std::size_t offset, Segment* segment) const {
    const std::size_t l = FBuffer.LineOf(offset);
    const std::vector<std::size_t>& starts = SegmentStarts(l);
    const std::size_t k = std::size_t(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    if (segment) *segment = {starts[k], k + 1 < starts.size() ? starts[k + 1] : FBuffer.LineEnd(l)};
    return FirstScreenLine(l) + k;
}

qreal TMemo::XOf(std::size_t offset, Segment segment) const {
    return Width(segment.start, std::clamp(offset, segment.start, segment.end));
}

std::size_t TMemo::OffsetAtX(Segment segment, qreal x) const {
    const std::string_view bytes = FBuffer.Contiguous(segment.start, segment.end);
    const TForeign marks = FBuffer.ForeignIn(segment.start, segment.end);
    qreal left = 0;
    const std::size_t i = IndexAtX(bytes, x, left, marks);
    if (i < bytes.size()) {
        const std::size_t foreign = FBuffer.ForeignAt(segment.start + i);
        const qreal w = foreign ? ForeignAdvance(bytes.substr(i, foreign)) : Advance(static_cast<unsigned char>(bytes[i]), left);
        return segment.start + (x < left + w / 2 ? i : i + std::max<std::size_t>(foreign, 1));
    }
    // Past the end of a wrapped screen line: before the space it ends with.
    const bool lastOfLine = segment.end == FBuffer.LineEnd(FBuffer.LineOf(segment.start));
    return lastOfLine || bytes.empty() ? segment.end : segment.end - 1;
}

std::size_t TMemo::OffsetAt(QPoint point) const {
    const qreal row = std::floor(point.y() / FLineHeight);
    const qint64 screen = qint64(verticalScrollBar()->value()) + qint64(row);
    if (screen < 0) return 0;
    if (std::size_t(screen) >= ScreenLineCount()) return FBuffer.Size();
    const Segment seg = SegmentAtScreenLine(std::size_t(screen));
    const qreal x = point.x() - kMargin + (FWrap ? 0 : horizontalScrollBar()->value());
    return OffsetAtX(seg, x);
}

int TMemo::VisibleScreenLines() const { return std::max(1, int(viewport()->height() / FLineHeight)); }

void TMemo::UpdateScrollBars() {
    const int visible = VisibleScreenLines();
    QScrollBar* v = verticalScrollBar();
    v->setRange(0, int(std::max<qint64>(0, qint64(ScreenLineCount()) - visible)));
    v->setPageStep(visible);
    v->setSingleStep(1);
    QScrollBar* h = horizontalScrollBar();
    if (FWrap) {
        h->setRange(0, 0);
        return;
    }
    const qreal content = qreal(FBuffer.LongestLine()) * FCharWidth + 2 * kMargin + FCharWidth;
    h->setRange(0, std::max(0, ToScrollValue(content) - viewport()->width()));
    h->setPageStep(std::max(1, viewport()->width()));
    h->setSingleStep(std::max(1, int(FCharWidth * 2)));
}

void TMemo::EnsureCaretVisible() {
    Segment seg{};
    const std::size_t screen = ScreenLineOf(FCaret, &seg);
    QScrollBar* v = verticalScrollBar();
    const int visible = VisibleScreenLines();
    if (qint64(screen) < v->value()) v->setValue(int(screen));
    else if (qint64(screen) >= qint64(v->value()) + visible) v->setValue(int(qint64(screen) - visible + 1));
    if (FWrap) return;
    QScrollBar* h = horizontalScrollBar();
    const qreal x = CaretRect().x() - kMargin + h->value();
    const qreal shown = viewport()->width() - 2 * kMargin;
    if (x < h->value()) {
        h->setValue(ToScrollValue(std::max<qreal>(0, x - shown / 3)));
    } else if (x > h->value() + shown - FCharWidth) {
        const int want = ToScrollValue(x - shown * 2 / 3);
        if (want > h->maximum()) h->setMaximum(want);  // a line with tabs can be wider than counted
        h->setValue(want);
    }
}

QRect TMemo::CaretRect() const {
    Segment seg{};
    const std::size_t screen = ScreenLineOf(FCaret, &seg);
    const qreal width = FWrap ? WrapWidth() : -1;
    if (FCaretX.version != FBuffer.Version() || FCaretX.caret != FCaret || FCaretX.width != width || FCaretX.wrap != FWrap) {
        FCaretX = {FBuffer.Version(), FCaret, width, FWrap, XOf(FCaret, seg)};
    }
    const qreal x = FCaretX.x + kMargin - (FWrap ? 0 : horizontalScrollBar()->value());
    const qreal y = (qreal(screen) - verticalScrollBar()->value()) * FLineHeight;
    const bool block = FOverwrite && FCaret < seg.end;
    qreal w = block ? FAdvance[static_cast<unsigned char>(FBuffer.At(FCaret))] : 1;
    if (const std::size_t n = block ? FBuffer.ForeignAt(FCaret) : 0) w = ForeignAdvance(FBuffer.Contiguous(FCaret, FCaret + n));
    return QRectF(x, y, std::max<qreal>(1, w), FLineHeight).toAlignedRect();
}

QRect TMemo::SelectionRect() const {
    const auto corner = [this](std::size_t offset) {
        Segment seg{};
        const std::size_t screen = ScreenLineOf(offset, &seg);
        return QPointF(XOf(offset, seg) + kMargin - (FWrap ? 0 : horizontalScrollBar()->value()),
                       (qreal(screen) - verticalScrollBar()->value()) * FLineHeight);
    };
    QPointF from = corner(std::min(FCaret, FAnchor)), to = corner(std::max(FCaret, FAnchor));
    if (from.y() != to.y()) from.setX(0), to.setX(viewport()->width());
    return QRectF(QPointF(std::min(from.x(), to.x()), from.y()), QPointF(std::max(from.x(), to.x()) + 1, to.y() + FLineHeight))
        .toAlignedRect();
}

void TMemo::UpdateCaret() { viewport()->update(CaretRect().adjusted(-2, 0, 2, 0)); }

void TMemo::scrollContentsBy(int, int) { viewport()->update(); }

void TMemo::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    if (FWrap && WrapWidth() != FCountedWidth) RebuildScreenCounts();
    UpdateScrollBars();
}

void TMemo::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        UpdateMetrics();
        RebuildScreenCounts();
        UpdateScrollBars();
        viewport()->update();
    } else if (event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
    QAbstractScrollArea::changeEvent(event);
}

// Draws the part of one screen line between the x positions `left` and `right` (content
// coordinates) with its selection; glyphs are placed at the measured positions.
void TMemo::PaintSegment(QPainter& p, Segment seg, qreal y, qreal left, qreal right) {
    const std::string_view bytes = FBuffer.Contiguous(seg.start, seg.end);
    const TForeign marks = FBuffer.ForeignIn(seg.start, seg.end);
    const std::size_t selFrom = std::min(FCaret, FAnchor), selTo = std::max(FCaret, FAnchor);
    const qreal shift = kMargin - left;
    QList<quint32> glyphs;
    QList<QPointF> positions;
    // Foreign characters are drawn from the font that has each (a fallback font gives the glyphs
    // the editor font lacks), one glyph run per font; a glyph wider than its column (one column of
    // a fixed-pitch font) is drawn narrower, as text.
    struct FontRun {
        QRawFont font;
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::vector<FontRun> fontRuns;
    struct Foreign {
        QString text;
        QPointF at;
        qreal width;
    };
    std::vector<Foreign> foreign;
    std::vector<std::pair<unsigned char, qreal>> controls;  // each control byte and its x
    qreal x = 0;
    std::size_t i = IndexAtX(bytes, left, x, marks);
    std::size_t next = std::size_t(std::lower_bound(marks.begin(), marks.end(), i) - marks.begin());
    while (i < bytes.size() && x <= right) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (next < marks.size() && marks[next] == i) {
            const std::string_view sequence = bytes.substr(i, ForeignLength(b));
            const qreal w = ForeignAdvance(sequence);
            const ForeignGlyph& g = GlyphOf(ForeignCode(sequence));
            const QPointF at(x + shift, y + FAscent);
            if (g.found && g.advance <= w + 0.5) {
                auto run = std::find_if(fontRuns.begin(), fontRuns.end(), [&](const FontRun& r) { return r.font == g.font; });
                if (run == fontRuns.end()) run = fontRuns.insert(fontRuns.end(), FontRun{g.font, {}, {}});
                run->glyphs.push_back(g.glyph);
                run->positions.push_back(at);
            } else {
                foreign.push_back({ForeignCharacter(sequence), at, w});
            }
            x += w;
            i += sequence.size();
            ++next;
            continue;
        }
        if (FControl[b]) {
            controls.emplace_back(b, x + shift);
        } else if (b != '\t' && b != ' ') {
            glyphs.push_back(FGlyph[b]);
            positions.push_back(QPointF(x + shift, y + FAscent));
        }
        x += Advance(b, x);
        ++i;
    }
    const QPalette& pal = palette();
    QGlyphRun run;
    run.setRawFont(FRawFont);
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    const auto draw = [&](const QColor& color) {
        p.setPen(color);
        if (!glyphs.isEmpty()) p.drawGlyphRun(QPointF(), run);
        for (const FontRun& r : fontRuns) {
            QGlyphRun fallback;
            fallback.setRawFont(r.font);
            fallback.setGlyphIndexes(r.glyphs);
            fallback.setPositions(r.positions);
            p.drawGlyphRun(QPointF(), fallback);
        }
        for (const auto& [byte, at] : controls) DrawControlByte(p, byte, QRectF(at, y, FAdvance[byte], FLineHeight));
        if (foreign.empty()) return;
        QFont f = font();
        f.setKerning(false);
        p.setFont(f);
        const QFontMetricsF metrics(f);
        for (const Foreign& c : foreign) {
            const qreal natural = metrics.horizontalAdvance(c.text);
            if (natural <= c.width + 0.5) {
                p.drawText(c.at, c.text);
                continue;
            }
            p.save();  // a wide glyph in one column of a fixed-pitch font
            p.translate(c.at);
            p.scale(c.width / natural, 1);
            p.drawText(QPointF(), c.text);
            p.restore();
        }
    };
    if (selFrom >= selTo || selFrom > seg.end || selTo < seg.start) {
        draw(pal.color(QPalette::Text));
        return;
    }
    // The selected part; a selected line break shows as a space's width after the line.
    const bool lastOfLine = seg.end == FBuffer.LineEnd(FBuffer.LineOf(seg.start));
    const auto widthTo = [&](std::size_t k) { return Advanced(bytes.substr(0, k), 0, zem::ForeignIn(marks, 0, k)); };
    const qreal selLeft = selFrom <= seg.start ? 0 : widthTo(selFrom - seg.start);
    qreal selRight;
    if (selTo <= seg.end) selRight = widthTo(selTo - seg.start);
    else if (lastOfLine) selRight = widthTo(bytes.size()) + FAdvance[' '];
    else selRight = std::max(widthTo(bytes.size()), right);
    const qreal bandLeft = std::max(selLeft, left - kMargin), bandRight = std::min(selRight, right + kMargin);
    if (bandRight <= bandLeft) {
        draw(pal.color(QPalette::Text));
        return;
    }
    const QRectF band(bandLeft + shift, y, bandRight - bandLeft, FLineHeight);
    p.fillRect(band, pal.color(QPalette::Highlight));
    if (glyphs.isEmpty() && foreign.empty() && fontRuns.empty() && controls.empty()) return;
    p.save();
    p.setClipRegion(QRegion(viewport()->rect()) - QRegion(band.toAlignedRect()));
    draw(pal.color(QPalette::Text));
    p.setClipRect(band);
    draw(pal.color(QPalette::HighlightedText));
    p.restore();
}

void TMemo::paintEvent(QPaintEvent* event) {
    QPainter p(viewport());
    const QRect area = event->rect();
    p.fillRect(area, palette().color(QPalette::Base));
    const qreal left = FWrap ? 0 : horizontalScrollBar()->value();
    const qreal right = left + viewport()->width();
    const std::size_t top = std::size_t(verticalScrollBar()->value());
    const int firstRow = std::max(0, int(area.top() / FLineHeight));
    const int lastRow = int(area.bottom() / FLineHeight);
    for (int row = firstRow; row <= lastRow; ++row) {
        const std::size_t screen = top + std::size_t(row);
        if (screen >= ScreenLineCount()) break;
        std::size_t line = 0;
        const Segment segment = SegmentAtScreenLine(screen, &line);
        PaintSegment(p, segment, row * FLineHeight, left, right);
        if (FSpelling) FSpelling->Underline(p, line, segment.start, segment.end, row * FLineHeight, kMargin - left);
    }
    const QRect caret = CaretRect();
    if (!FPreedit.isEmpty()) {
        // The text an input method is composing, underlined at the caret until it is committed.
        QFont f = font();
        f.setUnderline(true);
        p.setFont(f);
        const QFontMetrics metrics(f);
        const QRect box(caret.x(), caret.y(), metrics.horizontalAdvance(FPreedit), int(FLineHeight));
        p.fillRect(box, palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::Text));
        p.drawText(QPointF(box.x(), box.y() + FAscent), FPreedit);
        if (hasFocus()) p.fillRect(QRect(box.right() + 1, box.y(), 1, box.height()), palette().color(QPalette::Text));
        return;
    }
    if (FCaretShown && hasFocus() && caret.intersects(area)) {
        if (FOverwrite && caret.width() > 1) {
            p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            p.fillRect(caret, Qt::white);
        } else {
            p.fillRect(caret, palette().color(QPalette::Text));
        }
    }
}

}  // namespace zem::platform
