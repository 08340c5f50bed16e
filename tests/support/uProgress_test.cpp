/*
 * Checks that a progress window lives exactly as long as the outermost ProgressGuard, also when an
 * exception ends the work. The fixture installs a factory whose windows write into a shared
 * Recorder, and the tests read its counts and calls after the guards have gone. The last test uses
 * guards with no factory installed.
 */
#include "uProgress.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

struct Recorder {
    int created = 0, destroyed = 0;
    // One list for both kinds of call keeps their order: SetMax(2) then SetPosition(0) reads
    // -1002, 0.
    std::vector<int> calls;  // SetMax as -1000-value, SetPosition as value
};

class RecordingProgress final : public zem::TProgress {
public:
    explicit RecordingProgress(Recorder& r) : r_(r) { ++r_.created; }
    ~RecordingProgress() override { ++r_.destroyed; }
    void SetMax(int v) override { r_.calls.push_back(-1000 - v); }
    void SetPosition(int v) override { r_.calls.push_back(v); }
private:
    // A reference, since the counts are read after the window is destroyed.
    Recorder& r_;
};

class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        zem::InstallProgressFactory([this] { return std::make_unique<RecordingProgress>(rec); });
    }
    // The factory captures this fixture, so it must not outlive it.
    void TearDown() override { zem::InstallProgressFactory({}); }
    Recorder rec;
};

TEST_F(ProgressTest, WindowIsRemovedAtTheEndAndWhenTheWorkThrows) {
    {
        zem::ProgressGuard g;
        g.SetMax(2);
        g.SetPosition(0);
    }
    EXPECT_EQ(rec.created, 1);
    EXPECT_EQ(rec.destroyed, 1);
    EXPECT_EQ(rec.calls, (std::vector<int>{-1002, 0}));

    EXPECT_THROW(
        {
            zem::ProgressGuard g;
            throw std::runtime_error("fails");
        },
        std::runtime_error);
    EXPECT_EQ(rec.created, 2);
    EXPECT_EQ(rec.destroyed, 2);
}

TEST_F(ProgressTest, NestedGuardReusesTheOneWindow) {
    zem::ProgressGuard outer;
    {
        zem::ProgressGuard inner;
        inner.SetPosition(5);
    }
    // The inner guard neither creates a window nor destroys the outer one's.
    EXPECT_EQ(rec.created, 1);
    EXPECT_EQ(rec.destroyed, 0);
    EXPECT_EQ(rec.calls, (std::vector<int>{5}));
}

TEST(ProgressSilent, WorksWithoutAnyFactory) {
    zem::ProgressGuard g;
    g.SetMax(0);
    g.SetPosition(1);
}

}  // namespace
