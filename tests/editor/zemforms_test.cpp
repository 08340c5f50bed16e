// TZemForm: placement text with its screen-edge anchoring, applying, storing, keeping on screen.
#include "ZemApplication.h"
#include "ZemFiles.h"
#include "ZemForms.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using zem::TZemForm;

namespace {

struct ZemForms : ::testing::Test {
    void SetUp() override {
        zem::PlacementFile() = dir.filePath(QStringLiteral("p.ini")).toStdString();
        form.SetCaption("Ikkuna");
    }
    void TearDown() override { zem::platform::SetScreenSizeOverride(QSize()); }
    void Screen(int w, int h) { zem::platform::SetScreenSizeOverride(QSize(w, h)); }
    void Place(int l, int t, int w, int h) {
        form.move(l, t);
        form.resize(w, h);
    }
    QTemporaryDir dir;
    TZemForm form;
};

}  // namespace

TEST_F(ZemForms, PlacementTextAnchorsNearEdges) {
    struct Case {
        int l, t, w, h;
        const char* text;
    } cases[] = {
        {100, 80, 400, 300, "100,80,400,300"},
        {1500, 80, 320, 300, "-1420,80,320,300"},  // 100 px from the right edge
        {100, 700, 400, 200, "100,-1380,400,200"},  // 180 px from the bottom edge
        {-1500, 80, 400, 300, "-1500,80,400,300"},
    };
    Screen(1920, 1080);
    for (const Case& c : cases) {
        Place(c.l, c.t, c.w, c.h);
        EXPECT_EQ(form.PlacementText(), c.text);
    }
}

TEST_F(ZemForms, ApplyPlacement) {
    struct Case {
        const char* text;
        bool ok;
        int l, t, w, h;
    } cases[] = {
        {"-1420,80,320,300", true, 860, 80, 320, 300},  // again 100 px from the right on 1280
        {"100,-1380,400,200", true, 100, 420, 400, 200},
        {"-1500,10,400,300", true, 780, 10, 400, 300},   // read as anchored to the right
        {"10,20,abc,400", false, 1, 2, 300, 200},
        {"10,20,300", false, 1, 2, 300, 200},
        {"+5,-0,123456789,200", true, 5, 0, 12345678, 200},  // fields cut to 8 characters
    };
    Screen(1280, 800);
    for (const Case& c : cases) {
        Place(1, 2, 300, 200);
        EXPECT_EQ(form.ApplyPlacement(c.text), c.ok) << c.text;
        EXPECT_EQ(form.x(), c.l) << c.text;
        EXPECT_EQ(form.y(), c.t) << c.text;
        EXPECT_EQ(form.width(), c.w) << c.text;
        EXPECT_EQ(form.height(), c.h) << c.text;
    }
}

TEST_F(ZemForms, SaveAndLoadUnderTheLoadedCaption) {
    Screen(1920, 1080);
    Place(100, 80, 400, 300);
    EXPECT_FALSE(form.LoadPlacement());  // no file yet: stays where it is
    EXPECT_EQ(form.x(), 100);
    form.SetCaption("Muu otsikko");
    form.SavePlacement();
    EXPECT_EQ(form.Caption(), "Ikkuna");
    std::string stored;
    EXPECT_TRUE(zem::IniReadString("Ikkuna", "Paikka", "", stored, zem::PlacementFile()));
    EXPECT_EQ(stored, "100,80,400,300");
    Place(5, 5, 200, 200);
    EXPECT_TRUE(form.LoadPlacement());
    EXPECT_EQ(form.PlacementText(), "100,80,400,300");
}

TEST_F(ZemForms, KeepOnScreenPullsBackOnlyFromRightAndBottom) {
    struct Case {
        int l, t;
        int wantL, wantT;
    } cases[] = {{3000, 100, 1920 - 400 - 2, 100}, {100, 2000, 100, 1080 - 300 - 2}, {-500, -50, -500, -50},
                 {1900, 100, 1900, 100}};
    Screen(1920, 1080);
    for (const Case& c : cases) {
        Place(c.l, c.t, 400, 300);
        form.FormActivate();
        EXPECT_EQ(form.x(), c.wantL);
        EXPECT_EQ(form.y(), c.wantT);
    }
}
