#pragma once
// The main window's own texts, exactly as the user sees them (UTF-8).
namespace zem::texts {

inline constexpr const char* kEditorTitle = "Zem-Editori";
inline constexpr const char* kNewDocument = "~uusi.txt";
inline constexpr const char* kDesignCaption = "TextForm";
inline constexpr const char* kFileFilter =
    "Tekstitiedostot|*.txt|RTF-tiedostot|*.rtf|Hypertekstitiedostot|*.htm;*.html;*.php;*.css|"
    "<kaikki tiedostot>|*";

inline constexpr const char* kTabsHint = "Avoinna olevat tiedostot.";
inline constexpr const char* kRulerHint = "Sarkainten paikat ja rivin leveys tasalevyisellä fontilla.";

inline constexpr const char* kCloseCaption = "Tiedosto suljetaan";
inline constexpr const char* kCloseText = "Hylätään muokkaukset";

inline constexpr const char* kAboutText1 = "Zem-Editori\n\nTekstitiedostojen muokkaukseen.\n1024 mrk/rivi\n\nVersio ";
inline constexpr const char* kAboutGap = "         ";
inline constexpr const char* kContactLine = "Zem Editor -kehitysryhmä";
inline constexpr const char* kContactWeb = "zem-editori.example";

}  // namespace zem::texts
