// The print command in the main window: Ctrl+P, the dialog's OK or Peru, the rows to a file, a
// device, the print queue or the printer; the status line and ruler from the dialog's limits.
#include "CommandOutput.h"
#include "PrintFixture.h"
#include "ZemPrintOutput.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/mount.h>
#include <sys/stat.h>

using zem::IDOK;

namespace {

// Subclasses extend `settings`, and ToPrinter also fills `installed`, before they call
// PrintJob::BeforeWindow. That call writes the settings file, so a line added after it would never
// reach the window under test.
class PrintJob : public WindowPrintFixture {
protected:
    void BeforeWindow() override {
        std::string crlf;
        // Tests write their settings with a bare \n; each one becomes \r\n in the file.
        for (char c : settings) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::ofstream(settingsPath, std::ios::binary) << crlf;
    }
    void BeforeDialog() override {
        printer.printers = installed;
        // The first installed printer doubles as the default one, and an empty list leaves no
        // default at all.
        printer.defaultPrinter = installed.empty() ? "" : installed.front();
    }
    void TearDown() override {
        // SpoolerProgram() gives access to a value shared by all tests in the process, so a script
        // set by one test would otherwise still be used by the next.
        zem::TPlainOutput::SpoolerProgram().clear();
        WindowPrintFixture::TearDown();
    }
    void Ok() {
        PrintWith([this] { dialog->OKbn->click(); });
    }
    // With no box asked the result is an empty string, so a message that never came fails the
    // comparison instead of reading past the list.
    std::string LastBox() const { return prompts.asked.empty() ? "" : prompts.asked.back().text; }
    std::string Ruler() const { return form->TabLb->text().toStdString(); }

    std::string settings = "[Zem-Editori]\n";
    std::vector<std::string> installed;
};

class PlainText : public PrintJob {
protected:
    void BeforeWindow() override {
        target = Path("out.prn");
        // The four limits are left, right, top and bottom. Here text starts after 3 columns, ends
        // at column 80, and 5 - 2 = 3 rows fit on a page below 2 blank ones. The entry is keyed by
        // the file's path, so printing to another name gets the default limits.
        settings += "[Print]\nASCIIDevice=" + target + "\nMargins-" + target + "=3,80,2,5\n";
        PrintJob::BeforeWindow();
    }
    std::string target;
};

TEST_F(PlainText, CtrlPWritesTheLaidOutDosBytesToTheFile) {
    form->Memo->SetText("a\r\nb\r\nc\r\nd\r\n");  // the empty last line only ends the line before it
    Ok();
    // Three rows fill the first page, so d moves to a second page with its own two blank rows. The
    // form feed directly follows c, the last row of a full page, while the unfilled last page ends
    // its row with \r\n before the form feed.
    EXPECT_EQ(ReadFileBytes(target), "\r\n\r\n   a\r\n   b\r\n   c\f\r\n\r\n   d\r\n\f");
    // The memo holds Latin-1 bytes and the file gets DOS ones: E4, F6 and C5 become 84, 94 and 8F.
    form->Memo->SetText("\xE4 \xF6 \xC5");
    Ok();
    EXPECT_EQ(ReadFileBytes(target), "\r\n\r\n   \x84 \x94 \x8F\r\n\f");
    form->Memo->SetText("");
    Ok();  // no lines: the file is made empty
    EXPECT_EQ(ReadFileBytes(target), "");
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(PlainText, AWrappingMemoPrintsItsScreenLines) {
    std::string words;
    for (int i = 0; i < 60; ++i) words += "sana" + std::to_string(i) + " ";
    form->Memo->SetText(words + "\r\nloppu");
    form->Memo->SetWordWrap(true);
    QApplication::processEvents();
    const std::vector<std::string> screen = form->Memo->ReportedLines();
    // The text has two lines by its line ends, so more than two screen lines proves that the memo
    // really wrapped. Without this the comparison below could pass with wrapping broken.
    ASSERT_GT(screen.size(), 2u);
    std::string expected;
    for (const std::string& line : screen) expected += line + "\r\n";
    const std::string other = Path("wrapped.prn");  // default limits: no margin, 72 rows
    PrintWith([&] {
        dialog->cbDev->setEditText(QString::fromStdString(other));
        dialog->OKbn->click();
    });
    EXPECT_EQ(ReadFileBytes(other), expected + "\f");
}

TEST_F(PlainText, PeruPrintsNothingButKeepsTheChangedLimits) {
    form->Memo->SetText("a");
    PrintWith([this] {
        // The left limit goes from 3 to 1. The later print, which changes nothing itself, must
        // then indent by one space.
        dialog->edVasen->setText(QStringLiteral("1"));
        dialog->PeruBn->click();
    });
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(target)));
    Ok();
    EXPECT_EQ(ReadFileBytes(target), "\r\n\r\n a\r\n\f");
}

TEST_F(PlainText, StatusLinePagesAndRulerFollowTheLimits) {
    std::string text;
    for (int i = 0; i < 25; ++i) text += "x\r\n";
    form->Memo->SetText(text.substr(0, text.size() - 2));
    form->Memo->SetSelStart(form->Memo->Length());
    form->UpdateTitleAndStatus();
    // Pages of Ala - Yla = 3 lines: line 25 is on page 9 of 9, its first line.
    EXPECT_NE(StatusText().find(" 1:1 9/9s 25/25r "), std::string::npos) << StatusText();
    // The ruler covers right minus left, 80 - 3 = 77 characters: the opening mark, nine tab stops
    // eight apart up to 72, three spaces and the closing mark.
    EXPECT_EQ(Ruler(), ">" + std::string(7, ' ') + "T" + std::string(7, ' ') + "T" + std::string(7, ' ') + "T" +
                           std::string(7, ' ') + "T" + std::string(7, ' ') + "T" + std::string(7, ' ') + "T" +
                           std::string(7, ' ') + "T" + std::string(7, ' ') + "T" + std::string(7, ' ') + "T" + "   <");
    PrintWith([this] {
        SetEdits(2, 12, 0, 20, 1);
        dialog->PeruBn->click();
    });
    EXPECT_NE(StatusText().find(" 1:5 3/3s 25/25r "), std::string::npos) << StatusText();
    EXPECT_EQ(Ruler(), ">       T       T  <");
    PrintWith([this] {
        SetEdits(0, 0, 0, 21, 2);  // no page breaks: page length 1; two columns of 9
        dialog->PeruBn->click();
    });
    EXPECT_NE(StatusText().find(" 1:1 25/25s 25/25r "), std::string::npos) << StatusText();
    EXPECT_EQ(Ruler(), ">       T <");
}

TEST_F(PlainText, AFullDiskEndsThePrintWithAMessageKeepingTheRowsBefore) {
    const std::string folder = Path("full");
    mkdir(folder.c_str(), 0755);
    // Mounting needs privileges that an ordinary run may lack, hence the skip. The 4000 rows come
    // to about 42 KB, well over the 16 KB available.
    if (mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=16k") != 0) GTEST_SKIP() << "cannot mount tmpfs";
    target = folder + "/out.prn";
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "rivi " + std::to_string(i) + "\r\n";
    form->Memo->SetText(text);
    // The answer is queued before the dialog opens, because the box appears while PrintWith is
    // still running.
    prompts.Box(IDOK);
    PrintWith([this] {
        dialog->cbDev->setEditText(QString::fromStdString(target));
        dialog->OKbn->click();
    });
    EXPECT_NE(LastBox().find("Tulostus keskeytyi"), std::string::npos) << LastBox();
    EXPECT_NE(LastBox().find("levy on täynnä"), std::string::npos) << LastBox();
    // Read before the unmount, since the contents of a tmpfs vanish with it.
    const std::string written = ReadFileBytes(target);
    umount(folder.c_str());
    EXPECT_GT(written.size(), 1000u);
    EXPECT_EQ(written.substr(0, 16), "rivi 0\r\nrivi 1\r\n");  // the new target's default limits
}

TEST_F(PlainText, DevicesAndThePrintQueue) {
    form->Memo->SetText("a");
    const std::string args = Path("args"), spooled = Path("spooled");
    const std::string script = Path("spooler.sh");
    WriteFileBytes(script, "#!/bin/sh\necho \"$@\" > '" + args + "'\ncat > '" + spooled + "'\n");
    chmod(script.c_str(), 0755);
    zem::TPlainOutput::SpoolerProgram() = script;
    PrintWith([this] {
        dialog->cbDev->setEditText(QStringLiteral("PRN"));
        dialog->OKbn->click();
    });
    EXPECT_EQ(ReadFileBytes(args), "-o raw\n");
    EXPECT_EQ(ReadFileBytes(spooled), "a\r\n\f");  // PRN's own limits: the defaults
    EXPECT_TRUE(prompts.asked.empty());

    // The cases are a spooler that does not exist, one that fails silently so that its exit code
    // is reported, one whose error output is quoted instead, and a device without a node. LPT3
    // maps to /dev/lp2 because the device nodes count from zero.
    struct Case {
        std::string spooler, device, message;
    } cases[] = {
        {Path("missing-lp"), "PRN", "Tulostusjonoon ei voi lähettää: ohjelmaa lp ei löydy."},
        {"false", "PRN", "Tulostusjono ei ottanut tulostetta vastaan: lp päättyi virhekoodiin 1"},
        {script + "-fails", "PRN",
         "Tulostusjono ei ottanut tulostetta vastaan: lp: Error - no default destination available."},
        {"", "LPT3", "Laitetta ei ole: LPT3 (/dev/lp2)"},
    };
    WriteFileBytes(script + "-fails", "#!/bin/sh\necho 'lp: Error - no default destination available.' >&2\nexit 1\n");
    chmod((script + "-fails").c_str(), 0755);
    for (const Case& c : cases) {
        // A machine that does have this device would not give the expected message, so the case is
        // left out there.
        if (c.device == "LPT3" && QFileInfo::exists(QStringLiteral("/dev/lp2"))) continue;
        zem::TPlainOutput::SpoolerProgram() = c.spooler;
        prompts.Box(IDOK);
        PrintWith([&] {
            dialog->cbDev->setEditText(QString::fromStdString(c.device));
            dialog->OKbn->click();
        });
        EXPECT_EQ(LastBox(), c.message);
    }
}

class ToPrinter : public PrintJob {
protected:
    void BeforeWindow() override {
        // The printer must be listed before the dialog is built, so that the stored name Oma finds
        // a match.
        installed = {"Oma"};
        settings += "[Print]\nMethod=GDI\nGDIDevice=Oma\nMargins-Oma=8,80,0,0\n";
        PrintJob::BeforeWindow();
    }
};

TEST_F(ToPrinter, FixedPitchRowsAreCutAtTheRightLimit) {
    form->Memo->SetText(std::string(100, 'x') + "\r\na\tb");
    Ok();
    EXPECT_EQ(printer.jobs, 1);
    EXPECT_EQ(printer.title, "~uusi");
    // The margin of 8 counts towards the right limit of 80, so 72 of the 100 characters remain.
    // The tab becomes seven spaces, which puts b eight columns after a.
    EXPECT_EQ(printer.printed, std::string(8, ' ') + std::string(72, 'x') + "\r\n        a       b\r\n");
    EXPECT_EQ(printer.font.family(), form->Memo->font().family());
}

TEST_F(ToPrinter, AProportionalFontPrintsOneColumnWithTwiceTheMargin) {
    printer.proportional = true;
    form->Memo->SetText("1\r\n2\r\n3");
    PrintWith([this] {
        EXPECT_FALSE(dialog->edPalstat->isEnabled());
        // Three columns are asked for although the field is disabled; the print must still give
        // one. The left limit of 2 comes out as four spaces.
        SetEdits(0, 0, 2, 80, 3);
        dialog->OKbn->click();
    });
    EXPECT_EQ(printer.printed, "    1\r\n    2\r\n    3\r\n");
    EXPECT_EQ(dialog->Palstat, 0);
    // The ruler measures printer segments: 8 of 500 units fit after the margin on a 4950 wide page.
    EXPECT_EQ(Ruler().substr(0, 9), "        '");
    EXPECT_EQ(Ruler().size(), 1 + 8 * 8 + 6 + 1u);
}

TEST_F(ToPrinter, NoPrinterInstalledStillStartsAndRefusesToPrint) {
    printer.printers.clear();
    // The dialog is built again because the first one was made while Oma was still installed. The
    // stored settings ask for the printer, yet the new dialog must fall back to plain text.
    dialog = std::make_unique<zem::TPrintDialogi>(form.get());
    EXPECT_TRUE(dialog->ASCIIRadio->isChecked());
    EXPECT_EQ(dialog->WinCaption(), "");
    prompts.Box(IDOK);
    PrintWith([this] {
        dialog->WinRadio->click();
        dialog->OKbn->click();
    });
    EXPECT_EQ(LastBox(), "Tulostinta ei ole asennettu.");
    EXPECT_EQ(printer.jobs, 0);
}

TEST_F(ToPrinter, ThroughTheQtPrinterIntoAPdf) {
    if (std::system("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null") != 0)
        GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) is not installed";
    const std::string pdf = Path("out.pdf");
    zem::platform::TQtPrinter pdfPrinter(pdf, "PDF");
    zem::platform::SetPrinter(&pdfPrinter);
    // Rebuilt after SetPrinter, so that the dialog takes its printers from the PDF one.
    dialog = std::make_unique<zem::TPrintDialogi>(form.get());
    EXPECT_EQ(dialog->WinCaption(), "PDF");  // the stored printer is gone: the default one
    form->Memo->SetText(std::string(100, 'x') + "\r\nkaksi\r\nkolme");
    PrintWith([this] {
        SetEdits(0, 2, 8, 70, 1);
        dialog->OKbn->click();
    });
    // pdfPrinter is local to this test, so the fixture's printer has to be back in place before it
    // is destroyed.
    zem::platform::SetPrinter(&printer);
    EXPECT_TRUE(prompts.asked.empty());
    const std::string text = zem::testing::CommandOutput("pdftotext -layout '" + pdf + "' -");
    // The first row holds the margin and 62 characters; two rows a page.
    EXPECT_EQ(std::count(text.begin(), text.end(), 'x'), 62) << text;
    EXPECT_NE(text.find(std::string(62, 'x') + "\n"), std::string::npos) << text;
    // pdftotext ends each page with a form feed, so two of them mean two pages: the x row and
    // kaksi, then kolme.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 2) << text;
    EXPECT_LT(text.find("kaksi"), text.find('\f'));
    EXPECT_GT(text.find("kolme"), text.find('\f'));
}

}  // namespace

// A file printed over holds the new print alone: an older, longer file leaves nothing behind.
TEST_F(PlainText, PrintingOverALongerFileLeavesOnlyThePrint) {
    target = Path("over.prn");
    // The old content is far longer than the four bytes printed, so a file opened without
    // truncation would show a tail of x.
    WriteFileBytes(target, std::string(100000, 'x'));
    form->Memo->SetText("a");
    PrintWith([this] {
        dialog->cbDev->setEditText(QString::fromStdString(target));
        dialog->OKbn->click();
    });
    EXPECT_EQ(ReadFileBytes(target), "a\r\n\f");
}
