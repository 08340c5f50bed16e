#pragma once
// The program's printer, shared by the whole program: the installed printers and the selected
// one, the font of its drawing surface, text measurement and the printable page in device units,
// and the printer text channel that a print job writes its rows to.
//
// The text channel reads the byte stream of the page layout (Windows-1252) and draws it:
//  1. opening starts a print job named by the title, drawing from the top left of the page;
//  2. text is drawn at the drawing position, which moves right by its width; text that would
//     cross the right edge breaks before the first character that does not fit;
//  3. a line feed moves to the left edge of the next line, the advance being the line's text
//     height plus 2 (the font's height on an empty line); a new page starts on its own when the
//     new line's top lies lower than the page height less twice the text height just drawn;
//  4. a form feed starts a new page; 5. a tab moves to the next stop (every eight average
//     character widths), to a new line beyond the right edge; a carriage return does nothing;
//  6. closing ends the print job.
#include "ZemPrintLayout.h"

#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QObject;
class QPrinter;

namespace zem::platform {

// A text channel that cannot go on throws std::runtime_error with a Finnish text.
class TPrinterChannel : public TPrintSink {
public:
    virtual void Close() = 0;  // ends the print job; throws when it failed
    // Characters beyond Windows-1252 come as `placeholder` bytes (a byte the text lacks), each
    // standing for the next of `characters`: the page layout counts each as one column.
    void SetForeign(char placeholder, std::deque<QString> characters) {
        placeholder_ = placeholder;
        foreign_ = std::move(characters);
    }

protected:
    QString Text(std::string_view bytes);  // the characters of bytes, placeholders replaced
    std::string Bytes(std::string_view bytes);  // the bytes, each placeholder as its character's UTF-8

private:
    std::optional<char> placeholder_;
    std::deque<QString> foreign_;
};

class TPrinter {
public:
    virtual ~TPrinter() = default;
    virtual std::vector<std::string> Printers() const = 0;  // installed printers (UTF-8 names)
    virtual std::string DefaultPrinter() const = 0;         // "" when none
    virtual std::string PrinterName() const = 0;            // the selected printer
    virtual void SelectPrinter(const std::string& name) = 0;
    virtual QFont Font() const = 0;
    virtual void SetFont(const QFont& font) = 0;
    virtual int TextWidth(std::string_view bytes) const = 0;  // Windows-1252 bytes, surface font
    virtual int TextHeight(std::string_view bytes) const = 0;
    virtual int MaxCharWidth() const { return 0; }  // the widest character; 0: unknown
    virtual int PageWidth() const = 0;  // the printable page
    virtual int PageHeight() const = 0;
    virtual double UnitsPerMm() const = 0;
    virtual void SetTitle(const std::string& title) = 0;  // the next print job's name
    virtual std::unique_ptr<TPrinterChannel> BeginJob() = 0;
    virtual QPrinter* QtPrinter() { return nullptr; }  // for the printer-setup dialog

    // Whether the installed printers are known yet. The system's list is read in the background,
    // since a print server may answer slowly or not at all; whatever needs it waits for it.
    virtual bool Known() const { return true; }
    // Runs `then` on the user-interface thread once the printers are known (at once when they
    // are), unless `context` is gone by then.
    virtual void WhenKnown(QObject* context, std::function<void()> then);

    bool Installed() const { return !Printers().empty(); }
    // How many leading bytes of the text fit the printable width in the surface font.
    std::size_t FittingLength(std::string_view bytes) const;
};

// The printer in use; nullptr installs the system's printers (Qt on CUPS).
TPrinter& Printer();
void SetPrinter(TPrinter* printer);

// On a QPrinter: the system's printers, or, given a PDF file, one printer named `pdfName` that
// writes that file (the tests read it back).
class TQtPrinter : public TPrinter {
public:
    TQtPrinter();  // starts reading the system's printers in the background
    TQtPrinter(const std::string& pdfFile, const std::string& pdfName);
    ~TQtPrinter() override;
    bool Known() const override;
    void WhenKnown(QObject* context, std::function<void()> then) override;
    std::vector<std::string> Printers() const override;
    std::string DefaultPrinter() const override;
    std::string PrinterName() const override;
    void SelectPrinter(const std::string& name) override;
    QFont Font() const override { return font_; }
    void SetFont(const QFont& font) override {
        font_ = font;
        metrics_.reset();
    }
    int TextWidth(std::string_view bytes) const override;
    int TextHeight(std::string_view bytes) const override;
    int MaxCharWidth() const override { return Metrics().maxWidth(); }
    int PageWidth() const override;
    int PageHeight() const override;
    double UnitsPerMm() const override;
    void SetTitle(const std::string& title) override;
    std::unique_ptr<TPrinterChannel> BeginJob() override;
    QPrinter* QtPrinter() override { return &Device(); }

private:
    struct TSystemList;  // the system's printers, read by a thread of its own
    const TSystemList& List() const;  // waits until they are read
    // Made when first needed, after the printers are known: making it asks the print server.
    QPrinter& Device() const;
    const QFontMetrics& Metrics() const;  // of the surface font, made once per font
    void RunWaiting();

    std::shared_ptr<TSystemList> list_;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waiting_;
    QPointer<QTimer> poll_;
    mutable std::unique_ptr<QPrinter> printer_;
    std::string pdfName_;
    QFont font_;
    mutable std::optional<QFontMetrics> metrics_;
};

// Fixed metrics for tests: every character 100 units wide ("." 50 when proportional), text
// 200 high, a page 4950 x 6600, 25 units a millimetre unless a test sets another resolution; the
// channel keeps the bytes it was given.
class TFixedPrinter : public TPrinter {
public:
    std::vector<std::string> printers;
    std::string defaultPrinter, selected, title, printed;
    bool proportional = false;
    std::map<char, int> widths;  // characters of another width than the rule above
    int jobs = 0;
    int pageWidth = 4950, pageHeight = 6600;
    double unitsPerMm = 25;
    QFont font;

    std::vector<std::string> Printers() const override { return printers; }
    std::string DefaultPrinter() const override { return defaultPrinter; }
    std::string PrinterName() const override { return selected; }
    void SelectPrinter(const std::string& name) override { selected = name; }
    QFont Font() const override { return font; }
    void SetFont(const QFont& f) override { font = f; }
    int TextWidth(std::string_view bytes) const override;
    int TextHeight(std::string_view bytes) const override { return bytes.empty() ? 0 : 200; }
    int PageWidth() const override { return pageWidth; }
    int PageHeight() const override { return pageHeight; }
    double UnitsPerMm() const override { return unitsPerMm; }
    void SetTitle(const std::string& t) override { title = t; }
    std::unique_ptr<TPrinterChannel> BeginJob() override;
};

}  // namespace zem::platform
