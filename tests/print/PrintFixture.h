#pragma once
// The print settings dialog under test: a temporary settings file, scripted prompts and the
// fixed-metrics printer (none installed unless a test installs some), the real dialog widgets.
// WindowPrintFixture adds the main window, created before the dialog as at start-up.
#include "WindowFixture.h"
#include "ZemPrinter.h"
#include "Zemed_prn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <functional>
#include <fstream>
#include <iterator>

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settingsPath = Path("ZemEdit32.ini");
        zem::SetDefaultSettingsPath(settingsPath);
        zem::platform::SetPrompts(&prompts);
        zem::platform::SetPrinter(&printer);
        zem::platform::SetScreenSizeOverride(QSize(1920, 1080));
    }
    void TearDown() override {
        dialog.reset();
        EXPECT_EQ(prompts.unexpected, 0) << "a question was asked that no answer was scripted for";
        EXPECT_TRUE(prompts.answers.empty()) << "scripted answers were left unused";
        zem::platform::SetPrinter(nullptr);
        static zem::platform::TScriptedPrompts silent;
        zem::platform::SetPrompts(&silent);
        zem::platform::SetScreenSizeOverride(QSize());
    }

    void Create() { dialog = std::make_unique<zem::TPrintDialogi>(nullptr, *variant); }
    // The settings file's lines end in CR LF; "\n" in `text` stands for that.
    void Settings(const std::string& text) {
        std::string crlf;
        for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        WriteFileBytes(settingsPath, crlf);
    }
    std::string Ini(const std::string& key) {
        std::string value;
        zem::IniReadString("Print", key, "<missing>", value, settingsPath);
        return value;
    }
    std::string Text(QLineEdit* e) const { return e->text().toStdString(); }
    std::string Label(QLabel* l) const { return l->text().toStdString(); }
    std::string Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)).toStdString(); }
    void Installed(std::vector<std::string> names, std::string def) {
        printer.printers = std::move(names);
        printer.defaultPrinter = std::move(def);
    }
    // Shows the dialog modally; `act` runs on the shown dialog and closes it (a button click).
    int Show(const std::function<void()>& act) {
        QTimer::singleShot(0, dialog.get(), act);
        return dialog->ShowModal();
    }

    QTemporaryDir dir;
    std::string settingsPath;
    zem::platform::TScriptedPrompts prompts;
    zem::platform::TFixedPrinter printer;
    std::unique_ptr<zem::TPrintDialogi> dialog;
    const zem::TProgramVariant* variant = &zem::FullVariant();  // which program's dialog
};

class WindowPrintFixture : public WindowFixture {
protected:
    void SetUp() override {
        zem::platform::SetPrinter(&printer);
        WindowFixture::SetUp();
        BeforeDialog();
        dialog = std::make_unique<zem::TPrintDialogi>(form.get(), Variant());
        form->UpdateTitleAndStatus();
        form->UpdateRulerPanel();
    }
    void TearDown() override {
        dialog.reset();
        WindowFixture::TearDown();
        zem::platform::SetPrinter(nullptr);
    }
    virtual void BeforeDialog() {}

    // Ctrl+P on the memo; `act` runs on the shown dialog and must close it.
    void PrintWith(const std::function<void()>& act) {
        QApplication::setActiveWindow(form.get());  // the closed dialog left no window active
        form->Memo->setFocus();
        bool shown = false;
        QTimer::singleShot(0, dialog.get(), [&] {
            shown = true;
            act();
        });
        Key(Qt::Key_P, Qt::ControlModifier);
        ASSERT_TRUE(shown) << "Ctrl+P showed no print dialog";
    }
    void SetEdits(int yla, int ala, int vasen, int oikea, int palstat) {
        dialog->edYla->setText(QString::number(yla));
        dialog->edAla->setText(QString::number(ala));
        dialog->edVasen->setText(QString::number(vasen));
        dialog->edOikea->setText(QString::number(oikea));
        dialog->edPalstat->setText(QString::number(palstat));
    }

    zem::platform::TFixedPrinter printer;
    std::unique_ptr<zem::TPrintDialogi> dialog;
};
