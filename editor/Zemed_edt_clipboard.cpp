// TTextForm: clipboard commands, hyperlink paste, the special-character prefix and font size.
#include "Zemed_edt.h"

#include "ZemApplication.h"
#include "ZemCodec.h"
#include "ZemMemo.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zem {

void TTextForm::mnLeikkaaClick() { Memo->CutToClipboard(); }
void TTextForm::mnKopioiClick() { Memo->CopyToClipboard(); }
void TTextForm::mnLiitaClick() { Memo->PasteFromClipboard(); }

void TTextForm::mnLiitahrefClick() {
    // An address may hold characters beyond Windows-1252 (a name of a place, say): kept in a
    // UTF-8 document, replaced elsewhere with a word to the user, as any other incoming text.
    const QString link = QStringLiteral("<a href=\"") + QGuiApplication::clipboard()->text() + QStringLiteral("\" ></a>");
    TMarkedText bytes;
    int replaced = 0;
    platform::AppendAsDocumentBytes(bytes.bytes, Memo->KeepsForeign() ? &bytes.foreign : nullptr, link, replaced);
    Memo->ReplaceSelection(bytes.bytes, bytes.foreign);
    if (replaced > 0) ForeignReplaced(replaced);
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
