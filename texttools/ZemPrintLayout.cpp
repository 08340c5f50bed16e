#include "ZemPrintLayout.h"

#include "ByteScan.h"
#include "ZemString.h"
#include "ZemTxtCnv.h"

#include <algorithm>

namespace zem {

namespace {

const TByteMap& DosMap() {
    static const TByteMap map(AnsiLetters, DosLetters);
    return map;
}

// Appends the text to `out`: tabs expanded to stops every 8 columns counted from the text's own
// start (as ExpandTabs does) unless kept, then, for plain text, the whole row as DOS bytes.
// True when the text holds a form feed.
bool AppendRow(std::string& out, std::string_view text, bool dos, bool expandTabs) {
    const std::size_t start = out.size();
    std::size_t from = 0;
    if (expandTabs)
        ForEachByteAt(text, '\t', [&](std::size_t tab) {
            out.append(text.substr(from, tab - from));
            out.append(8 - (out.size() - start) % 8, ' ');
            from = tab + 1;
        });
    out.append(text.substr(from));
    if (dos) {
        // Only bytes from 128 up have DOS forms; the margin and plain ASCII need no lookup.
        const TByteMap& map = DosMap();
        char* const row = out.data() + start;
        ForEachHighByteAt(std::string_view(row, out.size() - start),
                          [&](std::size_t k) { row[k] = static_cast<char>(map[static_cast<unsigned char>(row[k])]); });
    }
    return text.find('\f') != std::string_view::npos;
}

}  // namespace

int ColumnWidth(const TPageLimits& limits) {
    if (limits.Palstat > 1) return (limits.Oikea - limits.Vasen - limits.Palstat + 1) / limits.Palstat;
    return limits.Oikea - limits.Vasen;
}

TPageLayout::TPageLayout(const TPageLimits& limits, TPrintMode mode, TPrintSink& sink)
    : limits_(limits), mode_(mode), sink_(sink), columns_(limits.Palstat > 1), width_(ColumnWidth(limits)) {
    limits_.Yla = std::max(limits_.Yla, 0);
    limits_.Vasen = std::max(limits_.Vasen, 0);
    limits_.Ala = std::max(limits_.Ala, 0);
    // A several-column page ends at its last buffer row; top rows always leave one row for text,
    // so every page carries a line and the print comes to its end.
    rowsPerPage_ = columns_ ? (limits_.Ala > 0 ? std::min(limits_.Ala, kPageBufferRows) : kPageBufferRows)
                            : limits_.Ala;
    top_ = rowsPerPage_ > 0 ? std::min(limits_.Yla, rowsPerPage_ - 1) : limits_.Yla;
    if (columns_) page_.resize(kPageBufferRows);
}

void TPageLayout::Line(std::string_view line) {
    if (columns_) {
        bool taken = false;
        while (!taken || !rest_.empty()) ColumnStep(line, taken);
        return;
    }
    while (row_ < top_) {
        sink_.Write({});  // an empty top row
        sink_.Flush();
        ++row_;
        EndOneColumnRow(false);
    }
    OneColumnRow(line);
}

void TPageLayout::OneColumnRow(std::string_view line) {
    const bool proportional = mode_ == TPrintMode::Proportional;
    text_.assign((proportional ? 2 : 1) * static_cast<size_t>(limits_.Vasen), ' ');
    const bool formFeed = AppendRow(text_, line, mode_ == TPrintMode::PlainText, !proportional);
    if (mode_ == TPrintMode::FixedPitch) {
        if (text_.size() > static_cast<size_t>(std::max(limits_.Oikea, 0))) text_.resize(std::max(limits_.Oikea, 0));
    } else {
        text_.resize(std::min(sink_.FittingLength(text_), text_.size()));
    }
    sink_.Write(text_);
    sink_.Flush();
    ++row_;
    EndOneColumnRow(formFeed && text_.find('\f') != std::string::npos);  // the cut may have taken it
}

void TPageLayout::EndOneColumnRow(bool formFeedInText) {
    if (formFeedInText) {
        row_ = 1;  // the text's own form feed began the page; what follows continues its line
    } else if (rowsPerPage_ > 0 && row_ >= rowsPerPage_) {
        sink_.Write("\f");
        sink_.Flush();
        row_ = 0;
    } else {
        sink_.Write("\r\n");
    }
}

void TPageLayout::ColumnStep(std::string_view line, bool& taken) {
    if (column_ == 1 && row_ == 0)
        for (std::string& r : page_) r.clear();
    bool endedByFormFeed = false;
    if (row_ < top_) {
        page_[row_] = " ";  // a top row holds a space, so it is written and keeps its place
    } else {
        if (rest_.empty()) {
            rest_.assign(line);
            taken = true;
        }
        const size_t ff = rest_.find('\f');
        if (ff == std::string::npos) {
            PutPiece(rest_);
            rest_.clear();
        } else {
            PutPiece(std::string_view(rest_).substr(0, ff));
            rest_.erase(0, ff + 1);
            endedByFormFeed = true;
        }
    }
    ++row_;
    if (endedByFormFeed || row_ >= rowsPerPage_) {
        row_ = 0;
        ++column_;
    }
    if (column_ > limits_.Palstat) {
        row_ = 0;
        column_ = 1;
        OutputPage();
    }
}

void TPageLayout::PutPiece(std::string_view piece) {
    text_.clear();
    AppendRow(text_, piece, mode_ == TPrintMode::PlainText, true);
    // A column without width keeps its pieces whole rather than cutting them to nothing.
    if (width_ > 0) text_.resize(static_cast<size_t>(width_), ' ');
    text_ += ' ';
    std::string& row = page_[row_];
    if (column_ == 1) {
        row.append(static_cast<size_t>(limits_.Vasen), ' ');
    } else if (width_ > 0) {
        // A column that a form feed ended early left this row short: the piece still starts at
        // its own column.
        const size_t start = static_cast<size_t>(limits_.Vasen) + static_cast<size_t>(column_ - 1) * (width_ + 1);
        if (row.size() < start) row.resize(start, ' ');
    }
    row += text_;
    if (row.size() > kPageRowLimit) row.resize(kPageRowLimit);
}

void TPageLayout::OutputPage() {
    if (mode_ != TPrintMode::PlainText && pageWritten_) {
        sink_.Write("\f");  // the printer's next page
        sink_.Flush();
    }
    std::string out;
    for (const std::string& r : page_)
        if (!r.empty()) {
            out += r;
            out += "\r\n";
        }
    sink_.Write(out);
    if (mode_ == TPrintMode::PlainText) sink_.Write("\f");
    sink_.Flush();
    pageWritten_ = true;
}

void TPageLayout::Finish() {
    if (columns_) {
        if (row_ > 0 || column_ > 1) OutputPage();
    } else if (mode_ == TPrintMode::PlainText && row_ > 0) {
        sink_.Write("\f");
    }
    sink_.Flush();
}

void LayOutPages(const std::vector<std::string>& lines, const TPageLimits& limits, TPrintMode mode,
                 TPrintSink& sink) {
    TPageLayout layout(limits, mode, sink);
    for (const std::string& line : lines) layout.Line(line);
    layout.Finish();
}

}  // namespace zem
