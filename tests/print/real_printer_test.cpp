// The system's own printers through Qt on CUPS. ./test sets up, when it can, a private CUPS
// daemon with a cups-pdf queue made the default (scripts/cups_queue.sh) and names the folder the
// PDFs land in with ZEM_CUPS_OUT; without it the print through the queue is skipped.
#include "CommandOutput.h"
#include "PrintFixture.h"

#include <QFont>
#include <QPrinterInfo>

#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <regex>
#include <vector>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using zem::testing::CommandOutput;

// The name of the next PDF finished in `folder`, waiting for it at most `seconds`; "" if none.
class PdfWatch {
public:
    explicit PdfWatch(const std::string& folder) : folder_(folder), fd_(inotify_init1(IN_CLOEXEC)) {
        mkdir(folder.c_str(), 0700);
        inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~PdfWatch() { close(fd_); }
    std::string Next(int seconds) {
        pollfd p{fd_, POLLIN, 0};
        while (poll(&p, 1, seconds * 1000) > 0) {
            alignas(inotify_event) char buf[4096];
            const ssize_t n = read(fd_, buf, sizeof buf);
            for (ssize_t i = 0; i < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buf + i);
                const std::string name = e->len ? e->name : "";
                if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pdf") == 0) return folder_ + "/" + name;
                i += ssize_t(sizeof(inotify_event) + e->len);
            }
        }
        return "";
    }

private:
    std::string folder_;
    int fd_;
};

class RealPrinter : public WindowPrintFixture {
protected:
    void BeforeWindow() override {
        std::ofstream(settingsPath, std::ios::binary) << "[Print]\r\nMethod=GDI\r\n";
    }
    void TearDown() override {
        dialog.reset();
        zem::platform::SetPrinter(&printer);
        WindowPrintFixture::TearDown();
    }
    // The dialog again, now on the system's printers, once it has taken them (they are read in
    // the background).
    void UseSystemPrinters() {
        zem::platform::SetPrinter(nullptr);
        dialog = std::make_unique<zem::TPrintDialogi>(form.get());
        ASSERT_TRUE(QTest::qWaitFor([this] { return dialog->PrintersTaken(); }, 60000));
    }
};

TEST_F(RealPrinter, StartUpFollowsTheInstalledPrinters) {
    UseSystemPrinters();
    const QString def = QPrinterInfo::defaultPrinterName();
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        EXPECT_TRUE(dialog->ASCIIRadio->isChecked());  // no printer: plain text, no caption
        EXPECT_EQ(dialog->WinCaption(), "");
        EXPECT_FALSE(dialog->IsProportional());
    } else {
        EXPECT_TRUE(dialog->WinRadio->isChecked());
        if (!def.isEmpty()) EXPECT_EQ(dialog->WinCaption(), def.toStdString());
    }
}

TEST_F(RealPrinter, CtrlPThroughTheDefaultQueueGivesThePagesOfTheLayout) {
    const char* out = std::getenv("ZEM_CUPS_OUT");
    if (!out || !*out)
        GTEST_SKIP() << "no local CUPS queue: ./test sets one up when run as root with cups and "
                        "printer-driver-cups-pdf installed";
    UseSystemPrinters();
    ASSERT_TRUE(dialog->WinRadio->isChecked());
    ASSERT_EQ(dialog->WinCaption(), QPrinterInfo::defaultPrinterName().toStdString());
    form->Memo->setFont(QFont(QStringLiteral("DejaVu Sans Mono"), 10));
    form->Memo->SetText("ensimm\xE4inen\r\ntoinen\r\nkolmas\r\nnelj\xE4s");
    PdfWatch watch(out);
    PrintWith([this] {
        SetEdits(0, 3, 4, 60, 1);
        dialog->OKbn->click();
    });
    EXPECT_TRUE(prompts.asked.empty());
    const std::string pdf = watch.Next(120);
    ASSERT_FALSE(pdf.empty()) << "the queue made no PDF in " << out;
    // The queue turns the job into PostScript and back, which loses the fonts' text mapping:
    // compare each page's rows by their character counts (some glyphs read back as spaces).
    const QString text = QString::fromStdString(CommandOutput("pdftotext -layout '" + pdf + "' -"));
    std::vector<std::vector<int>> pages;
    for (const QString& page : text.split(QLatin1Char('\f'), Qt::SkipEmptyParts)) {
        std::vector<int> rows;
        for (const QString& row : page.split(QLatin1Char('\n')))
            if (!row.trimmed().isEmpty()) {
                QString r = row;
                while (r.endsWith(QLatin1Char(' '))) r.chop(1);
                rows.push_back(int(r.toUcs4().size()));
            }
        if (!rows.empty()) pages.push_back(rows);
    }
    EXPECT_EQ(pages, (std::vector<std::vector<int>>{{11, 6, 6}, {6}})) << text.toStdString();
    const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages:\\s+2\\b"))) << info;
    std::remove(pdf.c_str());
}

}  // namespace
