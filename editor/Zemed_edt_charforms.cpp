// TTextForm: the character form of a document: detection after loading, the "&Merkistö" ticks,
// and the conversion of the whole text for editing and back.
#include "Zemed_edt.h"

#include "ZemFileText.h"
#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemString.h"
#include "ZemWin.h"
#include "Zemed_lib_convert.h"
#include "Zemed_edt_texts.h"

#include <QAction>

namespace zem {

void TTextForm::DetectCharForm(bool automatic) {
    // Only the first lines up to the tenth non-empty one are looked at: a big file is not copied.
    std::vector<std::string> head;
    if (FLoadPending) {
        head = HeadFileLines(FLoadedText, 10);
    } else {
        int nonEmpty = 0;
        for (int i = 0; i < Memo->LineCount() && nonEmpty < 10; ++i) {
            head.push_back(Memo->Line(i));
            if (!head.back().empty()) ++nonEmpty;
        }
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
    FinishLoading("");  // not converted: the file's bytes as they are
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
        if (toEditing && FLoadPending) {
            FinishLoading(UpperStr(form));  // a file just read: converted on its way into the memo
        } else {
            FinishLoading("");
            std::vector<std::string> lines = Memo->Lines();
            switch (chosen) {
            case CharForm::Rtf: ConvertRtfLines(lines, toEditing); break;
            case CharForm::Utf: ConvertUtfLines(lines, toEditing); break;
            case CharForm::Html: ConvertHtmlLines(lines, toEditing); break;
            default: ConvertDosLines(lines, toEditing); break;
            }
            Memo->TakeLines(lines);
            Memo->SetModified(true);
        }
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
