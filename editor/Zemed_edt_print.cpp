// TTextForm: the print command. The print settings dialog names the target and the limits; the
// page layout writes the rows to the plain-text output or to the printer's text channel.
#include "Zemed_edt.h"

#include "ZemCodec.h"
#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemPrintLayout.h"
#include "ZemPrintOutput.h"
#include "ZemPrinter.h"
#include "Zemed_prn.h"
#include "Zemed_prn_texts.h"

#include <QRadioButton>
#include <array>
#include <deque>
#include <stdexcept>

namespace zem {

namespace {

// How a foreign character goes to the page layout: one byte for its one column.
using TForeignAs = std::function<char(std::string_view sequence)>;

// The current document's lines as the memo reports them (screen lines while it wraps) into the
// layout, taken one at a time without a copy of the text; a line with foreign characters is
// copied with each as the byte `foreignAs` gives.
void LayOutMemo(TMemo& memo, TPageLayout& layout, const TForeignAs& foreignAs) {
    // With the text in one piece the lines are views into it: a line's offset finds its marks.
    const char* text = memo.HasForeign() ? memo.TextView().data() : nullptr;
    std::string copy;
    const auto take = [&](std::string_view line) {
        const std::size_t at = text ? std::size_t(line.data() - text) : 0;
        const TForeign marks = text ? memo.ForeignOf(at, at + line.size()) : TForeign();
        if (marks.empty()) return layout.Line(line);
        copy.clear();
        std::size_t from = 0;
        for (std::size_t m : marks) {
            const std::size_t n = ForeignLength(static_cast<unsigned char>(line[m]));
            copy.append(line.substr(from, m - from));
            copy += foreignAs(line.substr(m, n));
            from = m + n;
        }
        copy.append(line.substr(from));
        layout.Line(copy);
    };
    if (!memo.WordWrap()) memo.ForEachLine(memo.FileLineCount(), take);
    else memo.ForEachReportedLine(take);
    layout.Finish();
}

// A byte the text does not hold, to stand for its foreign characters on the way to the printer;
// 0 when every candidate is taken.
char FreePlaceholder(std::string_view text) {
    std::array<bool, 256> seen{};
    for (unsigned char b : text) seen[b] = true;
    for (unsigned char b : {0x81, 0x8D, 0x8F, 0x90, 0x9D, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x10, 0x11, 0x12})
        if (!seen[b]) return char(b);
    return 0;
}

}  // namespace

void TTextForm::MnTulostaClick() {
    TPrintDialogi* dialog = PrintDialogi;
    if (!dialog) return;
    platform::TPrinter& printer = platform::Printer();
    const TPrintVariant& rules = Variant.print;
    if (rules.documentTitle) printer.SetTitle(ExtractBaseName(CurrentTabCaption()));
    printer.SetFont(Memo->font());
    if (dialog->ShowModal() != QDialog::Accepted) {
        UpdateRulerPanel();
        return;
    }
    TPageLimits limits{dialog->Yla, dialog->Ala, dialog->Vasen, dialog->Oikea, dialog->Palstat};
    if (dialog->WinRadio->isChecked()) {
        if (!printer.Installed()) throw std::runtime_error(prn_texts::kNoPrinter);
        const bool proportional = dialog->IsProportional();
        if (proportional) dialog->Palstat = limits.Palstat = 0;  // a proportional font prints one column
        const auto channel = printer.BeginJob();
        const bool byFont = proportional && rules.printerRowsFollowFont;
        TPageLayout layout(limits, byFont ? TPrintMode::Proportional : TPrintMode::FixedPitch, *channel);
        // The printer draws foreign characters as themselves: each passes the layout as a free
        // byte that the channel turns back into it.
        TForeignAs foreignAs = [](std::string_view) { return '?'; };
        if (Memo->HasForeign()) {
            if (const char placeholder = FreePlaceholder(Memo->TextView())) {
                std::deque<QString> characters;
                Memo->ForEachMarkedLine(Memo->FileLineCount(), [&](std::string_view line, TForeignView marks) {
                    for (std::size_t m : marks) characters.push_back(platform::ForeignCharacter(line.substr(m)));
                });
                channel->SetForeign(placeholder, std::move(characters));
                foreignAs = [placeholder](std::string_view) { return placeholder; };
            }
        }
        LayOutMemo(*Memo, layout, foreignAs);
        channel->Close();
    } else {
        // With a printer installed, rows are measured on its surface as the printer would print them.
        std::function<std::size_t(std::string_view)> fits;
        if (rules.plainRowsCutToPage && printer.Installed())
            fits = [&printer](std::string_view row) { return printer.FittingLength(row); };
        const auto output = TPlainOutput::Open(dialog->Kohde, std::move(fits));
        TPageLayout layout(limits, TPrintMode::PlainText, *output);
        LayOutMemo(*Memo, layout, [](std::string_view) { return '?'; });  // plain text has no room for them
        output->Close();
    }
    UpdateRulerPanel();
}

}  // namespace zem
