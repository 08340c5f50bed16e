// TTextForm: the backup of unsaved text and the check, on activation, that the current
// document's file was neither removed nor changed by another program.
#include "Zemed_edt.h"

#include "SafeFile.h"
#include "ZemFileText.h"
#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemRunRecord.h"
#include "ZemStateFolder.h"
#include "ZemWin.h"
#include "Zemed_edt_texts.h"

#include <QAction>
#include <QTimer>

#include <ctime>
#include <stdexcept>
#include <fstream>
#include <iterator>

namespace zem {

void TTextForm::MinuuttiajastinTimer() {
    if (BackupTickDue(BackupTicks, BackupMinutes, Memo->Modified(), Minuuttiajastin->interval())) {
        WriteBackup();
        BackupTicks = 0;
    }
}

// A backup that cannot be written raises its error, which the standard error report shows.
void TTextForm::WriteBackup() {
    std::string error;
    SafeWriteOptions options;
    options.privateNewFile = true;  // the temporary folder is shared with other users
    options.refuseLinksAndForeign = true;
    // Streamed line by line like a save: a big document is not copied at every backup.
    const bool written = SafeWriteWith(BackupFilePath(), [this](const SafeWriteSink& put) {
        Memo->ForEachLine(Memo->FileLineCount(), [&](std::string_view line) {
            put(line);
            put("\r\n");
        });
    }, error, options);
    if (!written) throw std::runtime_error(error);
}

namespace {

// "15.12.2026 klo 19.56", local time.
std::string FinnishTime(long long ns) {
    const time_t seconds = static_cast<time_t>(ns / 1'000'000'000LL);
    tm local {};
    localtime_r(&seconds, &local);
    char text[64];
    strftime(text, sizeof text, "%-d.%-m.%Y klo %H.%M", &local);
    return text;
}

}  // namespace

void TTextForm::OfferBackupRecovery() {
    const std::string folder = BackupFolder();
    RecordRunStart(folder);  // without a record this run is just not looked after
    for (TLeftBackup& left : FindLeftBackups(folder)) {
        const bool open = OkCancelBox(texts::kRecoveryCaption, texts::kRecoveryText + left.backup +
                                                                    texts::kRecoveryTime + FinnishTime(left.writtenNs) +
                                                                    texts::kRecoveryEnd);
        left.Forget();  // answered: never asked again, and the file stays where it is
        if (!open) continue;
        std::ifstream in(left.backup, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A document without a name, so nothing is overwritten unless the user saves it somewhere;
        // the untouched empty tab of the start is used for it.
        const bool untouched = FDocuments.size() == 1 && FFileName.empty() && !Memo->Modified() &&
                               Memo->Length() == 0;
        if (!untouched) NewDocument();
        Memo->SetText(text);
        Memo->SetModified(true);
        UpdateTitleAndStatus();
    }
}

void TTextForm::CheckFileOnActivate() {
    if (!Variant.changeWatch) return;
    const bool exists = !FFileName.empty() && FileFound(FFileName);
    const std::string stamp = exists ? FileStamp(FFileName) : std::string();
    switch (WatchFile(FFileName, exists, FFileTime, stamp)) {
    case FileWatch::Nothing:
        return;
    case FileWatch::Missing:
        WarningBox(texts::kMissingCaption, texts::kMissingText + FFileName + texts::kMissingEnd);
        return;
    case FileWatch::Changed:
        break;
    }
    if (!OkCancelBox(texts::kChangedCaption, texts::kChangedText + FFileName + texts::kChangedEnd)) return;
    if (Memo->Modified() && !OkCancelBox(texts::kDiscardCaption, texts::kDiscardText)) return;
    if (!LoadCurrentFile()) return;
    mnDosMerkit->setChecked(false);
    mnHTMLmerkit->setChecked(false);
    MnUTFMerkit->setChecked(false);
    DetectCharForm(true);
    UpdateTitleAndStatus();
}

}  // namespace zem
