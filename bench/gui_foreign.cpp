// A big UTF-8 file through the real window, with or without characters beyond Windows-1252: open
// (the UTF-8 form accepted, the text converted and its foreign characters marked), Ctrl+End, a
// keystroke in the middle and at the end, and the save in the UTF-8 form. bench/gui_foreign.sh
// runs it on a file with a foreign character in every twenty and on the same file without them.
// Usage: bench_gui_foreign <UTF-8 file> <saved copy> [repeats]
#include "GuiBench.h"
#include "ZemFiles.h"
#include "ZemForms.h"
#include "ZemMemo.h"
#include "ZemPrompts.h"
#include "ZemWin.h"
#include "Zemed_edt.h"

#include <QAction>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace bench;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <UTF-8 file> <saved copy> [repeats]\n", argv[0]);
        return 2;
    }
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::string settings = SettingsBeside(argv[2]);
    zem::platform::TScriptedPrompts prompts;
    prompts.Box(zem::IDYES);  // the large-file question
    prompts.Box(zem::IDOK);   // the UTF-8 form
    zem::platform::SetPrompts(&prompts);

    zem::TTextForm form;
    form.resize(1000, 700);
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    const double fileMb = double(zem::FileSizeOf(argv[1])) / (1024.0 * 1024.0);
    Report("open, UTF-8 form accepted, to a ready window", Measure([&] {
               form.OpenFile(argv[1]);
               QApplication::processEvents();
           }));
    if (!form.MnUTFMerkit->isChecked()) {
        std::fprintf(stderr, "the file was not taken as UTF-8\n");
        return 1;
    }
    std::printf("%-44s %9.0f MB  (%.2f x the %.0f MB file)\n", "peak memory after opening", PeakMegabytes(),
                PeakMegabytes() / fileMb, fileMb);
    zem::platform::TMemo* memo = form.Memo;
    memo->setFocus();
    Report("Ctrl+End on it", Worst(repeats, [&] {
               KeyAndPaint(memo, Qt::Key_Home, Qt::ControlModifier);
               KeyAndPaint(memo, Qt::Key_End, Qt::ControlModifier);
           }));
    Report("a keystroke in the middle of it", Worst(repeats, [&] {
               memo->SetSelStart(memo->Length() / 2);
               KeyAndPaint(memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
           }));
    Report("a keystroke at its end", Worst(repeats, [&] {
               memo->SetSelStart(memo->Length());
               KeyAndPaint(memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
           }));
    Report("save it in the UTF-8 form", Measure([&] {
               form.SaveFile(argv[2]);
               QApplication::processEvents();
           }));
    std::printf("%-44s %9.0f MB\n", "peak memory after saving", PeakMegabytes());
    form.Memo->SetModified(false);
    zem::platform::SetPrompts(nullptr);
    std::remove(settings.c_str());
    return 0;
}
