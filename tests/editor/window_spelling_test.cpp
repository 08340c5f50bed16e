// Spelling as the user types: the check item and its setting, F7, the red wavy underlines where
// the control lays the words out, and the context menu of an unknown word.
#include "../texttools/TextSamples.h"
#include "WindowFixture.h"
#include "ZemMemoSpelling.h"
#include "ZemVoikko.h"

#include <QContextMenuEvent>
#include <QImage>

#include <fstream>
#include <iterator>

using zem::test::W;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class WindowSpelling : public WindowFixture {
protected:
    // Skipped, saying why, where libvoikko or its Finnish dictionary is missing.
    void SetUp() override {
        if (!zem::TSpeller::Shared().Ready()) GTEST_SKIP() << zem::TSpeller::Shared().Problem();
        WindowFixture::SetUp();
    }
    void BeforeWindow() override {
        zem::TSpeller::Shared().LoadPersonal(Path("sanasto.txt"));  // never the user's own list
        std::ofstream(settingsPath, std::ios::binary) << settings;
    }
    void TearDown() override {
        if (!form) return;
        WindowFixture::TearDown();
        zem::TSpeller::Shared().LoadPersonal(zem::TSpeller::DefaultPersonalPath());
    }
    zem::platform::TMemo* Memo() const { return form->Memo; }
    // Every line of the text checked now, as the idle slices would after the first paint.
    zem::platform::TMemoSpelling* Checked() {
        zem::platform::TMemoSpelling* spelling = Memo()->Spelling();
        if (!spelling) return nullptr;
        Memo()->viewport()->repaint();
        spelling->CheckWaitingLines();
        return spelling;
    }
    std::string Text() const { return Memo()->Text(); }
    std::string Selected() const { return Memo()->SelText(); }
    // The x of an offset where the control lays it out.
    int XOf(std::size_t offset) {
        Memo()->SetCaretAndAnchor(offset, offset);
        return Memo()->CaretRect().x();
    }
    // The context menu as a right click at the middle of the bytes [from, to) opens it.
    QMenu* ContextMenuAt(std::size_t from, std::size_t to) {
        const int left = XOf(from), right = XOf(to);
        const QPoint at((left + right) / 2, Memo()->CaretRect().center().y());
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, Memo()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(Memo()->viewport(), &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static std::vector<std::string> Entries(const QMenu* menu) {
        std::vector<std::string> out;
        for (const QAction* a : menu->actions()) out.push_back(a->isSeparator() ? "-" : a->text().toStdString());
        return out;
    }
    static QAction* Entry(const QMenu* menu, const char* text) {
        for (QAction* a : menu->actions())
            if (a->text() == QString::fromUtf8(text)) return a;
        return nullptr;
    }

    std::string settings = "[Zem-Editori]\r\nOikoluku=1\r\n";
};

class WindowSpellingOff : public WindowSpelling {
protected:
    void BeforeWindow() override {
        settings = "[Zem-Editori]\r\n";
        WindowSpelling::BeforeWindow();
    }
};

TEST_F(WindowSpellingOff, TheCheckItemTurnsSpellingOnInEveryDocumentAndIsStored) {
    EXPECT_FALSE(form->MnOikoluku->isChecked());
    EXPECT_EQ(Memo()->Spelling(), nullptr);
    Action("MnOikoluku")->trigger();
    EXPECT_TRUE(form->MnOikoluku->isChecked());
    EXPECT_NE(Memo()->Spelling(), nullptr);
    Action("MnUusi")->trigger();
    EXPECT_NE(Memo()->Spelling(), nullptr);  // a new document as well
    Action("MnTallennaasetukset")->trigger();
    std::string value;
    zem::IniReadString("Zem-Editori", "Oikoluku", "", value, settingsPath);
    EXPECT_EQ(value, "1");
    Action("MnOikoluku")->trigger();
    EXPECT_EQ(Memo()->Spelling(), nullptr);
    form->SaveDocumentState();
    form->Kielekkeet->SelectTab(0);
    form->RestoreDocumentState();
    EXPECT_EQ(form->Memo->Spelling(), nullptr);  // and off in every document
}

TEST_F(WindowSpelling, StartsAsStoredAndF7GoesFromUnknownWordToUnknownWordRound) {
    ASSERT_TRUE(form->MnOikoluku->isChecked());
    Memo()->SetText(W("Helsingissä kirjoitttaa ja\r\nkoirra haukkuu.\r\nHyvä."));
    Memo()->SetCaretAndAnchor(13, 13);  // inside the first unknown word: it is passed
    struct Step {
        std::string selected;
        int start;
    } steps[] = {{"koirra", 28}, {"kirjoitttaa", 12}, {"koirra", 28}};
    for (const Step& s : steps) {
        Key(Qt::Key_F7);
        EXPECT_EQ(Selected(), s.selected);
        EXPECT_EQ(Memo()->SelStart(), s.start);
    }
    Memo()->SetText(W("Hyvä teksti ilman virheitä."));
    prompts.Box(zem::IDOK);
    Key(Qt::Key_F7);
    ASSERT_FALSE(prompts.asked.empty());
    EXPECT_EQ(prompts.asked.back().text, "Ei virheitä");
    EXPECT_EQ(Memo()->SelLength(), 0);
}

TEST_F(WindowSpelling, UnknownWordsGetARedWavyUnderlineWhereTheControlLaysThemOut) {
    // A tab and a foreign character before the words move them on the screen.
    Memo()->SetKeepsForeign(true);
    const std::string line = W("talo\tGda") + "\xC5\x84" + W("sk kirjoitttaa hyvä Helsingisä");
    Memo()->SetText(line, zem::TForeign{8});
    ASSERT_NE(Checked(), nullptr);
    const std::vector<zem::platform::TMemoSpelling::Range>* unknown = Memo()->Spelling()->UnknownOf(0);
    ASSERT_NE(unknown, nullptr);
    ASSERT_EQ(*unknown, (std::vector<zem::platform::TMemoSpelling::Range>{{13, 24}, {30, 40}}));
    std::vector<std::pair<int, int>> expected;
    for (const auto& [from, to] : *unknown) expected.emplace_back(XOf(from), XOf(to));
    Memo()->SetCaretAndAnchor(0, 0);
    const QImage image = Memo()->viewport()->grab().toImage();
    // The red columns of the first text row, as runs (a descender drawn over the wave may part one).
    std::vector<std::pair<int, int>> runs;
    const int rowHeight = Memo()->CaretRect().height();
    for (int x = 0; x < image.width(); ++x) {
        bool red = false;
        for (int y = 0; y < rowHeight && !red; ++y) {
            const QColor c = image.pixelColor(x, y);
            red = c.red() > 150 && c.green() < 110 && c.blue() < 110;
        }
        if (!red) continue;
        if (!runs.empty() && runs.back().second >= x - 4) runs.back().second = x;
        else runs.emplace_back(x, x);
    }
    ASSERT_EQ(runs.size(), expected.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_NEAR(runs[i].first, expected[i].first, 2) << i;
        EXPECT_NEAR(runs[i].second, expected[i].second, 2) << i;
    }
}

TEST_F(WindowSpelling, AnEditDropsTheLinesResultsAndTheLinesAfterMoveWithTheirs) {
    using Ranges = std::vector<zem::platform::TMemoSpelling::Range>;
    Memo()->SetText(W("koirra\r\nhyvä\r\nkissaa on kirjoitttaa"));
    ASSERT_NE(Checked(), nullptr);
    Memo()->SetCaretAndAnchor(0, 0);
    Key(Qt::Key_Return);  // a new first line: every line moves down
    zem::platform::TMemoSpelling* spelling = Memo()->Spelling();
    ASSERT_NE(spelling->UnknownOf(3), nullptr);  // the last line kept its result, one line lower
    EXPECT_EQ(*spelling->UnknownOf(3), (Ranges{{10, 21}}));
    ASSERT_NE(spelling->UnknownOf(1), nullptr);  // words met before: checked at once
    EXPECT_EQ(*spelling->UnknownOf(1), (Ranges{{0, 6}}));
    Memo()->SetCaretAndAnchor(0, 0);
    Type("qwzx");
    EXPECT_EQ(spelling->UnknownOf(0), nullptr);  // a new word waits for the idle check
    spelling->CheckWaitingLines();
    ASSERT_NE(spelling->UnknownOf(0), nullptr);
    EXPECT_EQ(*spelling->UnknownOf(0), (Ranges{{0, 4}}));
}

TEST_F(WindowSpelling, TheContextMenuOffersCorrectionsAsOneUndoStepAboveTheEditEntries) {
    const std::string text = W("Iso koirra haukkuu.");
    Memo()->SetText(text);
    ASSERT_NE(Checked(), nullptr);
    QMenu* menu = ContextMenuAt(4, 10);
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string> entries = Entries(menu);
    ASSERT_GE(entries.size(), 13u);
    EXPECT_LE(entries.size(), 12u + 8u);  // at most eight corrections
    const auto editAt = std::find(entries.begin(), entries.end(), "&Kumoa") - entries.begin();
    EXPECT_EQ(std::vector<std::string>(entries.begin() + editAt - 4, entries.begin() + editAt),
              (std::vector<std::string>{"-", "Lisää sanastoon", "Ohita kaikki", "-"}));
    EXPECT_EQ(entries.front(), "koira");
    Entry(menu, "koira")->trigger();
    menu->close();
    EXPECT_EQ(Text(), W("Iso koira haukkuu."));
    Memo()->undo();
    EXPECT_EQ(Text(), text);
    // A known word offers only the edit entries.
    QMenu* plain = ContextMenuAt(11, 18);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(Entries(plain).front(), "&Kumoa");
    plain->close();
}

TEST_F(WindowSpelling, AWordAddedToTheListIsWrittenAndKnownAndAnIgnoredOneOnlyKnown) {
    Memo()->SetText(W("Zemmiä ja Zemmiöö"));
    ASSERT_NE(Checked(), nullptr);
    ASSERT_EQ(Memo()->Spelling()->UnknownOf(0)->size(), 2u);
    QMenu* menu = ContextMenuAt(0, 6);
    ASSERT_NE(menu, nullptr);
    Entry(menu, "Lisää sanastoon")->trigger();
    menu->close();
    EXPECT_EQ(ReadFile(Path("sanasto.txt")), "Zemmiä\n");
    menu = ContextMenuAt(10, 17);
    ASSERT_NE(menu, nullptr);
    Entry(menu, "Ohita kaikki")->trigger();
    menu->close();
    EXPECT_EQ(ReadFile(Path("sanasto.txt")), "Zemmiä\n");
    ASSERT_NE(Checked(), nullptr);
    EXPECT_TRUE(Memo()->Spelling()->UnknownOf(0)->empty());
    zem::TSpeller next;  // the next start reads the list
    next.LoadPersonal(Path("sanasto.txt"));
    EXPECT_TRUE(next.Known(std::string("Zemmiä")));
    EXPECT_FALSE(next.Known(std::string("Zemmiöö")));
}

class EarlierWindowSpelling : public WindowSpelling {
    const zem::TProgramVariant& Variant() override { return zem::EarlierVariant(); }
};

TEST_F(EarlierWindowSpelling, HasNoSpellingEvenWithTheSettingOn) {
    EXPECT_EQ(Memo()->Spelling(), nullptr);
    Memo()->SetText(W("kirjoitttaa"));
    Key(Qt::Key_F7);
    EXPECT_EQ(Memo()->SelLength(), 0);
    Action("MnTallennaasetukset")->trigger();
    std::string value;
    zem::IniReadString("Zem-Editori", "Oikoluku", "", value, settingsPath);
    EXPECT_EQ(value, "1");  // kept as it was for the full build
}

}  // namespace
