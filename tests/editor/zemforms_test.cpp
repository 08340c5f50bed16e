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
        // PlacementFile() returns a reference, so the assignment redirects loading and saving to a
        // fresh directory for each test. The caption set next is the section the tests read and
        // write there.
        zem::PlacementFile() = dir.filePath(QStringLiteral("p.ini")).toStdString();
        form.SetCaption("Ikkuna");
    }
    // The overrides outlive the form; an empty size and an empty list remove them, so that no
    // later test is laid out on this pretended screen.
    void TearDown() override {
        zem::platform::SetScreenSizeOverride(QSize());
        zem::platform::SetScreenAreasOverride({});
    }
    void Screen(int w, int h) { zem::platform::SetScreenSizeOverride(QSize(w, h)); }
    void Place(int l, int t, int w, int h) {
        form.move(l, t);
        form.resize(w, h);
    }
    // Declared before the form and so destroyed after it: the directory still exists while the
    // form is being destroyed.
    QTemporaryDir dir;
    TZemForm form;
};

}  // namespace

// A window near the right or bottom edge is stored as position - screen size - 1000: 1500 - 1920 -
// 1000 = -1420 and 700 - 1080 - 1000 = -1380. The first case is 1420 px from the right edge and
// keeps its plain numbers.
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

// Reading reverses the anchoring with the present screen: -1420 + 1000 + 1280 = 860 and -1380 +
// 1000 + 800 = 420. A text with a missing or non-numeric field is refused as a whole.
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
        // A known start for each case: after a refused text the form must still have exactly these
        // values.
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
    // The caption changes after loading, yet saving must use the section "Ikkuna" and put that
    // caption back.
    form.SetCaption("Muu otsikko");
    form.SavePlacement();
    EXPECT_EQ(form.Caption(), "Ikkuna");
    std::string stored;
    EXPECT_TRUE(zem::IniReadString("Ikkuna", "Paikka", "", stored, zem::PlacementFile()));
    EXPECT_EQ(stored, "100,80,400,300");
    // Moved away first, so that the placement checked below can only come from the file.
    Place(5, 5, 200, 200);
    EXPECT_TRUE(form.LoadPlacement());
    EXPECT_EQ(form.PlacementText(), "100,80,400,300");
}

// A window is pulled back once its left or top lies beyond the screen, and then ends 2 px inside:
// 1920 - 400 - 2 = 1518. At 1900 the left edge is still on the screen, so the window stays
// although most of it is outside. Negative positions are left alone.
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

// The function takes plain rectangles, so no form is needed. A window moves no further than it
// must: from below both screens it goes up to 1024 - 300 = 724 and keeps its left. The one at 1800
// has 120 px on a and 880 px on b, so it goes to b and is cut to its height, 1024. Without screens
// the frame comes back unchanged.
TEST(FitOnScreens, OnlyAnUnreachableOrTooLargeWindowIsMoved) {
    const QRect a(0, 0, 1920, 1080), b(1920, 0, 1280, 1024);  // b to the right of a, less high
    struct Case {
        const char* name;
        QList<QRect> screens;
        QRect frame, want;
    } cases[] = {
        {"on a screen", {a, b}, {100, 80, 640, 480}, {100, 80, 640, 480}},
        {"larger than its screen", {a, b}, {100, 80, 2400, 1300}, {0, 0, 1920, 1080}},
        {"below both screens: onto the nearer", {a, b}, {2000, 1100, 400, 300}, {2000, 724, 400, 300}},
        {"title bar above the top edge", {a, b}, {300, -50, 400, 300}, {300, 0, 400, 300}},
        {"beyond the left edge, 100 px of title bar left", {a, b}, {-1500, 80, 1600, 600}, {-1500, 80, 1600, 600}},
        {"beyond the left edge, 30 px of title bar left", {a, b}, {-370, 80, 400, 300}, {0, 80, 400, 300}},
        {"mostly on the lower screen and higher than it", {a, b}, {1800, 0, 1000, 1050}, {1920, 0, 1000, 1024}},
        {"placed at scale 1, opened at scale 2", {{0, 0, 640, 450}}, {100, 80, 1200, 800}, {0, 0, 640, 450}},
        {"no screen known", {}, {5000, 5000, 400, 300}, {5000, 5000, 400, 300}},
    };
    for (const Case& c : cases) EXPECT_EQ(zem::FitOnScreens(c.frame, 20, c.screens), c.want) << c.name;
}

TEST_F(ZemForms, ALoadedPlacementIsBroughtOntoASmallerScreen) {
    struct Case {
        const char* stored;
        QSize screen;
        QRect kept;  // empty: anywhere within the screen
    } cases[] = {
        {"100,80,1200,800", QSize(1920, 1080), {100, 80, 1200, 800}},
        {"100,80,1200,800", QSize(640, 450), {}},
        {"1500,900,400,300", QSize(960, 540), {}},  // a place only the larger screen had
        {"-1420,80,320,300", QSize(960, 540), {540, 80, 320, 300}},  // anchored to the right edge
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ASSERT_TRUE(zem::IniWriteString("Ikkuna", "Paikka", c.stored, zem::PlacementFile()));
        // Set before loading, because the anchoring and the fitting both depend on the screen
        // size: -1420 + 1000 + 960 = 540.
        Screen(c.screen.width(), c.screen.height());
        Place(1, 2, 100, 100);
        ASSERT_TRUE(form.LoadPlacement());
        // pos() is the corner of the frame, so frameGeometry's size is used to include title bar
        // and borders in the check that everything is on the screen. The kept placements are
        // compared by the size without the frame, as stored.
        const QRect frame(form.pos(), form.frameGeometry().size());
        if (!c.kept.isEmpty())
            EXPECT_EQ(QRect(form.pos(), form.size()), c.kept);
        else
            EXPECT_TRUE(QRect(QPoint(0, 0), c.screen).contains(frame))
                << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }
}
