// TTextForm commands whose features are not built yet: each does nothing for now.
#include "Zemed_edt.h"

namespace zem {

void TTextForm::MnAvaaClick() {}
void TTextForm::MnTallennaClick() {}
void TTextForm::MnTallennanimellaClick() {}
void TTextForm::OpenFile(const std::string&) {}
void TTextForm::ReloadFile() {}
void TTextForm::SaveFile(const std::string&) {}
bool TTextForm::IsRtfName(std::string_view) { return false; }
void TTextForm::AddRecent(const std::string&) {}
void TTextForm::RecentClick(QAction*) {}

void TTextForm::DetectCharForm(bool) {}
void TTextForm::SwitchCharForm(std::string_view, bool) {}
void TTextForm::ConvertText(std::string_view, bool) {}
void TTextForm::mnHTMLmerkitClick() {}
void TTextForm::mnDosMerkitClick() {}
void TTextForm::MnUTFMerkitClick() {}

void TTextForm::LoadSettings() {}
void TTextForm::ReadStartupSettings() {}
void TTextForm::WriteRecentFiles() {}
void TTextForm::AsetuksetMnClick() {}
void TTextForm::MnTekstinkierratysClick() {}
void TTextForm::MnSarkainasteikkoClick() {}
void TTextForm::mnTekstinvariClick() {}
void TTextForm::mnTaustanvariClick() {}
void TTextForm::mnKaannaClick() {}
void TTextForm::mnPaperiClick() {}
void TTextForm::mnNegatiiviClick() {}
void TTextForm::MnFonttiClick() {}
void TTextForm::MnTallennaasetuksetClick() {}

void TTextForm::MinuuttiajastinTimer() {}
void TTextForm::CheckFileOnActivate() {}

void TTextForm::MnTulostaClick() {}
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
