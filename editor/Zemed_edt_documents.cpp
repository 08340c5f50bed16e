// TTextForm: the open documents, one per tab, and switching between them.
#include "Zemed_edt.h"

#include "ZemCodec.h"
#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemStrNum.h"
#include "ZemString.h"
#include "ZemTabs.h"
#include "ZemWin.h"
#include "Zemed_edt_texts.h"

#include <QAction>

namespace zem {

namespace {
constexpr char kEnd = '\a';  // ends every field of a document state record
}  // namespace

void TTextForm::NewDocument() {
    Kielekkeet->addTab(platform::Utf8(texts::kNewDocument));
    SaveDocumentState();
    Kielekkeet->SelectTab(Kielekkeet->count() - 1);
    RestoreDocumentState();
    FFileName.clear();
    FFileTime.clear();
    SetCaption(texts::kEditorTitle);

    auto* memo = new TMemo(Panel);
    memo->setObjectName(QStringLiteral("Memo"));
    memo->CloneSettingsFrom(*Memo);
    memo->setGeometry(Panel->rect());
    WireMemo(memo);
    memo->show();
    FDocuments.push_back({platform::ToUtf8(Kielekkeet->tabText(Kielekkeet->currentIndex())), memo});
    Memo = memo;
    Memo->SetModified(false);
    mnDosMerkit->setChecked(false);
    mnHTMLmerkit->setChecked(false);
    MnUTFMerkit->setChecked(false);
    if (FClosedMemo) {  // the last closed document's memo has now been cloned
        FClosedMemo->hide();
        FClosedMemo->deleteLater();
        FClosedMemo = nullptr;
    }
    UpdateAccessibleNames();
    if (isVisible()) Memo->setFocus();
    UpdateTitleAndStatus();
}

void TTextForm::SaveDocumentState() {
    const int i = Kielekkeet->currentIndex();
    if (i < 0 || i >= int(FDocuments.size())) return;
    Memo->hide();
    std::string r = FFileName + kEnd + FFileTime + kEnd + IntToText(Memo->SelStart()) + kEnd +
                    IntToText(Memo->SelLength()) + kEnd;
    if (Memo->Modified()) r += std::string("*") + kEnd;
    if (mnDosMerkit->isChecked()) r += std::string("DOS") + kEnd;
    if (mnHTMLmerkit->isChecked()) r += std::string("HTML") + kEnd;
    if (MnUTFMerkit->isChecked()) r += std::string("UTF") + kEnd;
    FDocuments[std::size_t(i)].record = r;
}

void TTextForm::RestoreDocumentState() {
    const int i = Kielekkeet->currentIndex();
    if (i >= 0 && i < int(FDocuments.size())) {
        ShowDocument(i);
        const std::string& r = FDocuments[std::size_t(i)].record;
        FFileName = FieldStr(r, kEnd, 1);
        FFileTime = FieldStr(r, kEnd, 2);
        Memo->SetSelStart(TextToInt(FieldStr(r, kEnd, 3)));
        Memo->SetSelLength(TextToInt(FieldStr(r, kEnd, 4)));
        auto has = [&r](const char* flag) { return r.find(kEnd + std::string(flag) + kEnd) != std::string::npos; };
        Memo->SetModified(has("*"));
        mnDosMerkit->setChecked(has("DOS"));
        mnHTMLmerkit->setChecked(has("HTML"));
        MnUTFMerkit->setChecked(has("UTF"));
    }
    FormActivate();
    UpdateTitleAndStatus();
}

void TTextForm::ShowDocument(int index) {
    Memo->hide();
    Memo = FDocuments[std::size_t(index)].memo;
    Memo->setGeometry(Panel->rect());
    UpdateAccessibleNames();  // before the focus moves, so that a screen reader names the new tab
    Memo->show();
    Memo->setFocus();
}

bool TTextForm::CloseDocument() {
    if (Memo->Modified() && !OkCancelBox(texts::kCloseCaption, texts::kCloseText)) return false;
    const int i = Kielekkeet->currentIndex();
    TMemo* closed = FDocuments[std::size_t(i)].memo;
    FDocuments.erase(FDocuments.begin() + i);
    Kielekkeet->RemoveTab(i);
    if (Kielekkeet->count() > 0) Kielekkeet->SelectTab(std::max(i - 1, 0));
    RestoreDocumentState();
    // The close may have started inside the closed memo's own key handling: release it later.
    // The last document's memo stays until the next document has been cloned from it.
    if (FDocuments.empty()) FClosedMemo = closed;
    else closed->deleteLater();
    return true;
}

int TTextForm::DocumentOfFile(const std::string& name) const {
    const int current = Kielekkeet->currentIndex();
    for (int i = 0; i < int(FDocuments.size()); ++i) {
        // Only the current document may still lack its record: every other one was left.
        const std::string file = i == current ? FFileName : FieldStr(FDocuments[std::size_t(i)].record, kEnd, 1);
        if (!file.empty() && SameFile(file, name)) return i;
    }
    return -1;
}

void TTextForm::SelectDocument(int index) {
    if (index == Kielekkeet->currentIndex()) return;
    SaveDocumentState();
    Kielekkeet->SelectTab(index);
    RestoreDocumentState();
}

void TTextForm::KielekkeetChanging(bool& allowChange) {
    SaveDocumentState();
    allowChange = true;
}

void TTextForm::KielekkeetChange() { RestoreDocumentState(); }

void TTextForm::MnUusiClick() { NewDocument(); }

void TTextForm::SuljeMnClick() {
    if (CloseDocument() && FDocuments.empty()) NewDocument();
}

}  // namespace zem
