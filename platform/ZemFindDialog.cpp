/*
 * Builds the find dialog and, with two more buttons and one more field, the replace dialog from
 * the same class. It does no searching: a click runs the OnFind or OnReplace callback, and the
 * window code then reads the texts and options from the dialog. Both replace buttons share
 * OnReplace and differ only in the flag stored just before the call. Closing merely hides the
 * dialog, so Execute can show it again with its earlier texts.
 */
#include "ZemFindDialog.h"

#include "ZemCodec.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zem::platform {
namespace {

// The dialogs' own texts (UTF-8).
constexpr const char* kFindCaption = "Etsi";
constexpr const char* kReplaceCaption = "Korvaa";
constexpr const char* kFindLabel = "&Etsittävä:";
constexpr const char* kReplaceLabel = "K&orvaava:";
constexpr const char* kMatchCase = "Sama &kirjainkoko";
constexpr const char* kFindNext = "Etsi &seuraava";
constexpr const char* kReplace = "&Korvaa";
constexpr const char* kReplaceAll = "Korvaa k&aikki";
constexpr const char* kClose = "Sulje";

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QVBoxLayout* into) {
    auto* b = new QPushButton(Utf8(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    // Buttons in a QDialog are auto-default unless told otherwise, and one with the focus would
    // then take Enter away from the find-next button.
    b->setAutoDefault(false);
    into->addWidget(b);
    return b;
}

}  // namespace

TFindDialog::TFindDialog(QWidget* parent, bool withReplace) : QDialog(parent) {
    setObjectName(QString::fromLatin1(withReplace ? "ReplaceDialog" : "FindDialog"));
    setWindowTitle(Utf8(withReplace ? kReplaceCaption : kFindCaption));
    setModal(false);

    auto* fields = new QGridLayout;
    auto addField = [this, fields](const char* name, const char* caption) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        auto* label = new QLabel(Utf8(caption), this);
        // With the buddy set, Alt and the letter after "&" in the label move the focus to this
        // edit.
        label->setBuddy(edit);
        const int row = fields->rowCount();
        fields->addWidget(label, row, 0);
        fields->addWidget(edit, row, 1);
        return edit;
    };
    FindEdit = addField("FindEdit", kFindLabel);
    // In the find dialog ReplaceEdit stays null, which is what HasReplace() and
    // MarkedReplaceText() test.
    if (withReplace) ReplaceEdit = addField("ReplaceEdit", kReplaceLabel);
    MatchCaseBox = new QCheckBox(Utf8(kMatchCase), this);
    MatchCaseBox->setObjectName(QStringLiteral("MatchCaseBox"));
    fields->addWidget(MatchCaseBox, fields->rowCount(), 0, 1, 2);
    // An empty last row takes the spare height, so the fields stay together at the top.
    fields->setRowStretch(fields->rowCount(), 1);

    auto* buttons = new QVBoxLayout;
    FindNextButton = Button(this, "FindNextButton", kFindNext, buttons);
    FindNextButton->setDefault(true);  // Enter finds the next match
    if (withReplace) {
        ReplaceButton = Button(this, "ReplaceButton", kReplace, buttons);
        ReplaceAllButton = Button(this, "ReplaceAllButton", kReplaceAll, buttons);
    }
    CloseButton = Button(this, "CloseButton", kClose, buttons);
    buttons->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    // The callback is looked up at the click, so it may be set after construction, replaced later
    // or left empty.
    connect(FindNextButton, &QPushButton::clicked, this, [this] {
        if (OnFind) OnFind();
    });
    // The flag must be set before the callback runs, because the handler asks ReplaceAll() which
    // button was pressed. The lambda is copied into both connections, so it may outlive the
    // constructor.
    auto replace = [this](bool all) {
        FReplaceAll = all;
        if (OnReplace) OnReplace();
    };
    if (withReplace) {
        connect(ReplaceButton, &QPushButton::clicked, this, [replace] { replace(false); });
        connect(ReplaceAllButton, &QPushButton::clicked, this, [replace] { replace(true); });
    }
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);  // Escape closes as well
}


namespace {
TMarkedText Marked(const QString& text) {
    TMarkedText out;
    // Stays 0 and is dropped: with a foreign list given, characters without a byte are kept
    // instead of replaced.
    int replaced = 0;
    AppendAsDocumentBytes(out.bytes, &out.foreign, text, replaced);
    return out;
}
}  // namespace

TMarkedText TFindDialog::MarkedFindText() const { return Marked(FindEdit->text()); }
TMarkedText TFindDialog::MarkedReplaceText() const { return ReplaceEdit ? Marked(ReplaceEdit->text()) : TMarkedText(); }

bool TFindDialog::MatchCase() const { return MatchCaseBox->isChecked(); }

// Serves the first opening and a repeated call alike: show() changes nothing on a visible dialog,
// while raise and activateWindow bring it to the front. With the old text selected, typing
// replaces it at once.
void TFindDialog::Execute() {
    show();
    raise();
    activateWindow();
    FindEdit->setFocus();
    FindEdit->selectAll();
}

// Closed, it hands the focus back to the main window: on an X server without a window manager
// nobody else would, and keys would go nowhere.
void TFindDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, such as minimising, and is no closing. A
    // hidden parent is left alone too, as when the main window itself goes away.
    if (!event->spontaneous() && parentWidget() && parentWidget()->isVisible()) parentWidget()->activateWindow();
}

}  // namespace zem::platform
