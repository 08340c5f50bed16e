// TTextForm: the print command. The print settings dialog names the target and the limits; the
// page layout writes the rows to the plain-text output or to the printer's text channel.
#include "Zemed_edt.h"

#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemPrintLayout.h"
#include "ZemPrintOutput.h"
#include "ZemPrinter.h"
#include "Zemed_prn.h"
#include "Zemed_prn_texts.h"

#include <QRadioButton>
#include <stdexcept>

namespace zem {

namespace {

// The current document's lines as the memo reports them (screen lines while it wraps) into the
// layout; unwrapped, they are taken one at a time without a copy of the text.
void LayOutMemo(TMemo& memo, TPageLayout& layout) {
    const int count = memo.FileLineCount();
    if (!memo.WordWrap()) {
        memo.ForEachLine(count, [&](std::string_view line) { layout.Line(line); });
    } else {
        std::vector<std::string> lines = memo.ReportedLines();
        if (count < memo.LineCount() && !lines.empty() && lines.back().empty()) lines.pop_back();
        for (const std::string& line : lines) layout.Line(line);
    }
    layout.Finish();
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
        LayOutMemo(*Memo, layout);
        channel->Close();
    } else {
        // With a printer installed, rows are measured on its surface as the printer would print them.
        std::function<std::size_t(std::string_view)> fits;
        if (rules.plainRowsCutToPage && printer.Installed())
            fits = [&printer](std::string_view row) { return printer.FittingLength(row); };
        const auto output = TPlainOutput::Open(dialog->Kohde, std::move(fits));
        TPageLayout layout(limits, TPrintMode::PlainText, *output);
        LayOutMemo(*Memo, layout);
        output->Close();
    }
    UpdateRulerPanel();
}

}  // namespace zem
