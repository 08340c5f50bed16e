// The keyboard focus stays in the text: Tab and Shift+Tab type tabs whatever the tab strip shows.
#include "WindowFixture.h"

#include <QToolButton>

namespace {

class WindowFocus : public WindowFixture {
protected:
    // A key press and release on whatever has the focus now, as the keyboard delivers it.
    void KeyToFocus(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), text, modifiers);
    }
};

TEST_F(WindowFocus, TabKeysStayInTheTextWithAnyTabLayout) {
    struct Case {
        int documents;
        int windowWidth;
        bool rows;  // the strip cannot show every tab in one row and wraps them into rows
    } cases[] = {{1, 600, false}, {3, 900, false}, {12, 300, true}, {30, 600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.documents);
        while (form->Kielekkeet->count() > 1) form->SuljeMnClick();
        for (int i = 1; i < c.documents; ++i) form->NewDocument();
        form->resize(c.windowWidth, 400);
        QApplication::processEvents();
        ASSERT_EQ(form->Kielekkeet->RowCount() > 1, c.rows) << "the layout of the case is not the one meant";
        for (const QToolButton* a : form->Kielekkeet->findChildren<QToolButton*>()) EXPECT_FALSE(a->isVisible());
        for (const QWidget* w : form->Kielekkeet->findChildren<QWidget*>())
            EXPECT_EQ(w->focusPolicy(), Qt::NoFocus) << w->metaObject()->className();

        form->Memo->SetText("");
        form->Memo->setFocus();
        KeyToFocus(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
        KeyToFocus(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        KeyToFocus(Qt::Key_Backtab, Qt::ShiftModifier, QString());
        KeyToFocus(Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        KeyToFocus(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        EXPECT_EQ(QApplication::focusWidget(), form->Memo);
        EXPECT_EQ(form->Memo->Text(), "\ta\tb ");
        form->Memo->SetModified(false);
    }
}

}  // namespace
