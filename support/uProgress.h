#pragma once
// The progress interface that long line-by-line operations report to. The window side installs a
// factory that creates the real progress window; without one, progress goes to a silent sink, so
// the core and its tests run without any window.
#include <functional>
#include <memory>

namespace zem {

class TProgress {
public:
    virtual ~TProgress() = default;
    virtual void SetMax(int value) = 0;       // 0 or less means 100
    virtual void SetPosition(int value) = 0;  // shows the value at once
};

using ProgressFactory = std::function<std::unique_ptr<TProgress>()>;

// Installs the factory used by every later ProgressGuard; an empty factory restores the silent sink.
void InstallProgressFactory(ProgressFactory factory);

// Creates the progress window for one operation and always removes it when the operation
// ends, also when it ends by an exception. At most one exists at a time: a nested guard
// reuses the outer window.
class ProgressGuard {
public:
    ProgressGuard();
    ~ProgressGuard();
    ProgressGuard(const ProgressGuard&) = delete;
    ProgressGuard& operator=(const ProgressGuard&) = delete;

    void SetMax(int value);
    void SetPosition(int value);

private:
    std::unique_ptr<TProgress> own_;
    TProgress* window_ = nullptr;
};

}  // namespace zem
