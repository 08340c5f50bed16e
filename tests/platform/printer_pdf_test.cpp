// The printer text channel on a PDF printer, read back with poppler: form feeds and full pages
// start new pages, text breaks at the right edge, tabs move to their stops, a lone CR does nothing.
#include "CommandOutput.h"
#include "ZemPrinter.h"

#include <QFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <stdexcept>
#include <string>

namespace {

using zem::testing::CommandOutput;

bool HavePoppler() { return CommandOutput("command -v pdftotext && command -v pdfinfo").find("pdfinfo") != std::string::npos; }

class PdfPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) is not installed";
        pdf = dir.filePath(QStringLiteral("out.pdf")).toStdString();
        printer = std::make_unique<zem::platform::TQtPrinter>(pdf, "PDF");
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPointSize(12);
        printer->SetFont(font);
    }
    // Prints the bytes as one job; returns the text of its pages (pages end with a form feed).
    std::string Print(const std::string& bytes) {
        auto channel = printer->BeginJob();
        channel->Write(bytes);
        channel->Close();
        return CommandOutput("pdftotext -layout '" + pdf + "' -");
    }
    int Pages() {
        std::smatch m;
        const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
        return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
    }

    QTemporaryDir dir;
    std::string pdf;
    std::unique_ptr<zem::platform::TQtPrinter> printer;
};

TEST_F(PdfPrinter, TheInstalledPrinterAndItsFixedPitchFont) {
    EXPECT_EQ(printer->Printers(), std::vector<std::string>{"PDF"});
    EXPECT_EQ(printer->PrinterName(), "PDF");
    EXPECT_EQ(printer->TextWidth("."), printer->TextWidth("X"));
    EXPECT_GT(printer->PageWidth(), 80 * printer->TextWidth("X") / 2);
}

TEST_F(PdfPrinter, FormFeedStartsANewPageAndLoneCarriageReturnDoesNothing) {
    const std::string text = Print("eka\r\nab\rcd \xE4\xF6\xC5\r\n\ftoka\r\n");
    EXPECT_EQ(Pages(), 2);
    EXPECT_TRUE(std::regex_search(text, std::regex("^eka\\s*\\nabcd äöÅ\\s*\\n\\f\\s*toka")))
        << text;
}

TEST_F(PdfPrinter, FullPagesContinueOnTheNextPageWithNoLineLost) {
    std::string bytes;
    for (int i = 1; i <= 150; ++i) bytes += "rivi " + std::to_string(i) + "\r\n";
    const std::string text = Print(bytes);
    const int pages = Pages();
    EXPECT_GE(pages, 2);
    // Every line once, in order, each page ending at a whole line.
    std::string expected;
    for (int i = 1; i <= 150; ++i) expected += "rivi " + std::to_string(i) + "\n";
    std::string lines;
    int formFeeds = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = text.find('\n', i);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(i, end - i);
        formFeeds += int(std::count(line.begin(), line.end(), '\f'));
        line.erase(std::remove(line.begin(), line.end(), '\f'), line.end());
        line.erase(0, line.find_first_not_of(' '));
        if (!line.empty()) lines += line + "\n";
        i = end + 1;
    }
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(formFeeds, pages);
}

TEST_F(PdfPrinter, TextBreaksAtTheRightEdgeAndTabsMoveToTheirStops) {
    const int fit = printer->PageWidth() / printer->TextWidth("x");
    const std::string text = Print(std::string(fit + 10, 'x') + "\r\na\tb\r\n12345678\tc\r\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(text, m, std::regex("^(x+)\\s*\\n(x+)\\s*\\na( +)b\\s*\\n12345678( +)c")))
        << text;
    EXPECT_EQ(int(m[1].length()), fit);
    EXPECT_EQ(int(m[2].length()), 10);
    EXPECT_EQ(m[3].length(), 7u);  // b at the stop of eight characters
    EXPECT_EQ(m[4].length(), 8u);  // a tab at a stop moves a whole stop on
}

TEST(PrinterChannel, APrinterThatCannotStartTheJobSaysSo) {
    zem::platform::TQtPrinter printer("/nonexistent-folder/out.pdf", "PDF");
    try {
        printer.BeginJob();
        ADD_FAILURE() << "the job started";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Tulostusta ei voitu aloittaa: tulostin ei ole käytettävissä.");
    }
}

}  // namespace
