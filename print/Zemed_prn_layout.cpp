// TPrintDialogi's layout: the described arrangement (targets top left, OK and Peru top right, the
// page limits below as a cross of top, left, right and bottom fields, font size and columns on the
// right), with every size taken from the font in use, so that nothing overlaps or is cut whatever
// the font and the display scale. The labels whose texts change get room for their longest text.
#include "Zemed_prn.h"

#include "ZemCodec.h"
#include "Zemed_prn_texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <initializer_list>

namespace zem {

namespace t = prn_texts;
using platform::Utf8;

namespace {

int Widest(const QFontMetrics& fm, std::initializer_list<QString> texts) {
    int w = 0;
    for (const QString& s : texts) w = std::max(w, fm.horizontalAdvance(s));
    return w;
}

// The room a group box's frame and title take around its contents, and some air.
QMargins GroupFrame(QGroupBox* box, int pad, int gap) {
    const QMargins m = box->contentsMargins();
    return QMargins(std::max(m.left(), pad), std::max(m.top(), QFontMetrics(box->font()).height()) + gap,
                    std::max(m.right(), pad), std::max(m.bottom(), pad));
}

// Puts `w` at `left` on a row starting at `top`, `rowHeight` high, centred in it.
void OnRow(QWidget* w, int left, int top, int rowHeight, int width) {
    const int h = std::min(w->sizeHint().height(), rowHeight);
    w->setGeometry(left, top + (rowHeight - h) / 2, width, h);
}

}  // namespace

void TPrintDialogi::LayOut() {
    const QFontMetrics fm(font());
    const int unit = fm.height();
    const int gap = std::max(4, unit / 3), pad = std::max(8, unit * 2 / 3);

    // A number field shows five digits beside its frame and margins.
    const int editChrome = edYla->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    const int ew = fm.horizontalAdvance(QStringLiteral("00000")) + editChrome;
    auto hintW = [](QWidget* w) { return w->sizeHint().width(); };

    // ---- targets: two rows of a radio button and its device box or setup button ----
    const int radioW = std::max(hintW(ASCIIRadio), hintW(WinRadio));  // WinRadio still has its design text
    const int rightW = std::max({hintW(PrinterSetupBtn), cbDev->minimumSizeHint().width(), unit * 8});
    const int row1 = std::max(ASCIIRadio->sizeHint().height(), cbDev->sizeHint().height());
    const int row2 = std::max(WinRadio->sizeHint().height(), PrinterSetupBtn->sizeHint().height());
    const QMargins kohde = GroupFrame(gbKohde, pad, gap);
    const int kohdeW = kohde.left() + radioW + 2 * gap + rightW + kohde.right();
    const int kohdeH = kohde.top() + row1 + 2 * gap + row2 + kohde.bottom();

    const int buttonW = std::max({hintW(OKbn), hintW(PeruBn), unit * 5});
    const int buttonH = std::max(OKbn->sizeHint().height(), PeruBn->sizeHint().height());

    // ---- page limits: three rows ----
    const QMargins sivu = GroupFrame(gbSivu, pad, gap);
    const int rowH = std::max({edYla->sizeHint().height(), Label1->sizeHint().height(),
                               cbAutoMargin ? cbAutoMargin->sizeHint().height() : 0});
    const int autoW = cbAutoMargin ? hintW(cbAutoMargin) : 0;
    // The top and bottom fields stand in the middle, the left and right ones beside them below.
    const int middle = sivu.left() + std::max({hintW(Label1) + gap, ew, autoW + gap});
    const int vasenX = middle - ew, oikeaX = middle + ew;
    const int unitX = middle + ew + gap;
    const int unitW = Widest(fm, {Utf8(t::kMrk), Utf8(Variant.proportionalUnit)});
    const int maxXX = oikeaX + ew + gap;
    const int maxXW = Widest(fm, {QStringLiteral("max 99999 mm"), QStringLiteral("9999x9999 mm")});
    const int maxYX = middle + ew + gap;
    const int maxYW = Widest(fm, {QStringLiteral("max 99999 mrk")});
    const int label2W = hintW(Label2), label3W = hintW(Label3);
    const int fieldsX = std::max(maxXX + maxXW + gap + label2W + gap, maxYX + maxYW + gap + label3W + gap);
    const int sivuW = std::max(fieldsX + ew, unitX + unitW) + sivu.right();
    const int sivuH = sivu.top() + 3 * rowH + 2 * gap + sivu.bottom();

    // ---- the dialog ----
    const int width = std::max(pad + kohdeW + pad + buttonW + pad, pad + sivuW + pad);
    const int wideKohde = width - 3 * pad - buttonW;  // the targets take what the limits need more
    gbKohde->setGeometry(pad, pad, wideKohde, std::max(kohdeH, 2 * buttonH + gap));
    OKbn->setGeometry(width - pad - buttonW, pad, buttonW, buttonH);
    PeruBn->setGeometry(width - pad - buttonW, pad + buttonH + gap, buttonW, buttonH);
    const int rightX = wideKohde - kohde.right() - rightW;
    const int y1 = kohde.top(), y2 = kohde.top() + row1 + 2 * gap;
    OnRow(ASCIIRadio, kohde.left(), y1, row1, rightX - gap - kohde.left());
    OnRow(cbDev, rightX, y1, row1, rightW);
    OnRow(WinRadio, kohde.left(), y2, row2, rightX - gap - kohde.left());
    OnRow(PrinterSetupBtn, rightX, y2, row2, rightW);
    Bevel1->setGeometry(kohde.left() + 2 * gap, y1 + row1 + gap - 1, wideKohde - kohde.right() - kohde.left() - 2 * gap, 2);

    const int sivuTop = gbKohde->geometry().bottom() + 1 + gap;
    gbSivu->setGeometry(pad, sivuTop, width - 2 * pad, sivuH);
    const int sivuRightX = width - 2 * pad - sivu.right() - ew;  // the right-hand fields
    const int r1 = sivu.top(), r2 = r1 + rowH + gap, r3 = r2 + rowH + gap;
    OnRow(Label1, sivu.left(), r1, rowH, hintW(Label1));
    OnRow(edYla, middle, r1, rowH, ew);
    OnRow(lbMittaYks, unitX, r1, rowH, sivuRightX + ew - unitX);
    OnRow(edVasen, vasenX, r2, rowH, ew);
    OnRow(edOikea, oikeaX, r2, rowH, ew);
    OnRow(lbMaxX, maxXX, r2, rowH, maxXW);
    OnRow(Label2, sivuRightX - gap - label2W, r2, rowH, label2W);
    OnRow(edFonttikoko, sivuRightX, r2, rowH, ew);
    if (cbAutoMargin) OnRow(cbAutoMargin, sivu.left(), r3, rowH, autoW);
    OnRow(edAla, middle, r3, rowH, ew);
    OnRow(lbMaxY, maxYX, r3, rowH, maxYW);
    OnRow(Label3, sivuRightX - gap - label3W, r3, rowH, label3W);
    OnRow(edPalstat, sivuRightX, r3, rowH, ew);

    setFixedSize(width, sivuTop + sivuH + pad);
}

}  // namespace zem
