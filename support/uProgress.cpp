/*
 * Sends progress calls to one shared sink, which the outermost guard owns and nested guards only
 * borrow.
 */
#include "uProgress.h"

namespace zem {
namespace {

class SilentProgress final : public TProgress {
public:
    void SetMax(int) override {}
    void SetPosition(int) override {}
};

// Built on first call, so installing during static initialization works too.
ProgressFactory& Factory() {
    static ProgressFactory factory;
    return factory;
}

TProgress*& Shared() {  // the one progress window of the program, when one exists
    static TProgress* shared = nullptr;
    return shared;
}

}  // namespace

void InstallProgressFactory(ProgressFactory factory) { Factory() = std::move(factory); }

ProgressGuard::ProgressGuard() {
    if (Shared()) {
        window_ = Shared();
        return;
    }
    if (Factory()) own_ = Factory()();
    // Also covers a factory that returns null, so window_ is never null.
    if (!own_) own_ = std::make_unique<SilentProgress>();
    window_ = own_.get();
    Shared() = window_;
}

ProgressGuard::~ProgressGuard() {
    // A nested guard has no own_ and leaves the outer window shared.
    if (own_) Shared() = nullptr;
}

void ProgressGuard::SetMax(int value) { window_->SetMax(value); }
void ProgressGuard::SetPosition(int value) { window_->SetPosition(value); }

}  // namespace zem
