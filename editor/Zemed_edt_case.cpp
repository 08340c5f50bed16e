// TTextForm: letter case of the selection.
#include "Zemed_edt.h"

#include "ZemMemo.h"
#include "ZemString.h"

namespace zem {

void TTextForm::mnISOKSIClick() { ChangeSelectionCase(&UpperStr); }
void TTextForm::mnPieneksiClick() { ChangeSelectionCase(&LowerStr); }
void TTextForm::mnNormaaliksiClick() { ChangeSelectionCase(&SentenceStr); }

// The result is not selected again: the caret stays after it.
void TTextForm::ChangeSelectionCase(std::string (*convert)(std::string_view text)) {
    if (Memo->SelLength() == 0) return;
    Memo->ReplaceSelectionUndoable(convert(Memo->SelText()));
    UpdateTitleAndStatus();
}

}  // namespace zem
