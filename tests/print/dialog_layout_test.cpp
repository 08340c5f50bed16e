// The print settings dialog's layout and what a screen reader hears of it. CTest runs the layout
// cases again at display scales 1.5 and 2 (QT_SCALE_FACTOR): nothing may overlap, touch its
// neighbour or be cut, with the longest texts its labels show.
#include "PrintFixture.h"

#include <QAccessible>
#include <QGroupBox>
#include <QLabel>
#include <QStyleOptionFrame>

namespace {

struct DialogSetup {
    const char* name;
    const zem::TProgramVariant* variant;
    bool printer, proportional;
    const char* method;
};

const DialogSetup kSetups[] = {
    {"no printer", &zem::FullVariant(), false, false, "ASCII"},
    {"a proportional printer font", &zem::FullVariant(), true, true, "GDI"},
    {"the earlier build, a printer", &zem::EarlierVariant(), true, true, "GDI"},
};

class PrintDialogLayout : public DialogFixture {
protected:
    // The dialog as the user sees it, with the labels' texts of `s`.
    void Open(const DialogSetup& s, const std::function<void()>& check) {
        variant = s.variant;
        if (s.printer) Installed({"Oma tulostin"}, "Oma tulostin");
        printer.proportional = s.proportional;
        Settings(std::string("[Print]\nMethod=") + s.method + "\n");
        Create();
        Show([&] {
            check();
            dialog->reject();
        });
        dialog.reset();
    }
    // The text room of a line edit.
    static int TextRoom(QLineEdit* e) {
        QStyleOptionFrame option;
        option.initFrom(e);
        option.rect = e->rect();
        option.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, e);
        return e->style()->subElementRect(QStyle::SE_LineEditContents, &option, e).width() -
               e->textMargins().left() - e->textMargins().right();
    }
    static std::string Where(QWidget* w) {
        const QRect r = w->geometry();
        return w->objectName().toStdString() + " " + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
               std::to_string(r.width()) + "x" + std::to_string(r.height());
    }
    // The controls of a container: each lies inside its room, shows all of its text, and keeps
    // at least 2 pixels from every other.
    void CheckControls(QWidget* parent, QRect room) {
        std::vector<QWidget*> controls;
        for (QObject* o : parent->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && !w->objectName().isEmpty() &&
                                                        !w->objectName().startsWith(QLatin1String("qt_")))
                controls.push_back(w);
        for (QWidget* w : controls) {
            EXPECT_TRUE(room.contains(w->geometry())) << Where(w) << " outside " << Where(parent);
            if (auto* e = qobject_cast<QLineEdit*>(w)) {
                EXPECT_GE(TextRoom(e), e->fontMetrics().horizontalAdvance(QStringLiteral("9999"))) << Where(w);
            } else if (qobject_cast<QComboBox*>(w)) {
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << Where(w);
            } else if (!qobject_cast<QGroupBox*>(w) && w->metaObject() != &QFrame::staticMetaObject) {
                EXPECT_GE(w->width(), w->sizeHint().width()) << Where(w) << " cuts its text";
                EXPECT_GE(w->height(), std::min(w->sizeHint().height(), w->minimumSizeHint().height())) << Where(w);
            }
            for (QWidget* other : controls)
                if (other != w)
                    EXPECT_FALSE(w->geometry().adjusted(-1, -1, 1, 1).intersects(other->geometry()))
                        << Where(w) << " touches " << Where(other);
        }
    }
};

TEST_F(PrintDialogLayout, NothingOverlapsTouchesOrIsCut) {
    for (const DialogSetup& s : kSetups) {
        SCOPED_TRACE(s.name);
        Open(s, [&] {
            CheckControls(dialog.get(), dialog->rect());
            for (QGroupBox* box : {dialog->gbKohde, dialog->gbSivu}) CheckControls(box, box->contentsRect());
            // The long unit of a proportional font and the paper's size are shown whole.
            if (s.proportional && s.variant == &zem::FullVariant())
                EXPECT_EQ(Label(dialog->lbMittaYks), "mrk (suht. fontti, oikea raja ei käytössä)");
        });
    }
}

TEST_F(PrintDialogLayout, TheDescribedArrangementStays) {
    Open(kSetups[1], [&] {
        auto at = [](QWidget* w) { return w->mapTo(w->window(), QPoint(0, 0)); };
        auto rowOf = [&](QWidget* w) { return at(w).y() * 2 + w->height(); };  // twice the middle
        auto sameRow = [&](QWidget* a, QWidget* b) { return std::abs(rowOf(a) - rowOf(b)) <= 2; };
        // Targets top left, OK above Peru top right, the page limits below them.
        EXPECT_GT(at(dialog->OKbn).x(), at(dialog->cbDev).x());
        EXPECT_LT(at(dialog->OKbn).y(), at(dialog->PeruBn).y());
        EXPECT_GT(at(dialog->gbSivu).y(), at(dialog->PeruBn).y());
        EXPECT_TRUE(sameRow(dialog->ASCIIRadio, dialog->cbDev));
        EXPECT_TRUE(sameRow(dialog->WinRadio, dialog->PrinterSetupBtn));
        // The limits as a page: top and bottom in the middle, left and right beside them.
        EXPECT_EQ(at(dialog->edYla).x(), at(dialog->edAla).x());
        EXPECT_LT(at(dialog->edVasen).x(), at(dialog->edYla).x());
        EXPECT_GT(at(dialog->edOikea).x(), at(dialog->edYla).x());
        EXPECT_TRUE(sameRow(dialog->edVasen, dialog->edOikea));
        EXPECT_LT(rowOf(dialog->edYla), rowOf(dialog->edVasen));
        EXPECT_LT(rowOf(dialog->edVasen), rowOf(dialog->edAla));
        EXPECT_TRUE(sameRow(dialog->cbAutoMargin, dialog->edAla));
        // Font size above columns on the right, each after its label.
        EXPECT_EQ(at(dialog->edFonttikoko).x(), at(dialog->edPalstat).x());
        EXPECT_TRUE(sameRow(dialog->Label2, dialog->edFonttikoko));
        EXPECT_TRUE(sameRow(dialog->Label3, dialog->edPalstat));
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());  // a fixed dialog border
    });
}

TEST_F(PrintDialogLayout, AScreenReaderHearsANameForEveryControl) {
    for (const DialogSetup& s : {kSetups[0], kSetups[1]}) {
        SCOPED_TRACE(s.name);
        Open(s, [&] {
            auto name = [](QWidget* w) {
                return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString();
            };
            const std::pair<QWidget*, const char*> fields[] = {
                {dialog->edYla, "Tyhjät rivit sivun alussa"}, {dialog->edAla, "Rivejä sivulla"},
                {dialog->edVasen, "Vasen reunus"},            {dialog->edOikea, "Oikea raja"},
                {dialog->edFonttikoko, "Fonttikoko"},         {dialog->edPalstat, "Palstat"},
                {dialog->cbDev->lineEdit(), "Laite tai tiedosto"},
                {dialog->WinRadio, s.printer ? "Tulostin: Oma tulostin" : "Tulostin"}};
            for (const auto& [field, want] : fields) EXPECT_EQ(name(field), want) << Where(field);
            for (QWidget* w : dialog->findChildren<QWidget*>())
                if ((w->focusPolicy() & Qt::TabFocus) && !w->objectName().isEmpty()) EXPECT_NE(name(w), "") << Where(w);
            // Each label is tied to its field: a reader finds the field's label and its limit.
            const std::pair<QLabel*, QWidget*> labels[] = {{dialog->Label2, dialog->edFonttikoko},
                                                           {dialog->Label3, dialog->edPalstat},
                                                           {dialog->lbMaxX, dialog->edOikea},
                                                           {dialog->lbMaxY, dialog->edAla}};
            for (const auto& [label, field] : labels) {
                EXPECT_EQ(label->buddy(), field) << Where(label);
                bool related = false;
                for (const auto& [other, relation] :
                     QAccessible::queryAccessibleInterface(field)->relations(QAccessible::Label))
                    related |= other->object() == label;
                EXPECT_TRUE(related) << Where(label);
            }
            EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog->edAla)->text(QAccessible::Description),
                      dialog->lbMaxY->text());
        });
    }
}

}  // namespace
