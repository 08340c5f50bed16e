// Time to a ready window after opening a big file (the large-file question answered Yes, a
// found character form accepted) and time to save it back, with the peak memory of the process.
// Usage: bench_gui_open_save <file> <saved copy>
#include "ZemFiles.h"
#include "ZemForms.h"
#include "ZemMemo.h"
#include "ZemPrompts.h"
#include "ZemWin.h"
#include "Zemed_edt.h"

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double PeakMegabytes() {
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <file> <saved copy>\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::string settings = std::string(argv[2]) + ".ini";
    zem::SetDefaultSettingsPath(settings);
    zem::PlacementFile() = settings;
    zem::platform::TScriptedPrompts prompts;
    prompts.Box(zem::IDYES);  // the large-file question
    prompts.Box(zem::IDOK);   // the character form, when one is found
    zem::platform::SetPrompts(&prompts);

    zem::TTextForm form;
    form.show();
    QApplication::processEvents();
    const double baseline = PeakMegabytes();

    auto start = std::chrono::steady_clock::now();
    form.OpenFile(argv[1]);
    QApplication::processEvents();
    const double openSeconds = Seconds(start);
    const bool converted = form.mnDosMerkit->isChecked();
    const double openPeak = PeakMegabytes();

    start = std::chrono::steady_clock::now();
    form.SaveFile(argv[2]);
    QApplication::processEvents();
    const double saveSeconds = Seconds(start);

    const double fileMb = double(zem::FileSizeOf(argv[1])) / 1e6;
    const double peak = PeakMegabytes();
    std::printf("%-22s %7.1f MB  open %6.2f s  save %6.2f s  peak after open %5.0f MB (%.1f x file), after save %5.0f MB "
                "(%.1f x; %.0f MB before opening)\n",
                converted ? "DOS form converted" : "no conversion", fileMb, openSeconds, saveSeconds, openPeak,
                openPeak / fileMb, peak, peak / fileMb, baseline);
    zem::platform::SetPrompts(nullptr);
    std::remove(settings.c_str());
    return form.Memo->Modified() ? 1 : 0;
}
