// TTextForm: the settings file (view settings, placement, recent files, backup interval) and the
// commands of the settings menu that change the view.
#include "Zemed_edt.h"

#include "ZemApplication.h"
#include "ZemCodec.h"
#include "ZemFileText.h"
#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemPrompts.h"
#include "ZemStrNum.h"
#include "ZemWin.h"
#include "ZemSpelling_texts.h"
#include "Zemed_edt_texts.h"

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QMenu>

#include <algorithm>

namespace zem {

using platform::ToUtf8;
using platform::Utf8;

namespace {

QColor ToQColor(int color) {
    int r, g, b;
    ColorToRgb(color, r, g, b);
    return QColor(r, g, b);
}

int FromQColor(const QColor& c) { return ColorFromRgb(c.red(), c.green(), c.blue()); }

int PointSize(const QFont& font) {
    return font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
}

}  // namespace

void TTextForm::LoadSettings() {
    const std::string caption = Caption();
    SetCaption(texts::kEditorTitle);
    const bool placed = LoadPlacement();

    TIniFile ini;
    ini.Init("");
    std::string value;
    ini.ReadString(texts::kSettingsSection, "Font", "", value);
    std::string name;
    int size = 0;
    FontFromKey(value, name, size);
    QFont font = Memo->font();
    if (!name.empty()) font.setFamily(Utf8(name));
    // Size 0 means the font system's default size.
    font.setPointSize(size > 0 ? size : QApplication::font().pointSize());
    Memo->setFont(font);

    ini.ReadString(texts::kSettingsSection, "FgColor", "0", value);
    const int text = ColorFromKey(value);
    ini.ReadString(texts::kSettingsSection, "BgColor", "FFFFFF", value);
    ApplyColors(text, ColorFromKey(value));

    int number = 0;
    ini.ReadInteger(texts::kSettingsSection, "Tabs", 0, number);
    MnSarkainasteikko->setChecked(number == 1);
    ini.ReadInteger(texts::kSettingsSection, "Wrap", 0, number);
    MnTekstinkierratys->setChecked(number != 1);
    MnTekstinkierratysClick();
    ini.ReadInteger(texts::kSettingsSection, platform::spelling_texts::kSettingsKey, 0, number);
    MnOikoluku->setChecked(number == 1);
    ApplySpelling();
    // The Finnish options, off unless stored as 1; hyphenation only where it can be had.
    if (HasFinnishOptions()) {
        ini.ReadInteger(texts::kSettingsSection, texts::kHyphenationKey, 0, number);
        MnTavutus->setChecked(number == 1 && MnTavutus->isEnabled());
        ini.ReadInteger(texts::kSettingsSection, texts::kFinnishOrderKey, 0, number);
        MnSuomalainenJarjestys->setChecked(number == 1);
        ini.ReadInteger(texts::kSettingsSection, texts::kFinnishFoldKey, 0, number);
        MnAakkosetSamaksi->setChecked(number == 1);
    }
    ini.Done();
    if (!placed) PlaceForFont();
    SetCaption(caption);
}

// Without a stored placement the window opens at about 80 columns by 30 rows of the editor's
// font, centred and within the screen (the design size was a narrow strip).
void TTextForm::PlaceForFont() {
    const QFontMetrics metrics(Memo->font());
    const QSize screen = platform::ScreenSize();
    // The extra pixels are the frame and scroll bar, and the menu, tab, ruler and status rows.
    const int w = std::min(metrics.horizontalAdvance(QLatin1Char('x')) * 80 + 60, screen.width() - 40);
    const int h = std::min(metrics.lineSpacing() * 30 + 140, screen.height() - 80);
    resize(w, h);
    move((screen.width() - w) / 2, (screen.height() - h) / 2);
}

void TTextForm::ReadStartupSettings() {
    TIniFile ini;
    ini.Init("");
    std::string name;
    for (int key = 9; key >= 0; --key)
        if (ini.ReadString(texts::kRecentSection, IntToText(key), "", name)) AddRecent(name);
    ini.ReadInteger(texts::kSettingsSection, "VarakopioMinuutit", 1, BackupMinutes);
    ini.Done();
}

void TTextForm::WriteRecentFiles() {
    TIniFile ini;
    ini.Init("");
    const QList<QAction*> items = MnAvaauudelleen->actions();
    for (int i = 0; i < 10 && i < items.size(); ++i)
        ini.WriteString(texts::kRecentSection, IntToText(i), ToUtf8(items[i]->data().toString()));
    if (!ini.Done()) ErrorBox(ini.SaveError);
}

void TTextForm::MnTallennaasetuksetClick() {
    const std::string caption = Caption();
    SetCaption(texts::kEditorTitle);
    SavePlacement();

    TIniFile ini;
    ini.Init("");
    const QFont font = Memo->font();
    ini.WriteString(texts::kSettingsSection, "Font", FontToKey(ToUtf8(font.family()), PointSize(font)));
    ini.WriteString(texts::kSettingsSection, "FgColor", ColorToKey(FromQColor(Memo->FontColor())));
    ini.WriteString(texts::kSettingsSection, "BgColor", ColorToKey(FromQColor(Memo->BackgroundColor())));
    ini.WriteInteger(texts::kSettingsSection, "Tabs", MnSarkainasteikko->isChecked() ? 1 : 0);
    ini.WriteInteger(texts::kSettingsSection, "Wrap", MnTekstinkierratys->isChecked() ? 1 : 0);
    if (SpellingOffered()) ini.WriteInteger(texts::kSettingsSection, platform::spelling_texts::kSettingsKey, MnOikoluku->isChecked() ? 1 : 0);
    if (HasFinnishOptions()) {
        if (MnTavutus->isEnabled())  // a machine without hyphenation leaves the stored choice alone
            ini.WriteInteger(texts::kSettingsSection, texts::kHyphenationKey, MnTavutus->isChecked() ? 1 : 0);
        ini.WriteInteger(texts::kSettingsSection, texts::kFinnishOrderKey, MnSuomalainenJarjestys->isChecked() ? 1 : 0);
        ini.WriteInteger(texts::kSettingsSection, texts::kFinnishFoldKey, MnAakkosetSamaksi->isChecked() ? 1 : 0);
    }
    if (!ini.Done()) ErrorBox(ini.SaveError);
    SetCaption(caption);
}

void TTextForm::AsetuksetMnClick() { MnTekstinkierratys->setChecked(Memo->WordWrap()); }

void TTextForm::MnTekstinkierratysClick() {
    const int selStart = Memo->SelStart();
    MnTekstinkierratys->setChecked(!MnTekstinkierratys->isChecked());
    Memo->SetWordWrap(MnTekstinkierratys->isChecked());
    // The earlier build's control starts over at the top of the text.
    Memo->SetSelStart(Variant.wrapKeepsCaret ? selStart : 0);
    Memo->SetSelLength(0);
}

void TTextForm::MnSarkainasteikkoClick() {
    MnSarkainasteikko->setChecked(!MnSarkainasteikko->isChecked());
    UpdateRulerPanel();
}

// The earlier build has none of them: its settings file gets no keys of theirs.
bool TTextForm::HasFinnishOptions() const { return !Variant.menu.missing.count("MnTavutus"); }

void TTextForm::MnTavutusClick() { MnTavutus->setChecked(!MnTavutus->isChecked()); }
void TTextForm::MnSuomalainenJarjestysClick() { MnSuomalainenJarjestys->setChecked(!MnSuomalainenJarjestys->isChecked()); }
void TTextForm::MnAakkosetSamaksiClick() { MnAakkosetSamaksi->setChecked(!MnAakkosetSamaksi->isChecked()); }

void TTextForm::MnFonttiClick() {
    // The dialog opens on the font really shown: a named font that is only substituted (such as
    // "Courier New") is not in its list and would make it start on another font.
    const QFont named = Memo->font();
    const QFontInfo used(named);
    QFont chosen(used.family(), used.pointSize(), used.weight(), used.italic());
    chosen.setUnderline(named.underline());
    chosen.setStrikeOut(named.strikeOut());
    QColor color = Memo->FontColor();
    if (!platform::Prompts().ChooseFont(chosen, color)) return;
    // The name the user gave stays until another family is picked; so OK without changes
    // leaves the font as it was.
    QFont font = named;
    if (chosen.family() != used.family()) font.setFamily(chosen.family());
    font.setPointSize(chosen.pointSize());
    font.setWeight(chosen.weight());
    font.setItalic(chosen.italic());
    font.setUnderline(chosen.underline());
    font.setStrikeOut(chosen.strikeOut());
    font.setStyleName(QString());
    Memo->setFont(font);
    Memo->SetFontColor(color);
    if (MnSarkainasteikko->isChecked()) UpdateRulerPanel();
}

void TTextForm::ApplyColors(int text, int background) {
    Memo->SetFontColor(ToQColor(text));
    Memo->SetBackgroundColor(ToQColor(background));
}

void TTextForm::mnTekstinvariClick() {
    QColor color = Memo->FontColor();
    if (platform::Prompts().ChooseColor(color, texts::kTextColorCaption)) Memo->SetFontColor(color);
}

void TTextForm::mnTaustanvariClick() {
    QColor color = Memo->BackgroundColor();
    if (platform::Prompts().ChooseColor(color, texts::kBackgroundColorCaption)) Memo->SetBackgroundColor(color);
}

void TTextForm::mnKaannaClick() {
    ApplyColors(FromQColor(Memo->BackgroundColor()), FromQColor(Memo->FontColor()));
}

void TTextForm::mnPaperiClick() { ApplyColors(ColorFromRgb(0, 0, 0), ColorFromRgb(255, 255, 255)); }

void TTextForm::mnNegatiiviClick() { ApplyColors(ColorFromRgb(255, 255, 128), ColorFromRgb(0, 0, 0)); }

}  // namespace zem
