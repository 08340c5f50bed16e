// The cost of the status line on a big document: a status update, a caret key, a typed
// character and a tab switch on the real window, next to one whole-text copy (what the status
// line must never do per key). Usage: bench_gui_status <text file>
#include "ZemMemo.h"
#include "ZemPrompts.h"
#include "ZemTabs.h"
#include "Zemed_edt.h"

#include <QApplication>
#include <QKeyEvent>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Gives the resident set in KiB, or 0 when the file cannot be read or has no such line. "VmRSS:"
// is six characters long, so atol starts right after the colon, skips the blanks and stops at the
// unit: "VmRSS:   51200 kB" gives 51200.
long RssKiB() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

// Mean microseconds of one run of `step`, over `count` runs.
double MicrosPer(int count, const std::function<void()>& step) {
    const auto start = Clock::now();
    for (int i = 0; i < count; ++i) step();
    return Seconds(start) * 1e6 / count;
}

// sendEvent runs the key handlers before it returns, so a caller can time the call itself.
// Repaints that a handler only posts wait for the event loop, which is not run here, and so stay
// out of the per-key figures.
void SendKey(QWidget* target, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <text file>\n", argv[0]);
        return 2;
    }
    // This must come before QApplication, which picks its platform plugin when it is built. The
    // final 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    zem::platform::TScriptedPrompts prompts;  // nothing is asked; a question would be answered "closed"
    zem::platform::SetPrompts(&prompts);

    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    zem::TTextForm form;
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();

    auto start = Clock::now();
    form.Memo->SetText(bytes);
    const double load = Seconds(start);
    const int lines = form.Memo->LineCount();
    std::printf("document: %.1f MB, %d lines, put into the edit control in %.2f s\n", bytes.size() / 1e6, lines, load);

    form.Memo->SetSelStart(form.Memo->Length() / 2);
    // One update runs ahead of the memory reading and the timed loop, so work done only the first
    // time enters neither.
    form.UpdateTitleAndStatus();
    const long rssBefore = RssKiB();
    const double status = MicrosPer(20000, [&] { form.UpdateTitleAndStatus(); });
    // A status line that counted from the start of the text would cost about twice as much here as
    // in the middle.
    form.Memo->SetSelStart(form.Memo->Length() - 5);
    const double statusEnd = MicrosPer(20000, [&] { form.UpdateTitleAndStatus(); });
    form.Memo->SetSelStart(form.Memo->Length() / 2);
    const double caretKey = MicrosPer(5000, [&] { SendKey(form.Memo, Qt::Key_Right, Qt::NoModifier); });
    // Each run really inserts a character, so this figure holds the edit as well as the status
    // update, and the document is 2000 characters longer afterwards.
    const double typed = MicrosPer(2000, [&] { SendKey(form.Memo, Qt::Key_A, Qt::NoModifier, QStringLiteral("a")); });

    form.NewDocument();  // a second tab to switch to
    // One run switches there and back, so it ends on the tab it began on; the mean is halved to
    // give one switch, 300 us for the pair being reported as 150.
    const double tabSwitch = MicrosPer(1000, [&] {
        SendKey(form.Memo, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        SendKey(form.Memo, Qt::Key_Tab, Qt::ControlModifier);
    }) / 2;
    // Read before the whole-text copy below, whose memory would otherwise count as growth.
    const long rssAfter = RssKiB();

    start = Clock::now();
    // The big document is reached through its tab entry because a second tab has been added since.
    // The temporary string dies at the end of this statement, so the time includes freeing it.
    const std::size_t copied = form.FDocuments[0].memo->Text().size();
    const double copy = Seconds(start);

    std::printf("status line update, caret in the middle:   %8.2f us\n", status);
    std::printf("status line update, caret at the end:      %8.2f us\n", statusEnd);
    std::printf("caret key (Right), press and release:      %8.2f us\n", caretKey);
    std::printf("typed character, press and release:        %8.2f us\n", typed);
    std::printf("tab switch (Ctrl+Tab / Ctrl+Shift+Tab):    %8.2f us\n", tabSwitch);
    std::printf("memory growth over all the above:          %8ld KiB\n", rssAfter - rssBefore);
    std::printf("for scale, one whole-text copy (%zu MB):   %8.2f ms\n", copied / 1000000, copy * 1e3);
    zem::platform::SetPrompts(nullptr);
    return 0;
}
