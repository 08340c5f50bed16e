#pragma once
// What the window benchmarks share: a step timed as wall time with user and system CPU time and
// minor page faults (getrusage), the worst of several runs, the peak memory, and keys sent to a
// widget up to the repainted window.
#include "ZemFiles.h"
#include "ZemForms.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <sys/resource.h>

namespace bench {

using Clock = std::chrono::steady_clock;

struct Cost {
    double wall = 0, user = 0, system = 0;
    long minorFaults = 0;
};

inline double Secs(const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

inline Cost Measure(const std::function<void()>& step) {
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    step();
    const double wall = std::chrono::duration<double>(Clock::now() - start).count();
    getrusage(RUSAGE_SELF, &after);
    return {wall, Secs(after.ru_utime) - Secs(before.ru_utime), Secs(after.ru_stime) - Secs(before.ru_stime),
            after.ru_minflt - before.ru_minflt};
}

// The slowest of `repeats` runs: a key that is usually fast but sometimes stalls is slow.
inline Cost Worst(int repeats, const std::function<void()>& step) {
    Cost worst;
    for (int i = 0; i < repeats; ++i) {
        const Cost c = Measure(step);
        if (c.wall > worst.wall) worst = c;
    }
    return worst;
}

inline double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

inline void Report(const char* what, const Cost& c) {
    std::printf("%-44s %9.2f ms  user %8.2f ms  sys %7.2f ms  minflt %7ld\n", what, c.wall * 1e3, c.user * 1e3,
                c.system * 1e3, c.minorFaults);
    std::fflush(stdout);
}

inline void SendKey(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

// A key as the user gives it, up to the repainted window.
inline void KeyAndPaint(QWidget* target, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    SendKey(target, key, mods, text);
    QApplication::processEvents();
}

// The window's settings beside the saved copy, out of the user's way; gives their path.
inline std::string SettingsBeside(const char* savedCopy) {
    const std::string settings = std::string(savedCopy) + ".ini";
    zem::SetDefaultSettingsPath(settings);
    zem::PlacementFile() = settings;
    return settings;
}

}  // namespace bench
