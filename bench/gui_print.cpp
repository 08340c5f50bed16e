// Printing a document as plain text to a file next to saving it with the save command, in the
// same run on the same memo, alternating several times: wall, user and system time and minor
// page faults of each, and the sizes written. A last run prints with a printer installed, so
// each row is also measured on its surface (a PDF printer; nothing is printed on it). An empty
// document printed first shows what the dialog itself costs.
// Usage: bench_gui_print <lines> <folder> [rounds]   (default 5 rounds)
#include "ZemFiles.h"
#include "ZemForms.h"
#include "ZemMemo.h"
#include "ZemPrinter.h"
#include "ZemPrompts.h"
#include "Zemed_edt.h"
#include "Zemed_prn.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

struct Usage {
    double wall, user, system;
    long minorFaults;
};

double Seconds(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

template <class F>
Usage Measure(F&& run) {
    rusage before {}, after {};
    getrusage(RUSAGE_SELF, &before);
    const auto start = std::chrono::steady_clock::now();
    run();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    return {wall, Seconds(after.ru_utime) - Seconds(before.ru_utime), Seconds(after.ru_stime) - Seconds(before.ru_stime),
            after.ru_minflt - before.ru_minflt};
}

void Report(const char* what, const Usage& u, const std::string& file) {
    std::printf("%-32s wall %6.3f s  user %6.3f s  system %6.3f s  minor faults %7ld  %5.1f MB written\n", what,
                u.wall, u.user, u.system, u.minorFaults, double(zem::FileSizeOf(file)) / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <lines> <folder> [rounds]\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const int lines = std::atoi(argv[1]);
    const std::string folder = argv[2];
    const int rounds = argc == 4 ? std::atoi(argv[3]) : 5;
    const std::string settings = folder + "/bench-print.ini", saved = folder + "/bench-saved.txt",
                      printed = folder + "/bench-printed.prn";
    std::ofstream(settings, std::ios::binary) << "[Print]\r\nASCIIDevice=" << printed << "\r\n";
    zem::SetDefaultSettingsPath(settings);
    zem::PlacementFile() = settings;
    zem::platform::TScriptedPrompts prompts;
    zem::platform::SetPrompts(&prompts);
    zem::platform::TFixedPrinter none;  // no printer installed
    zem::platform::SetPrinter(&none);

    zem::TTextForm form;
    zem::TPrintDialogi dialog(&form);
    form.show();
    QApplication::processEvents();

    const auto print = [&] {
        QTimer::singleShot(0, &dialog, [&] { dialog.OKbn->click(); });
        form.MnTulostaClick();
    };
    // The dialog's own cost: showing it, reading its edits, storing the settings.
    Report("print an empty document", Measure(print), printed);

    std::string text;
    for (int i = 0; i < lines; ++i)
        text += "Rivi " + std::to_string(i) + ": t\xE4m\xE4 on tulostettava rivi, jossa on \xE4\xE4kk\xF6si\xE4 ja\tsarkain.\r\n";
    form.Memo->SetText(text);
    text.clear();
    text.shrink_to_fit();

    for (int round = 1; round <= rounds; ++round) {
        std::printf("round %d\n", round);
        Report("  save command", Measure([&] { form.SaveFile(saved); }), saved);
        Report("  print to a file", Measure(print), printed);
    }
    zem::platform::TQtPrinter pdf(folder + "/bench-unused.pdf", "PDF");
    zem::platform::SetPrinter(&pdf);
    Report("print to a file, rows measured", Measure(print), printed);
    zem::platform::SetPrinter(nullptr);
    zem::platform::SetPrompts(nullptr);
    for (const std::string& f : {settings, saved, printed}) std::remove(f.c_str());
    return prompts.asked.empty() ? 0 : 1;
}
