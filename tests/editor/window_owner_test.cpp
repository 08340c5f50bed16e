// The window as a new user meets it: where it opens, the font dialog's start, the read-only
// refusal of the open dialog, the recent submenu, and boxes owned by the main window.
#include "files_testing.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QFontInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <sys/stat.h>

using namespace zem;
using Kind = platform::TScriptedPrompts::Kind;

class Placement : public FilesFixture {
protected:
    void BeforeWindow() override { WriteBytes(settingsPath, initial); }
    std::string initial;
};

TEST_F(Placement, WithoutAStoredPlacementAComfortableCentredWindow) {
    const QFontMetrics m(form->Memo->font());
    EXPECT_GE(form->width(), m.horizontalAdvance(QLatin1Char('x')) * 80);
    EXPECT_GE(form->height(), m.lineSpacing() * 30);
    EXPECT_EQ(form->x(), (1920 - form->width()) / 2);
    EXPECT_EQ(form->y(), (1080 - form->height()) / 2);
}

class StoredPlacement : public Placement {
protected:
    void BeforeWindow() override {
        initial = "[Zem-Editori]\r\nPaikka=10,20,300,200\r\n";
        Placement::BeforeWindow();
    }
};

TEST_F(StoredPlacement, IsUsedExactly) {
    EXPECT_EQ(form->pos(), QPoint(10, 20));
    EXPECT_EQ(form->size(), QSize(300, 200));
}

TEST_F(Placement, ATinyScreenKeepsTheWindowOnIt) {
    platform::SetScreenSizeOverride(QSize(400, 300));
    form->PlaceForFont();
    EXPECT_LE(form->width(), 400);
    EXPECT_LE(form->height(), 300);
    EXPECT_GE(form->x(), 0);
    EXPECT_GE(form->y(), 0);
}

using NewUser = FilesFixture;

TEST_F(NewUser, FontDialogOpensOnTheFontInUseAndOkWithoutChangesKeepsIt) {
    const QFont named = form->Memo->font();
    const QFontInfo used(named);
    ASSERT_NE(used.family(), named.family()) << "the named font should be a substitute here";
    prompts.answers.push_back({Kind::Font, 0, {}, 0, QFont(used.family(), used.pointSize()), {}});
    form->MnFonttiClick();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].text, used.family().toStdString());
    EXPECT_EQ(prompts.asked[0].flags, used.pointSize());
    EXPECT_EQ(form->Memo->font().family(), named.family());  // nothing changed

    prompts.Font(QFont(QStringLiteral("DejaVu Sans Mono"), 15));
    form->MnFonttiClick();
    EXPECT_EQ(form->Memo->font().family().toStdString(), "DejaVu Sans Mono");
    EXPECT_EQ(form->Memo->font().pointSize(), 15);
}

TEST_F(NewUser, OpenDialogRefusesAReadOnlyFileAndAsksAgain) {
    const std::string ro = Path("lukittu.txt"), rw = Path("auki.txt");
    WriteBytes(ro, "lukittu\r\n");
    WriteBytes(rw, "auki\r\n");
    ASSERT_EQ(chmod(ro.c_str(), 0444), 0);
    prompts.Open(ro);
    prompts.Box(IDOK);
    prompts.Open(rw);
    Key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[1].caption, "Avaa");
    EXPECT_EQ(prompts.asked[1].text, ro + "\nTiedosto on kirjoitussuojattu.\nValitse toinen tiedosto.");
    EXPECT_EQ(prompts.fileRequests[1].fileName, "lukittu.txt");  // the dialog comes back where it was
    EXPECT_EQ(form->FFileName, rw);
    EXPECT_EQ(form->Memo->Text(), "auki\r\n");

    prompts.Open(ro);
    prompts.Box(IDOK);
    prompts.Open(std::nullopt);  // the user gives up
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(form->FFileName, rw);
}

TEST_F(NewUser, RecentSubmenuIsDisabledOnlyWhileEmpty) {
    EXPECT_FALSE(form->MnAvaauudelleen->menuAction()->isEnabled());
    form->AddRecent(Path("a.txt"));
    EXPECT_TRUE(form->MnAvaauudelleen->menuAction()->isEnabled());
}

TEST_F(NewUser, BoxesBelongToTheMainWindowAndShowTheirWholeCaption) {
    ASSERT_TRUE(platform::InstallFinnishTranslations());
    platform::TQtPrompts real;
    platform::SetPrompts(&real);
    const char* caption = "Tiedosto muuttunut - hyvin pitkä otsikko ilman tekstiä, niin pitkä ettei laatikko riitä sille";
    QWidget* parent = nullptr;
    int width = 0;
    QString cancelText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        parent = box->parentWidget();
        width = box->width();
        cancelText = box->button(QMessageBox::Cancel)->text();
        box->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(OkCancelBox(caption, "?"), false);
    platform::SetPrompts(&prompts);
    EXPECT_EQ(parent, form.get());
    EXPECT_GT(width, QFontMetrics(QApplication::font()).horizontalAdvance(QString::fromUtf8(caption)) + 100);
    EXPECT_EQ(cancelText.toStdString(), "Peru");  // Qt's own Finnish texts
}

// The open and save dialogs show the name, size, type and date of a file whole at their first
// size: no column cuts its text.
TEST_F(NewUser, FileDialogColumnsShowTheirTexts) {
    ASSERT_TRUE(platform::InstallFinnishTranslations());
    WriteBytes(Path("kirje.txt"), std::string(289, 'k'));
    platform::TQtPrompts real;
    platform::SetPrompts(&real);
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        std::vector<std::string> cut;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(view, nullptr);
            QApplication::processEvents();  // the dialog's own start-up first
            ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) > 0; }, 10000));
            QApplication::processEvents();
            const QModelIndex file = view->model()->index(0, 0, view->rootIndex());
            const QFontMetrics fm(view->font());
            int total = 0;
            for (int column = 0; column < 4; ++column) {
                const QString text = view->model()->index(file.row(), column, file.parent()).data().toString();
                const int width = view->header()->sectionSize(column);
                total += width;
                // room for the text beside an icon and the cell's margins
                if (width < fm.horizontalAdvance(text) + (column == 0 ? 40 : 12)) cut.push_back(text.toStdString());
            }
            seen = total <= view->viewport()->width();
            dialog->reject();
        });
        platform::FileDialogRequest request{dir.path().toStdString(), "kirje.txt", "Teksti|*.txt", 1, "txt"};
        save ? real.SaveFileName(request) : real.OpenFileName(request);
        EXPECT_TRUE(cut.empty()) << cut.front();
        EXPECT_TRUE(seen) << "the columns are wider than the view";
    }
    platform::SetPrompts(&prompts);
}

// What caused an activation tells a return from the flicker of a box closing, not how long the
// application was inactive.
TEST_F(NewUser, AnyReturnFromAnotherProgramAsksButClosingAnOwnBoxDoesNot) {
    const std::string path = Path("muuttuva.txt");
    WriteBytes(path, "a\r\n");
    form->OpenFile(path);
    form->FFileTime = "19800101T000000";  // the file looks changed since it was read
    auto send = [](QEvent::Type type) {
        QEvent e(type);
        QApplication::sendEvent(qApp, &e);
    };
    // Closing a box of the program's own: the platform deactivates the application before
    // anything else runs, and activates it again.
    QDialog box(form.get());
    QTimer::singleShot(0, &box, &QDialog::reject);
    box.exec();
    send(QEvent::ApplicationDeactivate);
    QApplication::processEvents();
    send(QEvent::ApplicationActivate);
    EXPECT_TRUE(prompts.asked.empty());

    // A return while a box is open: it is being answered, nothing stacks on it.
    QDialog modal(form.get());
    QTimer::singleShot(0, [&] {
        send(QEvent::ApplicationDeactivate);
        send(QEvent::ApplicationActivate);
        modal.reject();
    });
    modal.exec();
    QApplication::processEvents();
    EXPECT_TRUE(prompts.asked.empty());

    // A return from another program at once, also right after a box was closed: asked each time.
    prompts.Box(IDCANCEL);
    send(QEvent::ApplicationDeactivate);
    send(QEvent::ApplicationActivate);
    prompts.Box(IDCANCEL);
    send(QEvent::ApplicationDeactivate);
    send(QEvent::ApplicationActivate);
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[0].caption, "Tiedosto muuttunut");
    EXPECT_EQ(prompts.asked[1].caption, "Tiedosto muuttunut");
}
