// TTextForm: saves written in place that were cut short (a crash, a kill, a power cut). Their
// journals are found at start-up and when the file is opened; the user chooses whether the old
// content comes back. Nothing is removed without that choice.
#include "Zemed_edt.h"

#include "ZemFiles.h"
#include "ZemSaveJournal.h"
#include "ZemStateFolder.h"
#include "ZemWin.h"
#include "Zemed_edt_texts.h"

namespace zem {

namespace {

// False when the old content could not be put back (told); the journal then stays for later.
bool OfferInterruptedSave(const TInterruptedSave& save, const std::string& folder) {
    std::string error;
    if (!save.copyWhole) {
        // Nothing to offer: the file stays as it is, and the journal would only ask again.
        WarningBox(texts::kInterruptedCaption, texts::kInterruptedText + save.target + texts::kInterruptedNoCopy +
                                                   save.copy + texts::kInterruptedNoCopyEnd);
        if (!ForgetInterruptedSave(save, error)) ErrorBox(error);
        return false;
    }
    if (!OkCancelBox(texts::kInterruptedCaption, texts::kInterruptedText + save.target + texts::kInterruptedQuestion +
                                                     TornFileName(save, folder) + texts::kInterruptedQuestionEnd)) {
        if (ForgetInterruptedSave(save, error))
            InfoBox(texts::kInterruptedCaption, texts::kInterruptedKeptText + save.target + texts::kInterruptedKept +
                                                    save.copy + texts::kInterruptedKeptEnd);
        else
            ErrorBox(error);
        return false;
    }
    std::string kept;
    if (RestoreInterruptedSave(save, folder, kept, error)) return true;
    ErrorBox(texts::kRestoreFailed + error + texts::kRestoreFailedCopy + save.copy + texts::kInterruptedKeptEnd);
    return false;
}

}  // namespace

void TTextForm::OfferInterruptedSaves(const std::string& file) {
    const std::string folder = StateFolder();
    for (const TInterruptedSave& save : InterruptedSaves(folder)) {
        if (!file.empty() && !IsSaveOf(save, file)) continue;
        // The settings were read from the broken file at start-up: read again from the old one.
        if (OfferInterruptedSave(save, folder) && IsSaveOf(save, DefaultSettingsPath())) {
            LoadSettings();
            ReadStartupSettings();
        }
    }
}

}  // namespace zem
