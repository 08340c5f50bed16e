// TTextForm as a screen reader meets it: the text area carries its document's name (the tab's),
// so that a tab switch is announced by that name, and the status line's figures are given in
// words as its description (its own text abbreviates them).
#include "Zemed_edt.h"

#include "ZemCodec.h"
#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemStrNum.h"
#include "ZemTabs.h"
#include "Zemed_edt_texts.h"

#include <QAction>
#include <QLabel>

namespace zem {

void TTextForm::UpdateAccessibleNames() {
    const QString document = Kielekkeet->tabText(Kielekkeet->currentIndex());
    if (Memo->accessibleName() != document) Memo->setAccessibleName(document);

    std::vector<std::string> parts{Memo->Modified() ? texts::kStatusModified : texts::kStatusUnmodified};
    if (mnDosMerkit->isChecked()) parts.emplace_back(texts::kStatusDos);
    else if (mnHTMLmerkit->isChecked()) parts.emplace_back(texts::kStatusHtml);
    else if (MnUTFMerkit->isChecked()) parts.emplace_back(texts::kStatusUtf);
    const int y = Memo->SelEndLine(), lines = Memo->LineCount(), page = PageLength();
    if (Variant.statusPageNumbers) {
        parts.push_back(texts::kStatusColumn + IntToText(Memo->SelEndColumn()));
        parts.push_back(texts::kStatusPageLine + IntToText(y % page + 1));
        parts.push_back(texts::kStatusPage + IntToText(y / page + 1));
        parts.push_back(texts::kStatusPages + IntToText((lines - 1) / page + 1));
        parts.push_back(texts::kStatusLine + IntToText(y + 1));
    }
    parts.push_back(texts::kStatusLines + IntToText(lines));
    parts.push_back(texts::kStatusPosition + IntToText(Memo->SelStart()));
    parts.push_back(texts::kStatusLength + IntToText(Memo->Length()));
    const std::string dir = ExtractDir(FFileName);
    if (!FNotice.empty()) parts.push_back(FNotice);
    else if (dir != ExtractDir("")) parts.push_back(texts::kStatusFolder + dir);
    std::string described;
    for (const std::string& part : parts) described += (described.empty() ? "" : ", ") + part;

    const QString name = platform::Utf8(texts::kStatusName), description = platform::Utf8(described);
    if (Status->accessibleName() != name) Status->setAccessibleName(name);
    if (Status->accessibleDescription() != description) Status->setAccessibleDescription(description);
}

}  // namespace zem
