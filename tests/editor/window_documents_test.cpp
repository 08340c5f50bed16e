// Documents and tabs: creating, switching, closing, quitting.
#include "WindowFixture.h"

#include <QCloseEvent>
#include <QTest>

using WindowDocuments = WindowFixture;

namespace {

// Clicks the centre of the tab as it is laid out at the moment of the call. The rectangle is read
// afresh each time because tabs can move to another row when the selection changes.
void ClickTab(zem::TTextForm& form, int i) {
    QTest::mouseClick(form.Kielekkeet, Qt::LeftButton, {}, form.Kielekkeet->tabRect(i).center());
}

}  // namespace

// Three documents get different text, selection, modified mark, character set and file name, then
// each is visited and compared with what it was given. Nothing here stores a state by hand:
// NewDocument and the tab switch have to do it.
TEST_F(WindowDocuments, SwitchingRestoresEachDocumentsState) {
    // tab 0: modified, DOS, selection 1..3; tab 1: unmodified, HTML, caret at 2; tab 2: UTF
    Type("abcdef");
    form->Memo->SetSelStart(1);
    form->Memo->SetSelLength(2);
    form->mnDosMerkit->setChecked(true);
    form->FFileName = "/a/eka.txt";
    // The state set on tab 0 is still only in the memo, the menu and FFileName here, so
    // NewDocument has to store it before the new document takes over.
    form->NewDocument();
    form->Memo->SetText("xyz");
    form->Memo->SetModified(false);
    form->Memo->SetSelStart(2);
    form->mnHTMLmerkit->setChecked(true);
    form->NewDocument();
    form->MnUTFMerkit->setChecked(true);

    struct Case {
        int tab;
        bool byMouse;
        const char* text;
        int start, length;
        bool modified;
        const char* tick;
        const char* file;
    } cases[] = {
        {0, true, "abcdef", 1, 2, true, "mnDosMerkit", "/a/eka.txt"},
        {1, true, "xyz", 2, 0, false, "mnHTMLmerkit", ""},
        {2, false, "", 0, 0, false, "MnUTFMerkit", ""},
        {0, true, "abcdef", 1, 2, true, "mnDosMerkit", "/a/eka.txt"},
    };
    // The rows depend on their order, since each starts from the tab the previous one left. Tab 0
    // is visited twice to show that a restored state is also stored again correctly.
    for (const Case& c : cases) {
        // The key branch only moves forward, so its row needs a tab to the left as its start: from
        // tab 1 a single Ctrl+Tab reaches tab 2.
        if (c.byMouse) {
            ClickTab(*form, c.tab);
        } else {
            while (form->Kielekkeet->currentIndex() < c.tab) Key(Qt::Key_Tab, Qt::ControlModifier);
        }
        ASSERT_EQ(form->Kielekkeet->currentIndex(), c.tab);
        EXPECT_EQ(form->Memo->Text(), c.text) << c.tab;
        EXPECT_EQ(form->Memo->SelStart(), c.start) << c.tab;
        EXPECT_EQ(form->Memo->SelLength(), c.length) << c.tab;
        EXPECT_EQ(form->Memo->Modified(), c.modified) << c.tab;
        // The status text starts with an asterisk for a modified document and with a space
        // otherwise, so the first character alone tells them apart.
        EXPECT_EQ(StatusText()[0], c.modified ? '*' : ' ') << c.tab;
        // Checking all three items, not just the expected one, shows that the previous document's
        // tick has been taken away.
        for (const char* n : {"mnDosMerkit", "mnHTMLmerkit", "MnUTFMerkit"})
            EXPECT_EQ(Action(n)->isChecked(), std::string(n) == c.tick) << c.tab << " " << n;
        EXPECT_EQ(form->FFileName, c.file);
        // Each document has its own memo, and exactly the selected one may be visible.
        for (std::size_t i = 0; i < form->FDocuments.size(); ++i)
            EXPECT_EQ(form->FDocuments[i].memo->isVisible(), int(i) == c.tab);
    }
}

// With 24 tabs in a 600 pixel window the strip has to wrap. The layout rules are checked after the
// first layout, after a click that moves a row and after a key switch, then the strip must shrink
// again as documents close.
TEST_F(WindowDocuments, ManyDocumentsWrapIntoRowsOfTabs) {
    zem::platform::TTabControl* tabs = form->Kielekkeet;
    form->resize(600, 400);
    for (int i = 1; i < 24; ++i) {
        form->NewDocument();
        form->Memo->SetText(std::to_string(i));
        form->Memo->SetModified(false);
    }
    QApplication::processEvents();  // the window takes the strip's new height
    const int rows = tabs->RowCount();
    ASSERT_GT(rows, 2);
    EXPECT_EQ(tabs->height(), rows * tabs->tabRect(0).height());
    EXPECT_EQ(form->TabPanel->y(), tabs->height());  // the ruler and text below every row
    // The rules for any selected tab: tabs lie inside the strip, no two overlap, the hit test at a
    // tab's centre finds that tab, and every row is stretched to the full width.
    auto check = [&] {
        std::vector<int> rightEdges;
        for (int i = 0; i < tabs->count(); ++i) {
            const QRect r = tabs->tabRect(i);
            EXPECT_TRUE(tabs->rect().contains(r)) << i;
            for (int j = 0; j < i; ++j) EXPECT_FALSE(r.intersects(tabs->tabRect(j))) << i << " " << j;
            EXPECT_EQ(tabs->tabAt(r.center()), i);
            // QRect::right() is x + width - 1, so a tab touching the edge has width() - 1. One
            // such tab is expected in each row, which makes their count equal to the row count.
            if (r.right() == tabs->width() - 1) rightEdges.push_back(r.y());
        }
        EXPECT_EQ(int(rightEdges.size()), rows) << "every row reaches the right edge";
        // The selected tab's row lies next to the text.
        EXPECT_EQ(tabs->tabRect(tabs->currentIndex()).bottom(), tabs->height() - 1);
    };
    check();
    // A click on a tab of the top row: the document is switched with its state, and its row
    // comes down to the text.
    int top = 0;
    while (tabs->tabRect(top).y() != 0) ++top;
    ClickTab(*form, top);
    EXPECT_EQ(tabs->currentIndex(), top);
    // Tabs 1 to 23 hold their own number as text, while the first document was left empty.
    EXPECT_EQ(form->Memo->Text(), top == 0 ? "" : std::to_string(top));
    check();
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(tabs->currentIndex(), top + 1);
    EXPECT_EQ(QApplication::focusWidget(), form->Memo);
    check();
    // Fewer documents, fewer rows, and the text grows back.
    while (tabs->count() > 1) form->SuljeMnClick();
    // The closed documents were marked unmodified, so no question was raised. The window takes the
    // lower strip's height only once events have run.
    QApplication::processEvents();
    EXPECT_EQ(tabs->RowCount(), 1);
    EXPECT_EQ(form->TabPanel->y(), tabs->height());
    EXPECT_EQ(tabs->height(), tabs->tabRect(0).height());
}

// The record is one string whose fields each end with the \a character: file name, file time,
// selection start, selection length, modified mark and character set. With the caret at 12 and
// nothing selected, the third and fourth fields are 12 and 0.
TEST_F(WindowDocuments, StateRecordFields) {
    form->FFileName = "/a/b.txt";
    form->FFileTime = "20250222T101530";
    form->Memo->SetText("0123456789abcdef");
    form->Memo->SetSelStart(12);
    form->Memo->SetModified(true);
    form->mnDosMerkit->setChecked(true);
    form->SaveDocumentState();
    EXPECT_EQ(form->FDocuments[0].record, "/a/b.txt\a20250222T101530\a12\a0\a*\aDOS\a");
    form->RestoreDocumentState();
}

// Font, background and word wrap are changed on the first memo and must appear on the memo that
// Ctrl+N creates, as it is a separate control that would otherwise start with its own settings.
TEST_F(WindowDocuments, NewDocumentTakesTheCurrentView) {
    QFont f = form->Memo->font();
    f.setPointSize(17);
    form->Memo->setFont(f);
    form->Memo->SetBackgroundColor(Qt::yellow);
    form->Memo->SetWordWrap(true);
    Key(Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(form->Kielekkeet->count(), 2);
    EXPECT_EQ(TabCaption(1), "~uusi.txt");
    EXPECT_EQ(form->Memo->font().pointSize(), 17);
    EXPECT_EQ(form->Memo->BackgroundColor(), QColor(Qt::yellow));
    EXPECT_TRUE(form->Memo->WordWrap());
    Type("k");  // the new memo is wired like the first
    EXPECT_EQ(StatusText().substr(0, 1), "*");
}

// Closing tab n selects n - 1, or the new tab 0 when n is 0. With a, b and c open, closing 2
// selects b at 1, and closing 0 leaves b selected at 0.
TEST_F(WindowDocuments, ClosingSelectsTheTabBefore) {
    struct Case {
        int close;
        int selected;
        std::vector<std::string> left;
    } cases[] = {{0, 0, {"b", "c"}}, {2, 1, {"a", "b"}}, {1, 0, {"a", "c"}}};
    for (const Case& c : cases) {
        while (form->Kielekkeet->count() > 1) form->SuljeMnClick();
        // The previous row left two documents; closing down to one and refilling it gives every
        // row the same a, b, c.
        form->Memo->SetText("a");
        form->Memo->SetModified(false);
        for (const char* t : {"b", "c"}) {
            form->NewDocument();
            form->Memo->SetText(t);
            form->Memo->SetModified(false);
        }
        // The order matters: the state is stored while the old tab is still selected, and loaded
        // only after the new one is.
        form->SaveDocumentState();
        form->Kielekkeet->SelectTab(c.close);
        form->RestoreDocumentState();
        Key(Qt::Key_W, Qt::ControlModifier);
        EXPECT_EQ(form->Kielekkeet->currentIndex(), c.selected) << c.close;
        std::vector<std::string> left;
        for (const auto& d : form->FDocuments) left.push_back(d.memo->Text());
        EXPECT_EQ(left, c.left) << c.close;
        // Memo must have moved on to the selected document's control and not still refer to the
        // closed one.
        EXPECT_EQ(form->Memo, form->FDocuments[std::size_t(c.selected)].memo);
    }
}

// An unmodified document closes without a question; a modified one closes only on OK. Closing the
// sole document leaves one empty, unnamed and unmodified document, so the tab count is 1 in all
// rows and the text tells whether it was closed.
TEST_F(WindowDocuments, DiscardQuestionGuardsModifiedDocuments) {
    struct Case {
        bool modified;
        int answer;  // 0: no question expected
        bool closed;
    } cases[] = {{false, 0, true}, {true, zem::IDOK, true}, {true, zem::IDCANCEL, false}};
    for (const Case& c : cases) {
        form->Memo->SetText("text");
        form->Memo->SetModified(c.modified);
        prompts.asked.clear();
        if (c.answer) prompts.Box(c.answer);
        form->SuljeMnClick();
        EXPECT_EQ(form->Kielekkeet->count(), 1);
        EXPECT_EQ(form->Memo->Text(), c.closed ? "" : "text");
        EXPECT_EQ(form->Memo->Modified(), !c.closed);
        EXPECT_EQ(TabCaption(0), "~uusi.txt");
        if (c.answer) {
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].caption, "Tiedosto suljetaan");
            EXPECT_EQ(prompts.asked[0].text, "Hylätään muokkaukset");
            EXPECT_EQ(prompts.asked[0].flags, zem::MB_OKCANCEL | zem::MB_ICONQUESTION);
        } else {
            EXPECT_TRUE(prompts.asked.empty());
        }
    }
}

// Quitting closes documents one by one, starting here with c, the current one. OK lets c go,
// Cancel keeps b and ends the quit, so a and b stay open and the window stays visible. Documents
// already given up do not come back.
TEST_F(WindowDocuments, QuittingStopsAtTheFirstRefusal) {
    for (int i = 0; i < 3; ++i) {
        if (i) form->NewDocument();
        form->Memo->SetText(std::string(1, char('a' + i)));
        form->Memo->SetModified(true);
    }
    prompts.Box(zem::IDOK);
    prompts.Box(zem::IDCANCEL);
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    std::vector<std::string> left;
    for (const auto& d : form->FDocuments) left.push_back(d.memo->Text());
    EXPECT_EQ(left, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(form->Kielekkeet->count(), 2);

    // One answer each for b and a, the two that are left. The second attempt goes through the menu
    // command instead of the window's close.
    prompts.Box(zem::IDOK);
    prompts.Box(zem::IDOK);
    form->MnLopetaClick();
    EXPECT_FALSE(form->isVisible());
    // Unlike closing a single tab, quitting puts no empty document in place of the last one.
    EXPECT_TRUE(form->FDocuments.empty());
}
