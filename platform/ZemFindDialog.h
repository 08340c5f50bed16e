#pragma once
// The modeless find and replace dialogs: a find text, with replace also a replacement text, the
// match-case option and the find-next, replace and replace-all events. Enter finds the next
// match, Escape closes. The dialog belongs to the main window and stays above it.
#include "ZemForeign.h"

#include <QDialog>
#include <functional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace zem::platform {

class TFindDialog : public QDialog {
    Q_OBJECT
public:
    // withReplace: the replace dialog, else the find dialog.
    TFindDialog(QWidget* parent, bool withReplace);

    // The texts as document bytes, characters beyond Windows-1252 kept and marked; the replace
    // text is empty in the find dialog.
    TMarkedText MarkedFindText() const;
    TMarkedText MarkedReplaceText() const;
    bool MatchCase() const;
    bool HasReplace() const { return ReplaceEdit != nullptr; }
    // Which replace event came last: replace-all, or the single replace.
    bool ReplaceAll() const { return FReplaceAll; }

    // Shows the dialog beside the window (or brings it up again) with the find text selected.
    void Execute();

    std::function<void()> OnFind;     // find-next
    std::function<void()> OnReplace;  // replace and replace-all; see ReplaceAll()

    QLineEdit* FindEdit = nullptr;
    QLineEdit* ReplaceEdit = nullptr;
    QCheckBox* MatchCaseBox = nullptr;
    QPushButton* FindNextButton = nullptr;
    QPushButton* ReplaceButton = nullptr;
    QPushButton* ReplaceAllButton = nullptr;
    QPushButton* CloseButton = nullptr;

protected:
    void hideEvent(QHideEvent* event) override;

private:
    bool FReplaceAll = false;
};

}  // namespace zem::platform
