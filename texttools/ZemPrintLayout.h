#pragma once
// The print job's page layout: the document's lines laid out into rows and pages with top rows,
// rows per page, a left margin, a right limit and several text columns, written as bytes to an
// output. The same layout feeds the plain-text device and the printer's text channel, which
// reads the line ends ("\r\n"), form feeds ("\f") and tabs of that byte stream.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zem {

// The print settings' limits: `Yla` top blank rows, `Ala` rows per page (0: no page breaks of
// the program's own), `Vasen` left margin, `Oikea` right limit, `Palstat` columns (0 and 1: one).
struct TPageLimits {
    int Yla = 0, Ala = 0, Vasen = 0, Oikea = 80, Palstat = 1;
};

enum class TPrintMode {
    PlainText,     // DOS bytes to a device or file; every page ends with a form feed
    FixedPitch,    // the printer with a fixed-pitch font: rows cut to `Oikea` characters
    Proportional,  // the printer with a proportional font: twice the margin, tabs kept
};

// Where the rows go. Write and Flush may throw when the output fails; the layout then stops.
class TPrintSink {
public:
    virtual ~TPrintSink() = default;
    virtual void Write(std::string_view bytes) = 0;
    virtual void Flush() {}
    // How many leading bytes of a one-column row fit the printable width of the printer surface;
    // an output that cannot measure keeps the whole row.
    virtual std::size_t FittingLength(std::string_view row) { return row.size(); }
};

inline constexpr int kPageBufferRows = 151;  // rows of a several-column page
inline constexpr int kPageRowLimit = 160;    // characters of a several-column row

// Characters of text per column: `Oikea` − `Vasen`, and with several columns what leaves one
// space between them.
int ColumnWidth(const TPageLimits& limits);

// Lays out lines given one at a time; Finish ends the last page. Where the limits leave no room
// (top rows that fill a whole page, more rows than a several-column page holds, a column width
// of zero or less) the layout still prints every line: the top rows stop one row short of the
// page's end, a several-column page's columns end at its last buffer row, and a column without
// width prints its pieces whole.
class TPageLayout {
public:
    TPageLayout(const TPageLimits& limits, TPrintMode mode, TPrintSink& sink);
    void Line(std::string_view line);
    void Finish();

private:
    void OneColumnRow(std::string_view line);
    void EndOneColumnRow(bool formFeedInText);
    void ColumnStep(std::string_view line, bool& taken);
    void PutPiece(std::string_view piece);
    void OutputPage();

    TPageLimits limits_;
    TPrintMode mode_;
    TPrintSink& sink_;
    bool columns_;
    int rowsPerPage_ = 0;  // 0: no limit (one column only)
    int top_ = 0;          // top blank rows actually used
    int width_;            // column width
    int row_ = 0;
    int column_ = 1;
    bool pageWritten_ = false;  // a several-column page has gone to the printer
    std::string rest_;
    std::vector<std::string> page_;
    std::string text_;
};

// The whole document: every line, then Finish.
void LayOutPages(const std::vector<std::string>& lines, const TPageLimits& limits, TPrintMode mode,
                 TPrintSink& sink);

}  // namespace zem
