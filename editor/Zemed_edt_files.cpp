// TTextForm: opening, reloading and saving files, the file dialogs and the recent-files menu.
#include "Zemed_edt.h"

#include "SafeFile.h"
#include "ZemCodec.h"
#include "ZemFileText.h"
#include "ZemFiles.h"
#include "ZemMemo.h"
#include "ZemPrompts.h"
#include "ZemString.h"
#include "ZemTabs.h"
#include "ZemWin.h"
#include "Zemed_lib_convert.h"
#include "Zemed_edt_texts.h"

#include <QAction>
#include <QMenu>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zem {

using platform::ToUtf8;
using platform::Utf8;

namespace {

// Reads the whole file; on failure `error` gets the system's reason and the file's name.
bool ReadWholeFile(const std::string& name, std::string& bytes, std::string& error) {
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    bool ok = fd >= 0;
    if (ok) {
        struct stat st {};
        if (fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(std::size_t(st.st_size));
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n > 0) bytes.append(buffer, std::size_t(n));
            else if (n == 0) break;
            else if (errno != EINTR) { ok = false; break; }
        }
        const int readErrno = errno;
        ::close(fd);
        errno = readErrno;
    }
    if (!ok) error = std::string(std::strerror(errno)) + ": " + name;
    return ok;
}

bool ConvertLines(CharForm form, std::vector<std::string>& lines, bool toEditing) {
    switch (form) {
    case CharForm::Dos: return ConvertDosLines(lines, toEditing);
    case CharForm::Html: return ConvertHtmlLines(lines, toEditing);
    case CharForm::Utf: return ConvertUtfLines(lines, toEditing);
    case CharForm::Rtf: return ConvertRtfLines(lines, toEditing);
    case CharForm::None: break;
    }
    return true;
}

}  // namespace

void TTextForm::MnAvaaClick() {
    platform::FileDialogRequest request;
    request.folder = FOpenDir;
    request.filter = texts::kFileFilter;
    request.filterIndex = FOpenFilterIndex;
    const std::optional<std::string> chosen = platform::Prompts().OpenFileName(request);
    FOpenFilterIndex = request.filterIndex;
    if (chosen) OpenFile(*chosen);
}

void TTextForm::OpenFile(const std::string& name) {
    if (FileFound(name) && FileSizeOf(name) > 31999 &&
        YesNoCancelBox(texts::kLargeFileCaption, texts::kLargeFileText) != 1) {
        UpdateTitleAndStatus();
        return;
    }
    if (FDocuments.empty() || Memo->Modified() || CurrentTabCaption() != texts::kNewDocument) NewDocument();
    SetFileName(name);
    FFileTime.clear();  // a reused tab must not keep the time of its earlier file
    if (LoadCurrentFile()) {
        mnDosMerkit->setChecked(false);
        mnHTMLmerkit->setChecked(false);
        MnUTFMerkit->setChecked(false);
        FFoundSample.clear();
        DetectCharForm(false);
    }
    UpdateTitleAndStatus();
}

void TTextForm::ReloadFile() {
    if (LoadCurrentFile()) FinishLoading("");
}

bool TTextForm::LoadCurrentFile() {
    FLoadPending = false;
    std::string().swap(FLoadedText);
    if (FileFound(FFileName)) {
        // The time is taken before reading: a change made while reading is then noticed later.
        const std::string stamp = FileStamp(FFileName);
        std::string bytes, error;
        if (!ReadWholeFile(FFileName, bytes, error)) {
            ErrorBox(error);
            return false;
        }
        FFileTime = stamp;
        Memo->clear();  // frees the old text before the new one is built
        FLoadedText.swap(bytes);
        FLoadPending = true;
        AddRecent(FFileName);
    }
    Memo->SetModified(false);
    return true;
}

void TTextForm::FinishLoading(std::string_view form) {
    if (!FLoadPending) return;
    FLoadPending = false;
    std::string bytes;
    bytes.swap(FLoadedText);
    if (form.empty()) {
        Memo->SetText(bytes);
        Memo->SetModified(false);
        return;
    }
    std::vector<std::string> lines = MemoLinesOfFile(bytes);
    std::string().swap(bytes);
    ConvertLines(CharFormOfName(form), lines, true);
    Memo->TakeLines(lines);
    Memo->SetModified(true);  // a conversion counts as an edit
}

void TTextForm::SaveFile(const std::string& name) {
    const int selStart = Memo->SelStart();
    const bool wrap = Memo->WordWrap();
    if (IsRtfName(name) && !OkCancelBox(texts::kRtfCaption, texts::kRtfText)) return;
    try {
        // Unwrapped, the memo's lines are the real lines; hidden, it is not repainted meanwhile.
        Memo->SetWordWrap(false);
        Memo->hide();
        SetFileName(name);
        const CharForm form = SaveCharForm(FFileName, mnDosMerkit->isChecked(), mnHTMLmerkit->isChecked(),
                                           MnUTFMerkit->isChecked());
        std::vector<std::string> lines = Memo->Lines();
        DropTrailingBreakLine(lines);
        ConvertLines(form, lines, false);
        if (IsRtfName(name)) {
            const auto& header = RtfHeaderLines();
            lines.insert(lines.begin(), header.begin(), header.end());
            lines.emplace_back(RtfClosingLine);
        }
        std::string error;
        const bool written = SafeWriteLines(FFileName, lines, "\r\n", error);
        lines = {};
        if (written) {
            BackupTicks = 0;
            Memo->SetModified(false);
            FFileTime = FileStamp(FFileName);
            AddRecent(FFileName);
        } else {
            ErrorBox(error);
        }
    } catch (const std::exception& e) {
        ErrorBox(e.what());
    }
    Memo->show();
    Memo->SetWordWrap(wrap);
    Memo->SetSelStart(selStart);
    Memo->SetSelLength(0);
    Memo->setFocus();
    UpdateTitleAndStatus();
}

void TTextForm::MnTallennaClick() {
    const std::string proposed = CurrentTabCaption();
    if (proposed == texts::kNewDocument || proposed.empty()) MnTallennanimellaClick();
    else SaveFile(FFileName);
}

void TTextForm::MnTallennanimellaClick() {
    platform::FileDialogRequest request;
    request.fileName = CurrentTabCaption();
    request.folder = ExtractDir(FFileName);
    request.filter = texts::kFileFilter;
    request.defaultExt = "txt";
    request.filterIndex = IsRtfName(request.fileName) ? 2 : FSaveFilterIndex;
    const std::optional<std::string> chosen = platform::Prompts().SaveFileName(request);
    FSaveFilterIndex = request.filterIndex;
    if (chosen) SaveFile(*chosen);
}

bool TTextForm::IsRtfName(std::string_view name) { return IsRtfFileName(name); }

void TTextForm::AddRecent(const std::string& name) {
    std::vector<std::string> names;
    for (QAction* item : MnAvaauudelleen->actions()) names.push_back(ToUtf8(item->data().toString()));
    AddRecentName(names, name);
    for (QAction* item : MnAvaauudelleen->actions()) {
        MnAvaauudelleen->removeAction(item);
        item->deleteLater();  // the item may be the one whose click runs this
    }
    for (const std::string& path : names) {
        QString caption = Utf8(path);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));  // no accelerator from a path
        QAction* item = MnAvaauudelleen->addAction(caption);
        item->setData(Utf8(path));
        connect(item, &QAction::triggered, this, [this, item] { RecentClick(item); });
    }
}

void TTextForm::RecentClick(QAction* item) {
    const std::string name = ToUtf8(item->data().toString());
    OpenFile(name);
}

std::string TTextForm::CurrentTabCaption() const {
    const int i = Kielekkeet->currentIndex();
    return i < 0 ? std::string() : ToUtf8(Kielekkeet->tabText(i));
}

void TTextForm::SetFileName(const std::string& name) {
    FFileName = name;
    SetCaption(texts::kCaptionPrefix + name);
    const int i = Kielekkeet->currentIndex();
    if (i >= 0) Kielekkeet->setTabText(i, Utf8(ExtractBaseName(name) + ExtractExt(name)));
}

}  // namespace zem
