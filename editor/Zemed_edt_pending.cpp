// TTextForm commands whose features are not built yet: each does nothing for now.
#include "Zemed_edt.h"

namespace zem {

void TTextForm::MnTilastoClick() {}
void TTextForm::mnEtsiClick() {}
void TTextForm::mnEtsiuudelleenClick() {}
void TTextForm::mnKorvaaClick() {}
void TTextForm::FindDialogFind() {}
void TTextForm::ReplaceDialogFind() {}
void TTextForm::ReplaceDialogReplace() {}
void TTextForm::mnRivitaClick() {}
void TTextForm::mnYhdistaClick() {}
void TTextForm::mnAakkostaClick() {}
void TTextForm::mnTransponoiClick() {}
void TTextForm::mnKaannaRivitClick() {}
void TTextForm::mnISOKSIClick() {}
void TTextForm::mnPieneksiClick() {}
void TTextForm::mnNormaaliksiClick() {}

}  // namespace zem
