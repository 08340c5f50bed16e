// The keyboard focus stays in the text: Tab and Shift+Tab type tabs whatever the tab strip shows.
// After a box the focus goes back to the window that had it.
#include "WindowFixture.h"
#include "ZemFindDialog.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace zem;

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

// The boxes are Qt's own here, each answered by Enter as the user would, so that whatever the
// closing box does to the focus happens.
TEST_F(WindowFocus, AfterABoxTheFocusGoesBackToTheFindDialog) {
    platform::TQtPrompts real;
    platform::SetPrompts(&real);
    std::vector<std::string> boxes;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            boxes.push_back(box->text().toStdString());
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    answer.start(0);
    struct Case {
        const char* name;
        bool replace;
        std::vector<QWidget*> (*presses)(platform::TFindDialog&);  // what the user presses in turn
    } cases[] = {
        {"find next past the last match", false,
         [](platform::TFindDialog& d) { return std::vector<QWidget*>{d.FindEdit, d.FindEdit}; }},
        {"replace all", true,
         [](platform::TFindDialog& d) { return std::vector<QWidget*>{d.ReplaceAllButton}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        form->Memo->SetText("kissa\r\nkoira");
        c.replace ? form->mnKorvaaClick() : form->mnEtsiClick();
        platform::TFindDialog* dialog = c.replace ? form->ReplaceDialog : form->FindDialog;
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), dialog);
        dialog->FindEdit->setText(QStringLiteral("kissa"));
        if (dialog->ReplaceEdit) dialog->ReplaceEdit->setText(QStringLiteral("kisu"));
        boxes.clear();
        for (QWidget* pressed : c.presses(*dialog)) {
            if (auto* button = qobject_cast<QPushButton*>(pressed)) button->setFocus();
            QTest::keyClick(pressed, qobject_cast<QPushButton*>(pressed) ? Qt::Key_Space : Qt::Key_Return);
            QApplication::processEvents();
        }
        ASSERT_EQ(boxes, std::vector<std::string>{"Ei löytynyt enempää"});
        EXPECT_EQ(QApplication::activeWindow(), dialog);
        // The next Enter finds again: the text gets no line break in place of the match.
        const std::string text = form->Memo->Text();
        KeyToFocus(Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QApplication::processEvents();
        EXPECT_EQ(form->Memo->Text(), text);
        dialog->close();
        QApplication::setActiveWindow(form.get());
    }
    platform::SetPrompts(&prompts);
}

}  // namespace
