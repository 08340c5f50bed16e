// TTextForm: the character form of a document: detection after loading, the "&Merkistö" ticks,
// and the conversion of the whole text for editing and back.
#include "Zemed_edt.h"

#include "BigBlock.h"
#include "ZemFileText.h"
#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemString.h"
#include "ZemTxtCnv.h"
#include "ZemWin.h"
#include "Zemed_lib_convert.h"
#include "Zemed_edt_texts.h"
#include "uProgress.h"

#include <QAction>

#include <optional>

namespace zem {

void TTextForm::DetectCharForm(bool automatic) {
    // Only the first lines up to the tenth non-empty one are looked at: a big file is not copied.
    std::vector<std::string> head;
    int nonEmpty = 0;
    for (int i = 0; i < Memo->LineCount() && nonEmpty < 10; ++i) {
        head.push_back(Memo->Line(i));
        if (!head.back().empty()) ++nonEmpty;
    }
    // The earlier build recognises DOS and HTML only, and its questions show no sample line.
    const CharFormFinding found = DetectCharFormIn(head, !Variant.utf8Form);
    FFoundSample = Variant.recognitionSample ? found.sample : std::string();
    switch (found.form) {
    case CharForm::Dos: SwitchCharForm("DOS", automatic); break;
    case CharForm::Html: SwitchCharForm("HTML", automatic); break;
    case CharForm::Utf: SwitchCharForm("UTF", automatic); break;
    case CharForm::Rtf: ConvertText("RTF", true); break;
    case CharForm::None: break;
    }
    FFoundSample.clear();
}

QAction* TTextForm::CharFormItem(std::string_view upperForm) const {
    if (upperForm == "UTF") return MnUTFMerkit;
    if (upperForm == "HTML") return mnHTMLmerkit;
    return mnDosMerkit;
}

std::string TTextForm::CharFormQuestionCaption() const {
    return texts::kCaptionPrefix + ExtractBaseName(FFileName) + ExtractExt(FFileName);
}

void TTextForm::SwitchCharForm(std::string_view form, bool automatic) {
    const std::string upper = UpperStr(form);
    QAction* item = CharFormItem(upper);
    const std::string caption = CharFormQuestionCaption();
    if (item->isChecked()) {
        const int answer =
            YesNoCancelBox(caption, texts::kBackToFormText + upper + texts::kBackToFormEnd);
        if (answer == 1) ConvertText(upper, false);
        if (answer != 0) item->setChecked(false);
    } else if (automatic || OkCancelBox(caption, texts::kToEditingText + upper + texts::kToEditingMiddle +
                                                    upper + texts::kBackToFormEnd + FFoundSample)) {
        ConvertText(upper, true);
        for (QAction* other : {mnDosMerkit, mnHTMLmerkit, MnUTFMerkit}) other->setChecked(other == item);
    }
    UpdateTitleAndStatus();
}

void TTextForm::ConvertText(std::string_view form, bool toEditing) {
    const CharForm chosen = CharFormOfName(form);
    Memo->hide();  // not repainted line by line
    try {
        if (chosen == CharForm::Dos) {
            // One byte for one byte: converted where it lies, without a copy of the text.
            Memo->MapBytes((toEditing ? TByteMap(DosLetters, AnsiLetters) : TByteMap(AnsiLetters, DosLetters)).Table());
        } else {
            // Line by line into one new text; the memo's text is read in place. Reading the UTF-8
            // form marks its characters beyond Windows-1252; other forms keep the marked ones.
            const TMarkedLineConverter convert = MarkedLineConverter(chosen, toEditing);
            const int count = Memo->LineCount();
            // The frame of an RTF file of our own is no part of the text: a save writes it anew.
            std::optional<TLineRange> body;
            if (chosen == CharForm::Rtf && toEditing)
                body = OwnRtfBody(count, [this](int i) { return Memo->Line(i); });
            TByteBlock converted;
            converted.Reserve(std::size_t(Memo->Length()) + 64);
            ProgressGuard progress;
            progress.SetMax(count - 1);
            std::string line;
            TForeign foreign, lineForeign;
            int index = 0, kept = 0;
            Memo->ForEachMarkedLine(count, [&](std::string_view bytes, TForeignView marks) {
                const int i = index++;
                progress.SetPosition(i);
                if (body && (i < body->first || i == body->end)) return;
                if (kept++ > 0) converted.Append("\r\n");
                convert(bytes, marks, line, &lineForeign);
                AppendForeign(foreign, lineForeign, converted.size());
                converted.Append(line);
            });
            Memo->SetText(converted, std::move(foreign));
        }
        Memo->SetModified(true);
    } catch (const std::exception& e) {
        ErrorBox(e.what());
    }
    Memo->show();
    Memo->setFocus();
}

void TTextForm::mnDosMerkitClick() { SwitchCharForm("DOS", false); }
void TTextForm::mnHTMLmerkitClick() { SwitchCharForm("HTML", false); }
void TTextForm::MnUTFMerkitClick() { SwitchCharForm("UTF", false); }

}  // namespace zem
