// The editor program: version texts, title, the main window and the message loop.
#include "ZemEditorMain.h"

#include "ZemApplication.h"
#include "ZemProgressForm.h"
#include "ZemPrompts.h"
#include "ZemWin.h"
#include "uProgress.h"
#include "Zemed_edt.h"
#include "Zemed_prn.h"

#include "ZemFiles.h"

#include <QApplication>

#include <memory>

#include <cstdio>
#include <cstring>

namespace zem {

namespace {

// Reached two ways: through PrepareProgram on a normal start, and straight from AnswerInfoOption,
// because --version returns before PrepareProgram runs. A variant without versionTexts keeps the
// values that VersionText and VersionDate already hold.
void SetVersionTexts(const TProgramVariant& variant) {
    if (variant.versionTexts) {
        VersionText = "1.15.54";
        VersionDate = "22.2.2025";
    }
}

// --help and --version answer on standard output before any window (or display) is needed.
bool AnswerInfoOption(int argc, char** argv, const TProgramVariant& variant) {
    const char* name = variant.programName.c_str();
    // The leftmost of the two options decides, wherever it stands among the file names, and the
    // arguments before it are passed over.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("Käyttö: %s [--new-window] [TIEDOSTO...]\n"
                        "Tekstieditori: kukin tiedosto avautuu omalle välilehdelleen. Tiedosto, jota ei\n"
                        "vielä ole, avautuu tyhjänä ja syntyy, kun se tallennetaan. Jo käynnissä oleva\n"
                        "editori ottaa tiedostot omiin välilehtiinsä.\n\n"
                        "  --new-window  erillinen editori, vaikka yksi on jo käynnissä\n"
                        "  --help        tämä ohje\n"
                        "  --version     ohjelman versio\n\n"
                        "Katso: man %s\n", name, name);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            SetVersionTexts(variant);
            std::printf("%s %s (%s)\n", name, VersionText.c_str(), VersionDate.c_str());
            return true;
        }
    }
    return false;
}

std::string_view FileNameOf(std::string_view path) {
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Gives the address of the variant object itself or null. ProgramStartedAs compares these
// addresses, so a variant has to be the same object on every call.
const TProgramVariant* VariantNamed(std::string_view name) {
    for (const TProgramVariant* v : {&FullVariant(), &EarlierVariant()})
        if (name == v->programName) return v;
    return nullptr;
}

}  // namespace

TStartedProgram ProgramStartedAs(std::string_view invoked, std::string_view programFile) {
    const TProgramVariant* byName = VariantNamed(FileNameOf(invoked));
    const TProgramVariant* byFile = VariantNamed(FileNameOf(programFile));
    // The name used to start the program wins over the file's own name. For example,
    // /usr/bin/ZemEdit linked to /opt/zem/ZemEdit32 gives the earlier variant, with settings named
    // after /opt/zem/ZemEdit.
    const TProgramVariant& variant = byName ? *byName : byFile ? *byFile : FullVariant();
    if (!byName || byName == byFile) return {variant, SettingsPathOf(programFile)};
    // The directory and the name are joined without a separator, so this relies on ExtractDir
    // keeping the final slash.
    return {variant, SettingsPathOf(ExtractDir(programFile) + variant.programName)};
}

void PrepareProgram(const TProgramVariant& variant) {
    SetVersionTexts(variant);
    SetApplicationTitle(variant.startTitle);
    platform::InstallFinnishTranslations();
    platform::SetPrompts(nullptr);  // the Qt message boxes and dialogs
    if (variant.progressWindow) platform::InstallQtProgress();
    else InstallProgressFactory({});  // conversions run silently
}

}  // namespace zem

int RunEditor(int argc, char** argv) {
    // With argc 0, argv[0] is null, and a string_view must not be built from a null pointer.
    const zem::TStartedProgram started = zem::ProgramStartedAs(argc > 0 ? argv[0] : "", zem::ProgramPath());
    const zem::TProgramVariant& variant = started.variant;
    // printf may only have filled the buffer, so the flush is what turns a failed write into exit
    // code 1.
    if (zem::AnswerInfoOption(argc, argv, variant)) return std::fflush(stdout) == 0 ? 0 : 1;
    zem::SetDefaultSettingsPath(started.settingsPath);
    QApplication app(argc, argv);
    // Wayland names the window by the desktop entry; a link would otherwise give the program file's.
    QGuiApplication::setDesktopFileName(QString::fromStdString(variant.programName));
    zem::PrepareProgram(variant);

    std::vector<std::string> files;
    bool newWindow = false;
    // Taken from app.arguments() because QApplication removes the options it handles itself.
    // Anything else except --new-window counts as a file name, even with a leading dash.
    for (const QString& arg : app.arguments().mid(1)) {
        if (arg == QStringLiteral("--new-window")) newWindow = true;
        else files.push_back(arg.toStdString());
    }
    // One editor per user and display: a later start hands its files to the running one and ends.
    using zem::platform::THandOver;
    const std::string socket = newWindow ? std::string() : zem::platform::InstanceSocketPath(variant.programName);
    // Held from before the hand-over attempt until this editor listens, so that two starts at the
    // same moment do not both find no editor.
    auto lock = std::make_unique<zem::platform::TInstanceLock>(socket);
    std::vector<std::string> absolute;
    // The running editor may have another working directory, so it gets expanded paths.
    for (const std::string& name : files) absolute.push_back(zem::ExpandPath(name));
    const THandOver handOver = zem::platform::HandToRunningEditor(socket, absolute);
    if (handOver == THandOver::Taken) return 0;

    zem::TTextForm form(std::move(files), variant);
    // Declared after the form it points to, and so destroyed before it.
    zem::TPrintDialogi printDialog(&form, variant);  // lives for the whole run
    form.show();
    // With any result but NoEditor the window still opens, but this editor takes no files from
    // later starts.
    if (handOver == THandOver::NoEditor)
        zem::platform::ListenForLaterStarts(socket, &form, [&form](std::vector<std::string> names) {
            form.OpenHandedFiles(std::move(names));
        });
    // Released before the message loop, or it would stay held as long as the editor runs.
    lock.reset();
    return app.exec();
}
