#pragma once
// The print settings dialog's and the print job's own texts, exactly as the user sees them (UTF-8).
namespace zem::prn_texts {

inline constexpr const char* kCaption = "Tulosta";
inline constexpr const char* kOK = "OK";
inline constexpr const char* kPeru = "Peru";
inline constexpr const char* kKohde = "Tulostuskohde";
inline constexpr const char* kAscii = "ASCII suoraan laitteelle";
inline constexpr const char* kWinDesign = "Tulostin on XXX";
inline constexpr const char* kSetup = "Kirjoitinasetukset";
inline constexpr const char* kSivu = "Sivu";
inline constexpr const char* kRajat = "Tulostusrajat:";
inline constexpr const char* kRajatEarlier = "Tulostusrajat";
inline constexpr const char* kMrk = "mrk";
inline constexpr const char* kMrkProportional = "mrk (suht. fontti, oikea raja ei käytössä)";
inline constexpr const char* kMrkProportionalEarlier = "mrk (suht. fontti, oik. raja ei tiedossa)";
inline constexpr const char* kMax = "max ";
inline constexpr const char* kMrkSuffix = " mrk";
inline constexpr const char* kMmSuffix = " mm";
inline constexpr const char* kAuto = "mukautuva";
inline constexpr const char* kAutoHint = "Tulostusrajat mukautuvat tulostimen,paperin ja fontin mukaan";
inline constexpr const char* kFonttikoko = "Fonttikoko";
inline constexpr const char* kPalstat = "Palstat";
inline constexpr const char* kBadValue = "Virheellinen arvo!";
// Names a screen reader gives the controls that show no text of their own.
inline constexpr const char* kReaderYla = "Tyhjät rivit sivun alussa";
inline constexpr const char* kReaderAla = "Rivejä sivulla";
inline constexpr const char* kReaderVasen = "Vasen reunus";
inline constexpr const char* kReaderOikea = "Oikea raja";
inline constexpr const char* kReaderDevice = "Laite tai tiedosto";
inline constexpr const char* kReaderPrinter = "Tulostin";
inline constexpr const char* kReaderPrinterIs = "Tulostin: ";  // + the printer's name
inline constexpr const char* kDevices[] = {"PRN", "LPT1", "LPT2", "LPT3"};
inline constexpr const char* kFileItem = "tiedosto.prn";  // in the user's home folder

// Settings, section "Print".
inline constexpr const char* kSection = "Print";
inline constexpr const char* kFontSize = "FontSize";
inline constexpr const char* kAutoMargin = "AutoMargin";
inline constexpr const char* kMethod = "Method";
inline constexpr const char* kAsciiDevice = "ASCIIDevice";
inline constexpr const char* kGdiDevice = "GDIDevice";
inline constexpr const char* kMargins = "Margins-";
inline constexpr const char* kMarginsAfter = "Margins";       // the earlier build: target + "Margins"
inline constexpr const char* kGdiTarget = "GDI";              // the earlier build's one printer target
inline constexpr const char* kAsciiMargins = "ASCIIMargins";  // the earlier build's shared limits
inline constexpr const char* kDefaultMargins = "0,80,0,72";

// The print job's plain-text output.
inline constexpr const char* kNoPrinter = "Tulostinta ei ole asennettu.";
inline constexpr const char* kDeviceMissing = "Laitetta ei ole: ";  // + device, " (", path, ")"
inline constexpr const char* kCannotOpen = "Tulostuskohdetta ei voi avata: ";  // + name, ": ", reason
inline constexpr const char* kWriteFailed = "Tulostus keskeytyi, kirjoitus ei onnistunut: ";  // + name, ": ", reason
inline constexpr const char* kNoSpooler = "Tulostusjonoon ei voi lähettää: ohjelmaa lp ei löydy.";
inline constexpr const char* kSpoolerFailed = "Tulostusjono ei ottanut tulostetta vastaan: ";  // + lp's message
inline constexpr const char* kSpoolerExit = "lp päättyi virhekoodiin ";  // + its exit status, when it said nothing
inline constexpr const char* kSpoolerKilled = "lp keskeytyi";

}  // namespace zem::prn_texts
