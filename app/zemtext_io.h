#pragma once
// What the zemtext jobs share: the buffered output, the lines of the inputs one at a time or held
// together, and the jobs on text of the UTF-8 form (zemtext_utf8.cpp). The helpers are each file's
// own (an unnamed namespace), so that they compile into its loops as tightly as local ones.
#include "BigBlock.h"
#include "ZemForeign.h"
#include "ZemLineStream.h"
#include "ZemVoikko.h"
#include "Zemed_lib_paragraphs.h"
#include "Zemed_lib_stats.h"
#include "zemtext_jobs.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zem::zemtext {
namespace {

constexpr std::size_t kPieceSize = 1 << 18;

// Gathers small writes into big pieces for the output, in one buffer reused throughout.
class TBufferedOut : public TPrintSink, public TRowSink {
public:
    explicit TBufferedOut(const SafeWriteSink& put) : put_(put) { buffer_.reserve(kPieceSize * 2); }
    void Write(std::string_view bytes) override {
        if (buffer_.size() + bytes.size() > kPieceSize) Drain();
        if (bytes.size() >= kPieceSize) {
            put_(bytes);
        } else {
            buffer_.append(bytes);
        }
    }
    void Line(std::string_view line) {
        Write(line);
        Write("\r\n");
    }
    // The page layout flushes after every row, for a printer; a file or a pipe takes big pieces.
    void Flush() override {}
    void Append(std::string_view text) override { Write(text); }
    void NewLine() override { Write("\r\n"); }
    void Drain() {
        if (!buffer_.empty()) put_(buffer_);
        buffer_.clear();
    }

private:
    const SafeWriteSink& put_;
    std::string buffer_;
};

// Hands every line of every input to take(std::string_view line), each input split on its own
// (its last line ends with it). True when the last input ended with a line break (or held
// nothing). A line is valid during the call only.
template <class Take>
bool ForEachLine(const std::vector<TInputPiece>& inputs, Take take) {
    bool endedWithBreak = true;
    for (const TInputPiece& input : inputs) {
        TLineSplitter lines;
        for (std::string_view piece = input(); !piece.empty(); piece = input()) lines.Add(piece, take);
        endedWithBreak = lines.Finish(take);
    }
    return endedWithBreak;
}

// Every line of the inputs, held once: their bytes one after another in one big block, with the
// marks of their foreign characters when they come with them.
class TAllLines {
public:
    explicit TAllLines(const std::vector<TInputPiece>& inputs)
        : TAllLines([&inputs](auto add) { ForEachLine(inputs, [&add](std::string_view line) { add(line, {}); }); }) {}
    // The lines that read(add) hands to add(line, foreign), `foreign` as offsets in the line.
    template <class Read>
    explicit TAllLines(Read read) {
        std::vector<std::pair<size_t, size_t>, TBigAllocator<std::pair<size_t, size_t>>> spans;
        read([&](std::string_view line, TForeignView foreign) {
            spans.emplace_back(bytes_.size(), line.size());
            if (!foreign.empty()) AppendForeign(foreign_, foreign, bytes_.size());
            bytes_.Append(line);
        });
        views_.reserve(spans.size());
        for (const auto& [at, size] : spans) views_.emplace_back(bytes_.data() + at, size);
    }
    std::span<std::string_view> Views() { return views_; }
    std::vector<std::string> Copies() const { return {views_.begin(), views_.end()}; }
    // The marks of a line of Views(), as offsets in the block; `at` is where the line starts there.
    TForeignView ForeignOf(std::string_view line, std::size_t& at) const {
        at = static_cast<std::size_t>(line.data() - bytes_.data());
        return ForeignIn(foreign_, at, at + line.size());
    }

private:
    TByteBlock bytes_;
    TForeign foreign_;
    std::vector<std::string_view, TBigAllocator<std::string_view>> views_;
};

// The spelling job's list for one line: each word the speller does not know as "line:column word",
// the column counted in characters from 1 (a foreign character is one). `word(start, length)`
// gives a word as it is written out.
template <class Word>
void ListUnknownWords(TSpeller& speller, TBufferedOut& out, long long lineNumber, std::string_view line,
                      TForeignView marks, Word word) {
    std::size_t counted = 0, characters = 0;  // the characters before byte `counted`, kept as the words go
    ForEachUnknownWord(speller, line, marks, [&](std::size_t start, std::size_t length) {
        characters += start - counted;
        for (std::size_t m : ForeignIn(marks, counted, start)) characters -= ForeignLength(static_cast<unsigned char>(line[m])) - 1;
        counted = start;
        out.Write(std::to_string(lineNumber));
        out.Write(":");
        out.Write(std::to_string(characters + 1));
        out.Write(" ");
        out.Write(word(start, length));
        out.Write("\r\n");
    });
}

}  // namespace

// The statistics job's output: the editor's message or the six numbers on one line.
std::string StatisticsText(const TTextJob& job, const TTextCounts& counts, long long characters, long long lines,
                           bool endedWithBreak);

// A job other than a conversion on text of the UTF-8 form (job.utf8): read as UTF-8 with the
// characters Windows-1252 lacks marked, done keeping them, written as UTF-8 to `put`. The number
// of foreign characters the print gave as "?".
long long RunUtf8Job(const TTextJob& job, const std::vector<TInputPiece>& inputs, const SafeWriteSink& put);

}  // namespace zem::zemtext
