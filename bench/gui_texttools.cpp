// The text tools through the real window on a big document, each next to the core routine the
// command calls, in the same run: select all + sort, + wrap at 78, + reverse, statistics of the
// whole text and replace-all of "ja" by "jaa". For each: wall time, system time, minor page
// faults and the peak memory above the loaded document; the window's result is checked
// against the core's. Usage: bench_gui_texttools <text file>
#include "ZemApplication.h"
#include "ZemFindDialog.h"
#include "ZemMemo.h"
#include "ZemPrompts.h"
#include "ZemWin.h"
#include "Zemed_edt.h"
#include "Zemed_lib.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QCheckBox>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <malloc.h>
#include <string>
#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

// Reads one KiB figure of the process by its field name, 0 when it is absent. The colon belongs to
// the key, so a field whose name merely begins the same way does not match.
long StatusKiB(const char* field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    return 0;
}

// Starts a new peak: the kernel's high-water mark of the resident set falls back to the present.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Cost {
    double seconds = 0, systemSeconds = 0;
    long minorFaults = 0;
    double peakMb = 0, aboveMb = 0;  // the highest resident set, and that above the start
};

// Runs one step and returns its cost. The order matters: pending events are handled first so that
// their painting is not charged to the step, then free memory is returned, and only then is the
// peak reset and the starting resident set read. With 300 MB resident before and a high-water mark
// of 450 MB, peakMb is 450 and aboveMb is 150.
Cost Measure(const std::function<void()>& run) {
    QApplication::processEvents();
    malloc_trim(0);  // memory freed by the step before goes back, so the peak shows this step's own
    ResetPeak();
    const long rssBefore = StatusKiB("VmRSS");
    rusage before {}, after {};
    getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    run();
    Cost c;
    // The clock is read first, so the getrusage call and the parsing of /proc stay out of the wall
    // time.
    c.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    // The microsecond difference may be negative and still sums correctly: from 1.9 s to 2.1 s it
    // is 1 - 0.8 = 0.2 s.
    c.systemSeconds = double(after.ru_stime.tv_sec - before.ru_stime.tv_sec) +
                      double(after.ru_stime.tv_usec - before.ru_stime.tv_usec) / 1e6;
    c.minorFaults = after.ru_minflt - before.ru_minflt;
    c.peakMb = double(StatusKiB("VmHWM")) / 1024.0;
    c.aboveMb = double(StatusKiB("VmHWM") - rssBefore) / 1024.0;
    return c;
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers mods) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// Takes off one CRLF at most: "a\r\n\r\n" becomes "a\r\n", and a text ending in a bare line feed
// is returned unchanged.
std::string WithoutFinalBreak(const std::string& text) {
    return text.ends_with("\r\n") ? text.substr(0, text.size() - 2) : text;
}

// The expected result of a line command, computed without the window. The final break is removed
// before splitting and put back after joining, so it cannot act as an empty last line that sorting
// or reversing would move: reversing "a\r\nb\r\n" gives "b\r\na\r\n". The callback rearranges the
// list in place.
std::string LineTool(const std::string& text, void (*rearrange)(std::vector<std::string>&)) {
    std::vector<std::string> list;
    zem::SplitLines(WithoutFinalBreak(text), list);
    rearrange(list);
    return zem::JoinLines(list) + (text.ends_with("\r\n") ? "\r\n" : "");
}

// The ratio is window time over core time, so 1.5 s against 1.0 s prints 1.50. A mismatch only
// adds a note here; the callers count the failures.
void Row(const char* task, const Cost& window, const Cost& core, bool same) {
    auto part = [](const Cost& c) {
        std::printf("%7.2f s  sys %5.2f s  %8ld minflt  peak %6.0f MB (+%5.0f)", c.seconds, c.systemSeconds,
                    c.minorFaults, c.peakMb, c.aboveMb);
    };
    std::printf("%-20s window ", task);
    part(window);
    std::printf("\n%-20s core   ", "");
    part(core);
    std::printf("   ratio %.2f%s\n", window.seconds / core.seconds, same ? "" : "   RESULTS DIFFER");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <text file>\n", argv[0]);
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    zem::platform::TScriptedPrompts prompts;
    zem::platform::SetPrompts(&prompts);

    // These bytes stay unchanged for the whole run: every task reloads the memo from them and
    // hands the same bytes to the core routine, so both sides start from one text.
    std::string bytes;
    {
        std::ifstream in(argv[1], std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    zem::TTextForm form;
    form.resize(1000, 700);
    form.show();
    QApplication::processEvents();
    const Cost load = Measure([&] { form.Memo->SetText(bytes); });
    std::printf("document: %.1f MB, %d lines, put into the edit control (no undo) in %.2f s, resident %.0f MB\n"
                "peak = the highest resident set during the step, and above the resident set before it\n",
                double(bytes.size()) / 1e6, form.Memo->LineCount(), load.seconds, double(StatusKiB("VmRSS")) / 1024.0);

    auto fresh = [&] {
        form.Memo->SetText(bytes);  // a new document each time: no history from the step before
        form.Memo->SetSelStart(0);
    };
    // Builds the step to be timed. The key is captured by value because the closure outlives this
    // call. The selection is set through the memo, since Ctrl+A is the sort command here. Handling
    // events inside the step puts the repaint into the window's time.
    auto selectAllAndKey = [&](int key) {
        return [&form, key] {
            form.Memo->SetSelStart(0);
            form.Memo->SetSelLength(form.Memo->Length());
            SendKey(form.Memo, key, Qt::ControlModifier);
            QApplication::processEvents();
        };
    };
    int failures = 0;
    // Times the window first and the core second, then compares the texts outside both timings.
    // The core step starts with the window's result still in memory, so its absolute peak includes
    // that; the figure above the start is the one to compare.
    auto lineTask = [&](const char* task, int key, const std::function<std::string()>& core) {
        fresh();
        const Cost window = Measure(selectAllAndKey(key));
        std::string expected;
        const Cost coreCost = Measure([&] { expected = core(); });
        const bool same = form.Memo->Text() == expected;
        failures += same ? 0 : 1;
        Row(task, window, coreCost, same);
    };

    lineTask("select all + sort", Qt::Key_A, [&] { return LineTool(bytes, [](auto& l) { zem::SortLines(l, 0, -1); }); });
    // The width and the wrap flag have to agree with what Ctrl+R uses in the window, or the
    // results differ.
    lineTask("select all + wrap 78", Qt::Key_R, [&] { return zem::ReflowText(bytes, true, 78); });
    lineTask("select all + reverse", Qt::Key_B, [&] { return LineTool(bytes, &zem::ReverseLines); });

    {
        fresh();
        // The answer is queued before the command runs, because the statistics come up in a
        // message box; the text recorded for that box is what gets checked.
        prompts.Box(zem::IDOK);
        const Cost window = Measure([&] {
            form.MnTilasto->trigger();
            QApplication::processEvents();
        });
        // The limit comes from the form, so the core counts with the same value as the window.
        const int ala = form.PrintLimits().Ala;
        std::string expected;
        const Cost core = Measure([&] {
            long long lines = 0;
            const zem::TTextCounts counts = zem::CountTextLines(bytes, ala, lines);
            expected = zem::StatisticsMessage(zem::StatsLabelText, (long long)bytes.size(), lines, counts);
        });
        // The emptiness test comes first because back() on an empty list is undefined.
        const bool same = !prompts.asked.empty() && prompts.asked.back().text == expected;
        failures += same ? 0 : 1;
        Row("statistics", window, core, same);
    }
    {
        fresh();
        // Opening and filling the dialog happens outside the timing; only the click on replace-all
        // is measured.
        SendKey(form.Memo, Qt::Key_K, Qt::ControlModifier);
        form.ReplaceDialog->FindEdit->setText(QStringLiteral("ja"));
        form.ReplaceDialog->ReplaceEdit->setText(QStringLiteral("jaa"));
        // Matches the final true passed to ReplaceAllText below; without it the window could also
        // replace "Ja" and the texts would differ.
        form.ReplaceDialog->MatchCaseBox->setChecked(true);
        prompts.Box(zem::IDOK);
        const Cost window = Measure([&] {
            form.ReplaceDialog->ReplaceAllButton->click();
            QApplication::processEvents();
        });
        std::string expected;
        const Cost core = Measure([&] { expected = zem::ReplaceAllText(bytes, 0, 0, 0, "ja", "jaa", true).Text; });
        const bool same = form.Memo->Text() == expected;
        failures += same ? 0 : 1;
        Row("replace-all ja->jaa", window, core, same);
    }
    zem::platform::SetPrompts(nullptr);
    // Success needs every result to match and no question beyond the scripted ones.
    return failures == 0 && prompts.unexpected == 0 ? 0 : 1;
}
