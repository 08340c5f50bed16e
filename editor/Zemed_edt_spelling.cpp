// TTextForm: spelling as the user types, and the key to the next unknown word.
#include "Zemed_edt.h"

#include "ZemCodec.h"
#include "ZemMemo.h"
#include "ZemMemoSpelling.h"
#include "ZemSpelling_texts.h"
#include "ZemVoikko.h"
#include "ZemWin.h"

#include <QAction>

namespace zem {

bool TTextForm::SpellingOffered() const { return !Variant.menu.missing.count("MnOikoluku"); }

void TTextForm::ApplySpelling() {
    if (!SpellingOffered()) return;  // the earlier build never opens the speller
    const TSpeller& speller = TSpeller::Shared();
    if (!speller.Ready()) {
        for (QAction* a : {MnOikoluku, MnSeuraavavirhe}) {
            a->setEnabled(false);
            a->setStatusTip(platform::Utf8(speller.Problem()));
            a->setToolTip(platform::Utf8(speller.Problem()));
        }
        MnOikoluku->setChecked(false);
    }
    const bool on = MnOikoluku->isChecked();
    for (const TDocumentEntry& document : FDocuments) document.memo->SetSpellChecking(on);
    Memo->SetSpellChecking(on);  // the window's first memo before it holds a document
}

void TTextForm::MnOikolukuClick() {
    MnOikoluku->setChecked(!MnOikoluku->isChecked());
    ApplySpelling();
}

// Asking for the next unknown word turns spelling on.
void TTextForm::MnSeuraavavirheClick() {
    if (!MnOikoluku->isChecked()) MnOikolukuClick();
    platform::TMemoSpelling* spelling = Memo->Spelling();
    if (!spelling) return;
    if (spelling->SelectNextUnknown()) {
        UpdateTitleAndStatus();
        return;
    }
    InfoBox("", platform::spelling_texts::kNoErrors);
}

}  // namespace zem
