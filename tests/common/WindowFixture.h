#pragma once
// The main window under test: a real TTextForm on the offscreen platform, scripted prompts that
// answer every question from a queue, a temporary settings file and a fixed 1920 x 1080 screen.
// Keys are sent as real key events to the current memo, so menu shortcuts and key handlers run
// as they do for the user.
#include "ZemApplication.h"
#include "ZemCodec.h"
#include "ZemFiles.h"
#include "ZemForms.h"
#include "ZemMemo.h"
#include "ZemPrompts.h"
#include "ZemTabs.h"
#include "ZemWin.h"
#include "Zemed_edt.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settingsPath = Path("ZemEdit32.ini");
        // The backup, the run record and the save journals of each window stay in the test's own
        // folder: a journal left in the user's state folder must not ask questions here.
        if (const char* tmp = std::getenv("TMP")) savedTmp = tmp;
        if (const char* state = std::getenv("XDG_STATE_HOME")) savedState = state;
        setenv("TMP", dir.path().toStdString().c_str(), 1);
        setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
        zem::SetDefaultSettingsPath(settingsPath);
        zem::PlacementFile() = settingsPath;
        zem::platform::SetPrompts(&prompts);
        zem::platform::SetScreenSizeOverride(QSize(1920, 1080));
        zem::SetApplicationTitle("Zem Editor");
        BeforeWindow();
        form = std::make_unique<zem::TTextForm>(CommandLine(), Variant());
        form->show();
        QApplication::setActiveWindow(form.get());
        form->Memo->setFocus();
        QApplication::processEvents();
    }

    void TearDown() override {
        EXPECT_EQ(prompts.unexpected, 0) << "a question was asked that no answer was scripted for";
        EXPECT_TRUE(prompts.answers.empty()) << "scripted answers were left unused";
        form.reset();  // destroyed without the closing questions
        static zem::platform::TScriptedPrompts silent;
        zem::platform::SetPrompts(&silent);
        zem::platform::SetScreenSizeOverride(QSize());
        savedTmp ? setenv("TMP", savedTmp->c_str(), 1) : unsetenv("TMP");
        savedState ? setenv("XDG_STATE_HOME", savedState->c_str(), 1) : unsetenv("XDG_STATE_HOME");
    }

    // Hooks for derived fixtures: settings to write before the window is created, and the
    // command-line files it is given.
    virtual void BeforeWindow() {}
    virtual std::vector<std::string> CommandLine() { return {}; }
    // Which of the two programs the window is.
    virtual const zem::TProgramVariant& Variant() { return zem::FullVariant(); }

    std::string Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }

    // A real key press and release on the current memo (with the modifier keys' own presses).
    // A printable key without Ctrl or Alt carries its character, as the keyboard gives it.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QString text;
        if (key >= 0x20 && key <= 0x7E && !(modifiers & (Qt::ControlModifier | Qt::AltModifier))) {
            text = QChar(key);
            if (!(modifiers & Qt::ShiftModifier)) text = text.toLower();
        } else if (key == Qt::Key_Tab || key == Qt::Key_Return) {
            text = key == Qt::Key_Tab ? QStringLiteral("\t") : QStringLiteral("\r");
        }
        QTest::sendKeyEvent(QTest::Click, form->Memo, Qt::Key(key), text, modifiers);
    }
    // Types each character as its own key (Qt's key codes are the upper-case Latin-1 values).
    void Type(const char* utf8) {
        for (QChar ch : QString::fromUtf8(utf8))
            QTest::sendKeyEvent(QTest::Click, form->Memo, Qt::Key(ch.toUpper().unicode()), QString(ch), Qt::NoModifier);
    }

    std::string StatusText() const { return form->Status->text().toStdString(); }
    std::string TabCaption(int i) const { return form->Kielekkeet->tabText(i).toStdString(); }
    QAction* Action(const char* name) const { return form->findChild<QAction*>(QString::fromLatin1(name)); }

    QTemporaryDir dir;
    std::optional<std::string> savedTmp, savedState;
    std::string settingsPath;
    zem::platform::TScriptedPrompts prompts;
    std::unique_ptr<zem::TTextForm> form;
};
