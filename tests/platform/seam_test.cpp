// The tab strip's notifications, the prompts' filters and scripted answers, the progress window.
#include "ZemApplication.h"
#include "ZemProgressForm.h"
#include "ZemPrompts.h"
#include "ZemTabs.h"
#include "ZemWin.h"

#include <QApplication>
#include <QProgressBar>
#include <QWindow>
#include <QTest>
#include <gtest/gtest.h>

using namespace zem::platform;

TEST(Tabs, OnlyAUserClickNotifiesAndChangingCanRefuse) {
    TTabControl tabs;
    for (const char* t : {"a", "b", "c"}) tabs.addTab(QString::fromLatin1(t));
    tabs.resize(400, 30);
    tabs.show();
    std::vector<std::string> events;
    bool allow = true;
    tabs.OnChanging = [&] {
        events.push_back("changing " + std::to_string(tabs.currentIndex()));
        return allow;
    };
    tabs.OnChange = [&] { events.push_back("change " + std::to_string(tabs.currentIndex())); };

    tabs.SelectTab(1);
    EXPECT_TRUE(events.empty());
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
    EXPECT_EQ(events, (std::vector<std::string>{"changing 1", "change 2"}));
    events.clear();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());  // already selected
    EXPECT_TRUE(events.empty());
    allow = false;
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
    EXPECT_EQ(events, (std::vector<std::string>{"changing 2"}));
    EXPECT_EQ(tabs.currentIndex(), 2);
}

// A "&" in a file name makes Qt give the tab a mnemonic; Alt with that letter is a user's
// choice of tab like a click, never a silent switch behind the window's back.
TEST(Tabs, AMnemonicInATabCaptionNotifiesLikeAClick) {
    QWidget window;
    auto* tabs = new TTabControl(&window);
    for (const char* t : {"a.txt", "R&D.txt"}) tabs->addTab(QString::fromLatin1(t));
    auto* focus = new QWidget(&window);
    focus->setFocusPolicy(Qt::StrongFocus);
    window.show();
    QApplication::setActiveWindow(&window);
    focus->setFocus();
    std::vector<std::string> events;
    tabs->OnChanging = [&] {
        events.push_back("changing " + std::to_string(tabs->currentIndex()));
        return true;
    };
    tabs->OnChange = [&] { events.push_back("change " + std::to_string(tabs->currentIndex())); };
    QTest::keyClick(focus, Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(events, (std::vector<std::string>{"changing 0", "change 1"}));
    EXPECT_EQ(tabs->currentIndex(), 1);
}

TEST(Prompts, FiltersBecomeQtFilters) {
    EXPECT_EQ(QtFilters("Tekstitiedostot|*.txt|Hyper|*.htm;*.html|<kaikki tiedostot>|*"),
              (std::vector<std::string>{"Tekstitiedostot (*.txt)", "Hyper (*.htm *.html)", "<kaikki tiedostot> (*)"}));
    EXPECT_TRUE(QtFilters("").empty());
}

TEST(Prompts, ScriptedAnswersComeInOrderAndMissingOnesAreCounted) {
    TScriptedPrompts p;
    SetPrompts(&p);
    p.Box(zem::IDCANCEL);
    p.Save(std::string("/tmp/x.rtf"), 2);
    EXPECT_FALSE(zem::OkCancelBox("Otsikko", "Teksti"));
    FileDialogRequest request{"", "a.txt", "T|*.txt|R|*.rtf", 1, "txt"};
    EXPECT_EQ(p.SaveFileName(request), std::optional<std::string>("/tmp/x.rtf"));
    EXPECT_EQ(request.filterIndex, 2);
    EXPECT_EQ(p.asked.front().caption, "Otsikko");
    EXPECT_EQ(p.asked.front().flags, zem::MB_OKCANCEL | zem::MB_ICONQUESTION);
    EXPECT_EQ(p.unexpected, 0);
    QColor c = Qt::red;
    EXPECT_FALSE(p.ChooseColor(c, "Valitse tekstin väri"));  // nothing scripted: cancelled, and counted
    EXPECT_EQ(c, QColor(Qt::red));
    EXPECT_EQ(p.unexpected, 1);
    static TScriptedPrompts silent;
    SetPrompts(&silent);
}

TEST(Progress, CaptionMaximumAndStayingOnTop) {
    zem::SetApplicationTitle("Zem Editor");
    TProgressForm form;
    EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Zem Editor - odota"));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form.isVisible());
    struct Case { int set, max; } cases[] = {{0, 100}, {-5, 100}, {1, 1}, {999999, 999999}};
    for (const Case& c : cases) {
        form.SetMax(c.set);
        EXPECT_EQ(form.Bar()->maximum(), c.max) << c.set;
    }
    form.SetPosition(500);
    EXPECT_EQ(form.Bar()->value(), 500);
}

// The operation handles no events while it runs: the window must be on the screen and painted
// before the constructor returns, or it stays blank to the end.
TEST(Progress, PaintedBeforeTheOperationStarts) {
    struct BarPaints : QObject {
        int paints = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            paints += e->type() == QEvent::Paint && o->objectName() == QStringLiteral("ProgressBar");
            return false;
        }
    } counter;
    qApp->installEventFilter(&counter);
    TProgressForm form;
    qApp->removeEventFilter(&counter);
    ASSERT_NE(form.windowHandle(), nullptr);
    EXPECT_TRUE(form.windowHandle()->isExposed());
    EXPECT_GT(counter.paints, 0);
}

// The bar is painted at once when what it shows changes, and not again for the same picture,
// so a long operation does not paint once per line. The window opens in the screen's centre.
TEST(Progress, PaintsAtOnceAndOnlyWhenTheBarChanges) {
    zem::platform::SetScreenSizeOverride(QSize(1920, 1080));
    TProgressForm form;
    zem::platform::SetScreenSizeOverride(QSize());
    EXPECT_EQ(form.pos(), QPoint((1920 - 303) / 2, (1080 - 32) / 2));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    const_cast<QProgressBar*>(form.Bar())->installEventFilter(&counter);
    form.SetMax(1000);
    struct Case {
        int position;
        bool painted;
    } cases[] = {{500, true}, {500, false}, {501, false}, {1000, true}};
    for (const Case& c : cases) {
        counter.paints = 0;
        form.SetPosition(c.position);
        EXPECT_EQ(counter.paints > 0, c.painted) << c.position;
    }
}

TEST(Progress, InstalledFactoryShowsTheWindowForOneOperation) {
    InstallQtProgress();
    {
        zem::ProgressGuard guard;
        bool shown = false;
        for (QWidget* w : QApplication::topLevelWidgets()) shown |= qobject_cast<TProgressForm*>(w) && w->isVisible();
        EXPECT_TRUE(shown);
    }
    for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(qobject_cast<TProgressForm*>(w), nullptr);
    zem::InstallProgressFactory(nullptr);
}
