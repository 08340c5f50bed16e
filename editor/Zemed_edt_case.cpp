// TTextForm: letter case of the selection.
#include "Zemed_edt.h"

#include "ZemMemo.h"
#include "ZemString.h"

namespace zem {
namespace {

// The bytes of the DOS rows of the case table.
bool IsDosCaseByte(char c) {
    const std::string_view dos = LetterTable.substr(26 + 8, 8);
    const std::string_view dosLower = LetterTable.substr(LetterHalf + 26 + 8, 8);
    return dos.find(c) != std::string_view::npos || dosLower.find(c) != std::string_view::npos;
}

}  // namespace

using TMarkedCase = std::string (*)(std::string_view, TForeignView);

void TTextForm::mnISOKSIClick() { ChangeSelectionCase(static_cast<TMarkedCase>(&UpperStr)); }
void TTextForm::mnPieneksiClick() { ChangeSelectionCase(static_cast<TMarkedCase>(&LowerStr)); }
void TTextForm::mnNormaaliksiClick() { ChangeSelectionCase(static_cast<TMarkedCase>(&SentenceStr)); }

// The result is not selected again: the caret stays after it. Only Windows-1252 letters change,
// so the foreign characters keep their places.
void TTextForm::ChangeSelectionCase(std::string (*convert)(std::string_view text, TForeignView foreign)) {
    if (Memo->SelLength() == 0) return;
    const TForeign foreign = Memo->SelForeign();
    const std::string text = Memo->SelText();
    std::string result = convert(text, foreign);
    // The case table's DOS rows serve text in the DOS form; a UTF-8 document holds no DOS letters,
    // so its quotes and signs („ ” ‘ † ¤ € ™ š Ž …) stay what they are.
    if (Memo->KeepsForeign())
        for (std::size_t i = 0; i < result.size(); ++i)
            if (result[i] != text[i] && IsDosCaseByte(text[i])) result[i] = text[i];
    Memo->ReplaceSelectionUndoable(result, foreign);
    UpdateTitleAndStatus();
}

}  // namespace zem
