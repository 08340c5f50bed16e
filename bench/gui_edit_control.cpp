// The edit control on big texts through the real window: open and save a big file, Ctrl+End and
// Ctrl+Home on it, the first keystroke at the top after one at the bottom (the edit point jumps
// across the whole text) beside the next one there, then a keystroke, a caret move and a repaint
// on a 5 MB single line with wrap off and on, and the CPU an idle window takes with a 1 MB line.
// Each figure is wall time with user and system CPU time and minor page faults beside it
// (getrusage), and the peak memory.
// Only the control's public interface is used, so the same source measures any control behind it.
// Usage: bench_gui_edit_control <big file> <saved copy> [repeats]
#include "GuiBench.h"
#include "ZemFiles.h"
#include "ZemForms.h"
#include "ZemMemo.h"
#include "ZemPrompts.h"
#include "ZemWin.h"
#include "Zemed_edt.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/resource.h>

namespace {

using namespace bench;

void IdleFor(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <big file> <saved copy> [repeats]\n", argv[0]);
        return 2;
    }
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    const std::string settings = SettingsBeside(argv[2]);
    zem::platform::TScriptedPrompts prompts;
    prompts.Box(zem::IDYES);  // the large-file question
    zem::platform::SetPrompts(&prompts);

    zem::TTextForm form;
    form.resize(1000, 700);
    form.show();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    const double baseline = PeakMegabytes();
    const double fileMb = double(zem::FileSizeOf(argv[1])) / (1024.0 * 1024.0);

    Report("open the big file to a ready window", Measure([&] {
               form.OpenFile(argv[1]);
               QApplication::processEvents();
           }));
    const double openPeak = PeakMegabytes();
    std::printf("%-44s %9.0f MB  (%.2f x the %.0f MB file; %.0f MB before opening)\n", "peak memory after opening",
                openPeak, openPeak / fileMb, fileMb, baseline);
    zem::platform::TMemo* memo = form.Memo;
    memo->setFocus();
    Report("Ctrl+End on it", Worst(repeats, [&] {
               KeyAndPaint(memo, Qt::Key_Home, Qt::ControlModifier);
               KeyAndPaint(memo, Qt::Key_End, Qt::ControlModifier);
           }));
    Report("Ctrl+Home on it", Worst(repeats, [&] {
               KeyAndPaint(memo, Qt::Key_End, Qt::ControlModifier);
               KeyAndPaint(memo, Qt::Key_Home, Qt::ControlModifier);
           }));
    Report("a keystroke in the middle of it", Worst(repeats, [&] {
               memo->SetSelStart(memo->Length() / 2);
               KeyAndPaint(memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
           }));
    // The edit point jumps from the end of the text to its start: the first keystroke at the top
    // after one at the bottom, beside its peer, the keystroke that follows it there.
    Cost jump, peer;
    for (int i = 0; i < repeats; ++i) {
        KeyAndPaint(memo, Qt::Key_End, Qt::ControlModifier);
        KeyAndPaint(memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        KeyAndPaint(memo, Qt::Key_Home, Qt::ControlModifier);
        const Cost first = Measure([&] { KeyAndPaint(memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); });
        const Cost next = Measure([&] { KeyAndPaint(memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); });
        if (first.wall > jump.wall) jump = first;
        if (next.wall > peer.wall) peer = next;
    }
    Report("keystroke at the top after one at the bottom", jump);
    Report("  peer: the next keystroke at the top", peer);
    Report("save it", Measure([&] {
               form.SaveFile(argv[2]);
               QApplication::processEvents();
           }));
    std::printf("%-44s %9.0f MB\n", "peak memory after saving", PeakMegabytes());

    std::string line;
    while (line.size() < 5u * 1000 * 1000) line += "sana p\xE4iv\xE4\xE4 ";
    for (bool wrap : {false, true}) {
        memo->SetText(line);
        memo->SetWordWrap(wrap);
        QApplication::processEvents();
        const std::string on = wrap ? " (wrap on)" : " (wrap off)";
        Report(("5 MB line: put into the control" + on).c_str(), Measure([&] {
                   memo->SetText(line);
                   QApplication::processEvents();
               }));
        Report(("5 MB line: keystroke in the middle" + on).c_str(), Worst(repeats, [&] {
                   memo->SetSelStart(int(line.size() / 2));
                   KeyAndPaint(memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
               }));
        Report(("5 MB line: caret Right in the middle" + on).c_str(), Worst(repeats, [&] {
                   KeyAndPaint(memo, Qt::Key_Right);
               }));
        Report(("5 MB line: caret to its end (End)" + on).c_str(), Worst(repeats, [&] {
                   memo->SetSelStart(0);
                   QApplication::processEvents();
                   KeyAndPaint(memo, Qt::Key_End, Qt::ControlModifier);
               }));
        Report(("5 MB line: repaint at its end" + on).c_str(), Worst(repeats, [&] {
                   memo->viewport()->repaint();
               }));
    }

    memo->SetWordWrap(false);
    memo->SetText(line.substr(0, 1000 * 1000));
    memo->SetSelStart(500 * 1000);
    QApplication::processEvents();
    const Cost idle = Measure([] { IdleFor(3000); });
    std::printf("%-44s %9.1f %%  (user %.0f ms, sys %.0f ms over %.1f s)\n", "idle CPU, focused, 1 MB line, first 3 s",
                100 * (idle.user + idle.system) / idle.wall, idle.user * 1e3, idle.system * 1e3, idle.wall);
    IdleFor(8000);
    const Cost later = Measure([] { IdleFor(3000); });
    std::printf("%-44s %9.1f %%  (user %.0f ms, sys %.0f ms over %.1f s)\n", "idle CPU, focused, 1 MB line, after 11 s",
                100 * (later.user + later.system) / later.wall, later.user * 1e3, later.system * 1e3, later.wall);
    form.Memo->SetModified(false);
    zem::platform::SetPrompts(nullptr);
    std::remove(settings.c_str());
    std::remove(argv[2]);
    return 0;
}
