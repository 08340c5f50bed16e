/*
 * Turns a byte stream of text and control characters into drawing on a printer, and measures text
 * in the printer's own device units. A job begins with a channel that opens a painter on the
 * device; text and control bytes move a drawing position, and closing the channel ends the job.
 * Installed printers are read on a separate thread into a shared, mutex-guarded record, and
 * whatever needs the device waits for that record. A printer set from outside takes precedence
 * over the system one, which is built on first use.
 */
#include "ZemPrinter.h"

#include "ZemCodec.h"
#include "ZemPrinter_texts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>

namespace zem::platform {

namespace {

TPrinter* g_printer = nullptr;

// The largest n for which width(n) <= room, width growing with n; `count` bounds it.
template <class Width>
std::size_t LongestFitting(std::size_t count, int room, const Width& width) {
    // Binary search. With room 350 and 100 per character, count 5 tries 3 (fits), then 4 (does
    // not), and gives 3. A result of 0 means that not even one character fits.
    std::size_t lo = 0, hi = count;
    while (lo < hi) {
        // Rounds up, so that lo = mid always advances; rounding down would loop forever once hi is
        // lo + 1.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (width(mid) <= room) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

// The text channel on a QPainter, following the six rules of the header.
class TQtChannel : public TPrinterChannel {
public:
    TQtChannel(QPrinter& printer, const QFont& font) : printer_(printer), font_(font), fm_(font, &printer) {
        if (!painter_.begin(&printer)) throw std::runtime_error(texts::kPrinterNotStarted);
        painter_.setFont(font_);
        painter_.setPen(Qt::black);
        pageWidth_ = printer.width();
        pageHeight_ = printer.height();
    }
    ~TQtChannel() override {
        // After a successful Close the painter is inactive and nothing is aborted.
        if (!painter_.isActive()) return;
        printer_.abort();  // an unfinished job is dropped, not sent as if complete
        painter_.end();
    }

    void Write(std::string_view bytes) override {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const char c = bytes[i];
            if (c == '\n') NewLine();
            else if (c == '\f') NewPage();
            else if (c == '\t') Tab();
            if (c == '\n' || c == '\f' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            const std::size_t end = bytes.find_first_of("\n\f\t\r", i);
            const std::size_t stop = end == std::string_view::npos ? bytes.size() : end;
            Draw(Text(bytes.substr(i, stop - i)));
            i = stop;
        }
    }

    std::size_t FittingLength(std::string_view row) override {
        // Worst-case width first, which spares shaping; double keeps the product from overflowing
        // int.
        if (double(fm_.maxWidth()) * double(row.size()) <= pageWidth_) return row.size();
        // Converted without Text(), since measuring must not use up the queued foreign characters;
        // placeholders are measured as they stand.
        const QString text = BytesToQString(row);
        return LongestFitting(row.size(), pageWidth_, [&](std::size_t n) { return fm_.horizontalAdvance(text.left(qsizetype(n))); });
    }

    void Close() override {
        if (!painter_.end()) throw std::runtime_error(texts::kPrinterNotFinished);
    }

private:
    // Draws as much as fits, breaks the line and goes on with the rest. With a page 1000 wide, x_
    // at 850 and characters of 100, one character is drawn here and ten on the next line.
    void Draw(QString run) {
        while (!run.isEmpty()) {
            std::size_t n = LongestFitting(std::size_t(run.size()), pageWidth_ - x_,
                                           [&](std::size_t k) { return fm_.horizontalAdvance(run.left(qsizetype(k))); });
            // The x_ > 0 test guarantees progress: at the left edge a new line would gain no room
            // and the loop would not end.
            if (n == 0 && x_ > 0) {  // nothing fits after what the line holds: the next line
                NewLine();
                continue;
            }
            if (n == 0) n = 1;  // a character wider than the page is still drawn
            const QString part = run.left(qsizetype(n));
            // y_ is the top of the line while drawText takes the baseline, hence the ascent.
            painter_.drawText(QPointF(x_, y_ + fm_.ascent()), part);
            x_ += fm_.horizontalAdvance(part);
            lineHeight_ = std::max(lineHeight_, fm_.height());
            run.remove(0, qsizetype(n));
            if (!run.isEmpty()) NewLine();
        }
    }

    void NewLine() {
        // With text 200 high on a page of 6600, lines advance by 202 and the limit is 6200: the
        // 31st line starts at 6060, and the next would start at 6262, so it goes to a new page.
        y_ += lineHeight_ > 0 ? lineHeight_ + 2 : fm_.height();
        const int limit = lineHeight_ > 0 ? pageHeight_ - 2 * lineHeight_ : pageHeight_;
        x_ = 0;
        lineHeight_ = 0;
        if (y_ > limit) NewPage();
    }

    void NewPage() {
        if (!printer_.newPage()) throw std::runtime_error(texts::kPrinterNotFinished);
        x_ = y_ = lineHeight_ = 0;
    }

    void Tab() {
        const int stop = std::max(8 * fm_.averageCharWidth(), 1);
        // A position already on a stop moves to the following one: with stops every 400, 399 goes
        // to 400 and 400 to 800.
        const int next = (x_ / stop + 1) * stop;
        if (next > pageWidth_) NewLine();
        else x_ = next;
    }

    QPrinter& printer_;
    QFont font_;
    QFontMetrics fm_;
    QPainter painter_;
    int pageWidth_ = 0, pageHeight_ = 0;
    // Top left corner of the next text; lineHeight_ is 0 until something is drawn on the line.
    int x_ = 0, y_ = 0, lineHeight_ = 0;
};

// The fixed printer's channel keeps the bytes.
class TFixedChannel : public TPrinterChannel {
public:
    TFixedChannel(TFixedPrinter& printer) : printer_(printer) {}
    void Write(std::string_view bytes) override { printer_.printed += Bytes(bytes); }
    std::size_t FittingLength(std::string_view row) override { return printer_.FittingLength(row); }
    void Close() override {}

private:
    TFixedPrinter& printer_;
};

}  // namespace

// Takes characters off the queue, so the job's bytes must pass through once and in order. Marks
// left after the queue runs out stay as they are.
QString TPrinterChannel::Text(std::string_view bytes) {
    QString text = BytesToQString(bytes);
    if (!placeholder_) return text;
    const QChar mark = ByteToChar(static_cast<unsigned char>(*placeholder_));
    for (qsizetype i = text.indexOf(mark); i >= 0 && !foreign_.empty(); i = text.indexOf(mark, i)) {
        text.replace(i, 1, foreign_.front());
        // Steps over the inserted text, which may be longer than one QChar, so that it is not
        // searched for the mark.
        i += foreign_.front().size();
        foreign_.pop_front();
    }
    return text;
}

std::string TPrinterChannel::Bytes(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        if (placeholder_ && c == *placeholder_ && !foreign_.empty()) {
            out += foreign_.front().toStdString();
            foreign_.pop_front();
        } else {
            out += c;
        }
    }
    return out;
}

std::size_t TPrinter::FittingLength(std::string_view bytes) const {
    const int room = PageWidth();
    // A row that fits even in the widest characters needs no shaping (most rows of a print).
    if (const int widest = MaxCharWidth(); widest > 0 && double(widest) * double(bytes.size()) <= room)
        return bytes.size();
    if (TextWidth(bytes) <= room) return bytes.size();
    return LongestFitting(bytes.size(), room, [&](std::size_t n) { return TextWidth(bytes.substr(0, n)); });
}

TPrinter& Printer() {
    if (g_printer) return *g_printer;
    static TQtPrinter system;
    return system;
}

// The pointer is not owned: the caller keeps the printer alive while it is set.
void SetPrinter(TPrinter* printer) { g_printer = printer; }

void TPrinter::WhenKnown(QObject*, std::function<void()> then) { then(); }

// The mutex guards the fields until done is set; nothing writes them afterwards.
struct TQtPrinter::TSystemList {
    std::mutex mutex;
    std::condition_variable read;
    bool done = false;
    std::vector<std::string> names;
    std::string byDefault;
};

// A print server that accepts and never answers held the start for minutes: the list is read by
// a thread of its own, which is left behind if the program ends first.
TQtPrinter::TQtPrinter() : list_(std::make_shared<TSystemList>()) {
    // The thread holds its own share of the record and not `this`, so the record stays valid even
    // if the printer object is destroyed first.
    std::thread([list = list_] {
        std::vector<std::string> names;
        for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(ToUtf8(name));
        std::string byDefault = ToUtf8(QPrinterInfo::defaultPrinterName());
        // Locked after the slow queries, so Known() never waits for the print server.
        const std::lock_guard lock(list->mutex);
        list->names = std::move(names);
        list->byDefault = std::move(byDefault);
        list->done = true;
        list->read.notify_all();
    }).detach();
}

// list_ stays null here, which makes Known() true at once. pdfName must not be empty: an empty
// name marks the system's printers.
TQtPrinter::TQtPrinter(const std::string& pdfFile, const std::string& pdfName)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)), pdfName_(pdfName) {
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(Utf8(pdfFile));
}

TQtPrinter::~TQtPrinter() = default;

bool TQtPrinter::Known() const {
    if (!list_) return true;
    const std::lock_guard lock(list_->mutex);
    return list_->done;
}

const TQtPrinter::TSystemList& TQtPrinter::List() const {
    std::unique_lock lock(list_->mutex);
    if (!list_->done) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Waiting releases the mutex so the reading thread can store its result; the reference
        // returned stays usable without the lock because the record no longer changes.
        list_->read.wait(lock, [this] { return list_->done; });
        QApplication::restoreOverrideCursor();
    }
    return *list_;
}

// The reading thread touches nothing of the user interface: the window looks now and then
// whether it has finished.
void TQtPrinter::WhenKnown(QObject* context, std::function<void()> then) {
    if (Known()) return then();
    waiting_.emplace_back(context, std::move(then));
    // One timer serves all waiting callbacks.
    if (poll_) return;
    poll_ = new QTimer(qApp);
    QObject::connect(poll_, &QTimer::timeout, poll_, [this] {
        if (Known()) RunWaiting();
    });
    poll_->start(100);
}

void TQtPrinter::RunWaiting() {
    poll_->deleteLater();
    // The list is emptied before the callbacks run, so one that calls back into this object cannot
    // disturb the loop. Callbacks whose context has been destroyed are skipped.
    for (auto& [context, then] : std::exchange(waiting_, {}))
        if (context) then();
}

QPrinter& TQtPrinter::Device() const {
    if (!printer_) {
        List();  // the print server answers
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

std::vector<std::string> TQtPrinter::Printers() const {
    if (!pdfName_.empty()) return {pdfName_};
    return List().names;
}

std::string TQtPrinter::DefaultPrinter() const { return pdfName_.empty() ? List().byDefault : pdfName_; }

std::string TQtPrinter::PrinterName() const { return pdfName_.empty() ? ToUtf8(Device().printerName()) : pdfName_; }

void TQtPrinter::SelectPrinter(const std::string& name) {
    if (pdfName_.empty()) Device().setPrinterName(Utf8(name));
}

const QFontMetrics& TQtPrinter::Metrics() const {
    // Measured against the printer device, so widths come in its units; SetFont drops the kept
    // metrics.
    if (!metrics_) metrics_.emplace(font_, &Device());
    return *metrics_;
}

int TQtPrinter::TextWidth(std::string_view bytes) const { return Metrics().horizontalAdvance(BytesToQString(bytes)); }

int TQtPrinter::TextHeight(std::string_view bytes) const { return bytes.empty() ? 0 : Metrics().height(); }

int TQtPrinter::PageWidth() const { return Device().width(); }
int TQtPrinter::PageHeight() const { return Device().height(); }
double TQtPrinter::UnitsPerMm() const { return Device().resolution() / 25.4; }

// Must come before BeginJob, since opening the channel starts the job under this name.
void TQtPrinter::SetTitle(const std::string& title) { Device().setDocName(Utf8(title)); }

// The channel copies the font but refers to the device, so this printer must outlive it. Qt allows
// one active painter per device: an earlier channel has to be closed or destroyed first.
std::unique_ptr<TPrinterChannel> TQtPrinter::BeginJob() { return std::make_unique<TQtChannel>(Device(), font_); }

int TFixedPrinter::TextWidth(std::string_view bytes) const {
    int w = 0;
    for (const char c : bytes) {
        // An entry in widths wins over the rule for ".": proportional "a.b" is 250 wide, or 270
        // with "." set to 70.
        const auto own = widths.find(c);
        w += own != widths.end() ? own->second : proportional && c == '.' ? 50 : 100;
    }
    return w;
}

std::unique_ptr<TPrinterChannel> TFixedPrinter::BeginJob() {
    // printed is not cleared here, so successive jobs append to it.
    ++jobs;
    return std::make_unique<TFixedChannel>(*this);
}

}  // namespace zem::platform
