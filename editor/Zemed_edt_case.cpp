// TTextForm: letter case of the selection.
#include "Zemed_edt.h"

#include "ZemMemo.h"
#include "ZemString.h"

namespace zem {

using TMarkedCase = std::string (*)(std::string_view, TForeignView, TCaseLetters);

void TTextForm::mnISOKSIClick() { ChangeSelectionCase(static_cast<TMarkedCase>(&UpperStr)); }
void TTextForm::mnPieneksiClick() { ChangeSelectionCase(static_cast<TMarkedCase>(&LowerStr)); }
void TTextForm::mnNormaaliksiClick() { ChangeSelectionCase(static_cast<TMarkedCase>(&SentenceStr)); }

// The result is not selected again: the caret stays after it. Only Windows-1252 letters change,
// so the foreign characters keep their places; a UTF-8 document holds no DOS letters, so there
// the table's DOS rows are left out (its quotes and signs stay what they are).
void TTextForm::ChangeSelectionCase(TMarkedCase convert) {
    if (Memo->SelLength() == 0) return;
    const TForeign foreign = Memo->SelForeign();
    const TCaseLetters letters = Memo->KeepsForeign() ? TCaseLetters::Windows1252 : TCaseLetters::All;
    Memo->ReplaceSelectionUndoable(convert(Memo->SelText(), foreign, letters), foreign);
    UpdateTitleAndStatus();
}

}  // namespace zem
