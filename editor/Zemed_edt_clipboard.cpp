// TTextForm: clipboard commands, hyperlink paste, the special-character prefix and font size.
#include "Zemed_edt.h"

#include "ZemApplication.h"
#include "ZemMemo.h"

namespace zem {

void TTextForm::mnLeikkaaClick() { Memo->CutToClipboard(); }
void TTextForm::mnKopioiClick() { Memo->CopyToClipboard(); }
void TTextForm::mnLiitaClick() { Memo->PasteFromClipboard(); }

void TTextForm::mnLiitahrefClick() {
    Memo->ReplaceSelection("<a href=\"" + platform::ClipboardText() + "\" ></a>");
    Memo->SetSelStart(Memo->SelStart() - 4);  // between ">" and "</a>", ready for the link text
    UpdateTitleAndStatus();
}

void TTextForm::mnErikoismerkkiClick() {
    if (!FSpecialPending) {
        FSpecialPending = true;
        return;
    }
    int key = Qt::Key_Q;
    MemoKeyDown(key, Qt::ControlModifier);
}

void TTextForm::MnSuurennaClick() {
    QFont f = Memo->font();
    const int size = f.pointSize();
    f.setPointSize(size + std::max(size / 10, 1));
    Memo->setFont(f);
}

void TTextForm::MnPienennaClick() {
    QFont f = Memo->font();
    const int size = f.pointSize();
    if (size < 5) return;
    f.setPointSize(size - std::max(size / 10, 1));
    Memo->setFont(f);
}

}  // namespace zem
