// Spelling as the user types on a big text, through the real edit control: scrolling page by page
// through it, repainting one screen, and typing, each with spelling off and on in the same run
// (the peer of "on" is "off"), and with wrap off and on. Each figure is wall time with user and
// system CPU time and minor page faults (getrusage) of the whole run of frames or keys; the idle
// slices of the check run inside each frame, so their cost is counted. The modes alternate for
// `rounds` rounds and each figure is the round with the least CPU time, as the process benchmarks
// take theirs (the machine may be shared).
// Usage: bench_gui_spell <big file> [frames] [rounds]
#include "GuiBench.h"
#include "ZemMemo.h"
#include "ZemMemoSpelling.h"
#include "ZemVoikko.h"

#include <QApplication>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using namespace bench;

// The frames of one mode; the ratio line compares "on" with "off".
struct Figures {
    Cost scroll, repaint, typing;
};

Figures Run(zem::platform::TMemo& memo, bool spelling, int frames) {
    memo.SetSpellChecking(spelling);
    memo.verticalScrollBar()->setValue(0);
    QApplication::processEvents();
    QScrollBar* bar = memo.verticalScrollBar();
    Figures f;
    // Pages spread over the whole text, each a fresh part of it, each painted and checked.
    f.scroll = Measure([&] {
        for (int i = 1; i <= frames; ++i) {
            bar->setValue(int(qint64(bar->maximum()) * i / (frames + 1)));
            memo.viewport()->repaint();
            QApplication::processEvents();
        }
    });
    f.repaint = Measure([&] {
        for (int i = 0; i < frames; ++i) memo.viewport()->repaint();
    });
    memo.SetSelStart(memo.Length() / 2);
    QApplication::processEvents();
    // Words typed in the middle: each key up to the repainted control with its line checked. The
    // first key and its undo move the buffer's gap there before the timing.
    const auto type = [&](QChar ch) {
        KeyAndPaint(&memo, ch == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key_A, Qt::NoModifier, QString(ch));
    };
    type(QLatin1Char('x'));
    memo.undo();
    QApplication::processEvents();
    const QString typed = QStringLiteral("kirjoitan sanoja ja virheitta ");
    f.typing = Measure([&] {
        for (QChar ch : typed) type(ch);
    });
    for (int i = 0; i < typed.size(); ++i) memo.undo();
    QApplication::processEvents();
    return f;
}

double Cpu(const Cost& c) { return c.user + c.system; }
void KeepLeast(Cost& kept, const Cost& c, bool first) {
    if (first || Cpu(c) < Cpu(kept)) kept = c;
}
void KeepLeast(Figures& kept, const Figures& f, bool first) {
    KeepLeast(kept.scroll, f.scroll, first);
    KeepLeast(kept.repaint, f.repaint, first);
    KeepLeast(kept.typing, f.typing, first);
}

void Compare(const char* what, const Cost& off, const Cost& on) {
    Report((std::string(what) + ", spelling off").c_str(), off);
    Report((std::string(what) + ", spelling on").c_str(), on);
    std::printf("%-44s %9.2f (wall on / off), %.2f (user+sys on / off)\n", "  ratio", on.wall / std::max(off.wall, 1e-9),
                (on.user + on.system) / std::max(off.user + off.system, 1e-9));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <big file> [frames]\n", argv[0]);
        return 2;
    }
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    if (!zem::TSpeller::Shared().Ready()) {
        std::fprintf(stderr, "%s\n", zem::TSpeller::Shared().Problem().c_str());
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    zem::platform::TMemo memo;
    memo.resize(1000, 700);
    memo.show();
    memo.SetText(text);
    memo.setFocus();
    QApplication::processEvents();
    std::printf("%.0f MB, %d lines; %d frames a figure, 30 typed keys; least CPU of %d rounds\n",
                double(text.size()) / 1e6, memo.LineCount(), frames, rounds);
    for (bool wrap : {false, true}) {
        memo.SetWordWrap(wrap);
        Figures off, on;
        for (int round = 0; round < rounds; ++round) {
            KeepLeast(off, Run(memo, false, frames), round == 0);
            KeepLeast(on, Run(memo, true, frames), round == 0);
        }
        const std::string mode = wrap ? " (wrap on)" : " (wrap off)";
        Compare(("scroll a page and paint" + mode).c_str(), off.scroll, on.scroll);
        Compare(("repaint the screen" + mode).c_str(), off.repaint, on.repaint);
        Compare(("type 30 keys" + mode).c_str(), off.typing, on.typing);
    }
    return 0;
}
