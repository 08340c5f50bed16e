// Qt's font dialog as the prompts set it up, with Qt's Finnish texts as the program has them.
#include "ZemPrompts.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontDialog>
#include <QFontInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace zem::platform;

namespace {

// Each test gets its own translator and scripted prompts as members, installed before the body
// runs and detached before the fixture is destroyed.
class FontDialog : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed load is fatal here, so the test body is skipped instead of comparing Finnish
        // texts with untranslated ones.
        ASSERT_TRUE(finnish.load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"),
                                 QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&finnish);
        SetPrompts(&prompts);
    }
    // Both installed objects are members that die with the fixture, so neither may stay registered
    // after this.
    void TearDown() override {
        QCoreApplication::removeTranslator(&finnish);
        // Static, because this object stays installed after the test and must outlive the fixture.
        static TScriptedPrompts silent;
        SetPrompts(&silent);
    }
    QTranslator finnish;
    TScriptedPrompts prompts;
};

TEST_F(FontDialog, OpensOnTheFontsOwnStyleAndGivesItBackUnchanged) {
    struct Case {
        const char* family;
        bool bold, italic;
    } cases[] = {{"Liberation Mono", false, false}, {"Liberation Mono", true, false},
                 {"Liberation Mono", false, true}, {"DejaVu Sans Mono", true, true},
                 {"DejaVu Sans Mono", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : "") + (c.italic ? " italic" : ""));
        const QFont font(QString::fromLatin1(c.family), 13, c.bold ? QFont::Bold : QFont::Normal, c.italic);
        // Qt silently substitutes another font for a missing family; QFontInfo names the one
        // really used, so a substitute stops the test here.
        ASSERT_EQ(QFontInfo(font).family(), font.family()) << "the test needs this font installed";
        QFontDialog dialog;
        SetUpFontDialog(dialog, font, nullptr);
        const QFont shown = FontOfDialog(dialog);
        EXPECT_EQ(shown.family(), font.family());
        EXPECT_EQ(shown.pointSize(), 13);
        EXPECT_EQ(shown.bold(), c.bold);
        EXPECT_EQ(shown.italic(), c.italic);
        // A style name left in the font would take precedence over weight and italic in Qt's font
        // matching, so later bold or italic changes could have no effect.
        EXPECT_TRUE(shown.styleName().isEmpty());
        // The null colour pointer passed above means that no colour button is made.
        EXPECT_EQ(dialog.findChild<QPushButton*>(QStringLiteral("FontColorButton")), nullptr);
    }
}

TEST_F(FontDialog, ItsColourButtonAsksForTheTextColour) {
    QColor color(Qt::black);
    QFontDialog dialog;
    SetUpFontDialog(dialog, QFont(QStringLiteral("Liberation Mono"), 11), &color);
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("FontColorButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text().toStdString(), "&Väri ...");
    EXPECT_FALSE(button->autoDefault()) << "Enter must stay OK";
    // An answer without a colour must leave the caller's variable as it was, still black.
    prompts.Color(std::nullopt);
    button->click();
    EXPECT_EQ(color, QColor(Qt::black));
    prompts.Color(QColor(255, 0, 0));
    button->click();
    EXPECT_EQ(color, QColor(255, 0, 0));
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].caption, "Valitse tekstin väri");
    // The second request carries the colour held before its answer: black, since the first click
    // changed nothing, and not the red it returns.
    EXPECT_EQ(prompts.asked[1].text, "#000000");
    EXPECT_EQ(dialog.result(), 0) << "the colour button does not close the dialog";
    EXPECT_EQ(prompts.unexpected, 0);
}

}  // namespace
