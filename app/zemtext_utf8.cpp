// The zemtext jobs on text of the UTF-8 form: each line read is decoded with the characters
// Windows-1252 lacks marked, the job keeps them with the marked core routines, and each line
// written is encoded again. Lines stream as they do without --utf8.
#include "ZemPrintLayout.h"
#include "ZemString.h"
#include "ZemTxtCnv.h"
#include "Zemed_lib_lines.h"
#include "Zemed_lib_search.h"
#include "zemtext_io.h"

#include <algorithm>

namespace zem::zemtext {

namespace {

// The reading and writing of UTF-8 lines, their buffers reused from line to line.
class TUtf8Lines {
public:
    explicit TUtf8Lines(TBufferedOut& out) : out_(out) {}

    // Hands every line to take(line, foreign), decoded; as ForEachLine.
    template <class Take>
    bool Read(const std::vector<TInputPiece>& inputs, Take take) {
        return ForEachLine(inputs, [&](std::string_view bytes) {
            marks_.clear();
            Utf8Decode(AnsiLetters, bytes, line_, &marks_);
            take(std::string_view(line_), TForeignView(marks_));
        });
    }
    // A line whose marks are offsets counted from `at` bytes before it.
    void Write(std::string_view line, TForeignView foreign, std::size_t at = 0) {
        TForeignView marks = foreign;
        if (at != 0) {
            moved_.clear();
            AppendForeign(moved_, foreign, 0 - at);
            marks = moved_;
        }
        Utf8Encode(AnsiLetters, line, encoded_, marks);
        out_.Line(encoded_);
    }
    // A text's lines, split as the editor splits a file (CR LF, a lone CR, a lone LF; a break at
    // the very end adds no line).
    void WriteText(std::string_view text, TForeignView foreign) {
        for (std::size_t from = 0; from < text.size();) {
            const std::size_t end = NextLineBreak(text, from);
            Write(text.substr(from, end - from), ForeignIn(foreign, from, end), from);
            from = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }

private:
    TBufferedOut& out_;
    std::string line_, encoded_;
    TForeign marks_, moved_;
};

// Rows of the wrap and join gathered with their marks and written a line at a time.
class TUtf8Rows : public TRowSink {
public:
    explicit TUtf8Rows(TUtf8Lines& lines) : lines_(lines) {}
    void Append(std::string_view text) override { row_ += text; }
    void AppendMarked(std::string_view text, TForeignView foreign, std::size_t textAt) override {
        AppendForeign(marks_, foreign, row_.size() - textAt);
        row_ += text;
    }
    void NewLine() override {
        lines_.Write(row_, marks_);
        row_.clear();
        marks_.clear();
    }

private:
    TUtf8Lines& lines_;
    std::string row_;
    TForeign marks_;
};

// The text as the editor holds a loaded file: every line followed by CR LF.
TMarkedText WholeText(TUtf8Lines& lines, const std::vector<TInputPiece>& inputs) {
    TMarkedText text;
    lines.Read(inputs, [&](std::string_view line, TForeignView foreign) {
        AppendForeign(text.foreign, foreign, text.bytes.size());
        text.bytes += line;
        text.bytes += "\r\n";
    });
    return text;
}

TMarkedText Decoded(std::string_view utf8) {
    TMarkedText t;
    Utf8Decode(AnsiLetters, utf8, t.bytes, &t.foreign);
    return t;
}

void Reflow(TUtf8Lines& lines, const std::vector<TInputPiece>& inputs, bool wrap, int width,
            const THyphenPoints* hyphens) {
    TUtf8Rows rows(lines);
    TParagraphWrapper wrapper(width, rows, hyphens);
    TParagraphJoiner joiner([&](std::string_view paragraph, TForeignView foreign, bool last) {
        if (wrap) {
            wrapper.Wrap(paragraph, foreign, last);
        } else if (!last) {
            lines.Write(paragraph, foreign);
        }
    });
    lines.Read(inputs, [&](std::string_view line, TForeignView foreign) { joiner.Line(line, foreign); });
    joiner.Line("");  // the empty line after the text's last line break
    joiner.Finish();
}

// Sort and reverse move the views of the lines; each finds its marks by where it lies.
template <class Rearrange>
void Rearranged(TUtf8Lines& lines, const std::vector<TInputPiece>& inputs, Rearrange rearrange) {
    TAllLines all([&](auto add) { lines.Read(inputs, add); });
    rearrange(all.Views());
    for (std::string_view line : all.Views()) {
        std::size_t at;
        const TForeignView foreign = all.ForeignOf(line, at);
        lines.Write(line, foreign, at);
    }
}

void Transpose(TUtf8Lines& lines, const std::vector<TInputPiece>& inputs) {
    TMarkedText table;  // the lines with CR LF between them
    bool any = false;
    lines.Read(inputs, [&](std::string_view line, TForeignView foreign) {
        if (any) table.bytes += "\r\n";
        any = true;
        AppendForeign(table.foreign, foreign, table.bytes.size());
        table.bytes += line;
    });
    const TMarkedText out = TransposeMarkedLines(table.bytes, table.foreign);
    lines.WriteText(out.bytes, out.foreign);  // no output line is empty, so none is lost
}

void Statistics(const TTextJob& job, TUtf8Lines& lines, const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    TTextCounts counts;
    long long characters = 0, count = 0;
    const bool endedWithBreak = lines.Read(inputs, [&](std::string_view line, TForeignView foreign) {
        CountBlock(line, foreign, job.limits.Ala, counts);
        characters += static_cast<long long>(CharacterCount(line, foreign)) + 2;
        ++count;
    });
    out.Write(StatisticsText(job, counts, characters, count, endedWithBreak));
}

void ReplaceAll(const TTextJob& job, TUtf8Lines& lines, const std::vector<TInputPiece>& inputs) {
    const TMarkedText find = Decoded(job.find), replacement = Decoded(job.replacement);
    if (find.bytes.find_first_of("\r\n") != std::string::npos) {  // a match may span lines
        const TMarkedText text = WholeText(lines, inputs);
        TByteBlock out;
        TForeign outForeign;
        ReplaceAllText(text.bytes, text.foreign, 0, 0, 0, find.bytes, find.foreign, replacement.bytes,
                       replacement.foreign, CaseRule(job), out, outForeign);
        lines.WriteText(out.View(), outForeign);
        return;
    }
    const TReplacer replacer(find.bytes, find.foreign, replacement.bytes, replacement.foreign, CaseRule(job));
    std::string replaced;
    TForeign replacedForeign;
    lines.Read(inputs, [&](std::string_view line, TForeignView foreign) {
        replaced.clear();
        replacedForeign.clear();
        replacer.Append(line, foreign, replaced, replacedForeign);
        lines.Write(replaced, replacedForeign);
    });
}

// The print writes the bytes of a plain-text device, which has no foreign characters: each is
// one "?", one column as on the screen, as the editor prints one.
long long Print(const TTextJob& job, TUtf8Lines& lines, const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    TPageLayout layout(job.limits, TPrintMode::PlainText, out);
    long long replaced = 0;
    std::string row;
    lines.Read(inputs, [&](std::string_view line, TForeignView foreign) {
        if (foreign.empty()) return layout.Line(line);
        row.clear();
        std::size_t from = 0;
        for (std::size_t at : foreign) {
            row.append(line.substr(from, at - from));
            row += '?';
            from = at + ForeignLength(static_cast<unsigned char>(line[at]));
        }
        row.append(line.substr(from));
        replaced += static_cast<long long>(foreign.size());
        layout.Line(row);
    });
    layout.Finish();
    return replaced;
}

void Spell(TUtf8Lines& lines, const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    TSpeller& speller = TSpeller::Shared();
    long long number = 0;
    std::string word;
    lines.Read(inputs, [&](std::string_view line, TForeignView foreign) {
        ListUnknownWords(speller, out, ++number, line, foreign, [&](std::size_t start, std::size_t length) {
            word.clear();
            AppendWordUtf8(word, line.substr(start, length), ForeignIn(foreign, start, start + length), start);
            return std::string_view(word);
        });
    });
}

}  // namespace

long long RunUtf8Job(const TTextJob& job, const std::vector<TInputPiece>& inputs, const SafeWriteSink& put) {
    TBufferedOut out(put);
    TUtf8Lines lines(out);
    long long replaced = 0;
    const auto eachLine = [&](std::string (*change)(std::string_view, TForeignView, TCaseLetters)) {
        lines.Read(inputs, [&](std::string_view line, TForeignView foreign) {
            lines.Write(change(line, foreign, TCaseLetters::Windows1252), foreign);
        });
    };
    switch (job.kind) {
    case TJobKind::Wrap: Reflow(lines, inputs, true, job.width, job.hyphens); break;
    case TJobKind::Join: Reflow(lines, inputs, false, job.width, nullptr); break;
    case TJobKind::Sort:
        Rearranged(lines, inputs, [order = TextOrder(job)](std::span<std::string_view> v) { SortLineViews(v, order); });
        break;
    case TJobKind::Hyphenate:
        if (job.hyphens) {
            lines.Read(inputs, [&](std::string_view line, TForeignView foreign) {
                const TMarkedText shown = ShowHyphenation(line, *job.hyphens, foreign);
                lines.Write(shown.bytes, shown.foreign);
            });
        }
        break;
    case TJobKind::Reverse:
        Rearranged(lines, inputs, [](std::span<std::string_view> v) { std::reverse(v.begin(), v.end()); });
        break;
    case TJobKind::Transpose: Transpose(lines, inputs); break;
    // A UTF-8 text holds no DOS letters: the case changes know the Windows-1252 ones only.
    case TJobKind::Upper: eachLine(&UpperStr); break;
    case TJobKind::Lower: eachLine(&LowerStr); break;
    case TJobKind::Sentence: {
        const TMarkedText text = WholeText(lines, inputs);
        lines.WriteText(SentenceStr(text.bytes, text.foreign, TCaseLetters::Windows1252), text.foreign);
        break;
    }
    case TJobKind::Stats:
    case TJobKind::Count: Statistics(job, lines, inputs, out); break;
    case TJobKind::Replace: ReplaceAll(job, lines, inputs); break;
    case TJobKind::Print: replaced = Print(job, lines, inputs, out); break;
    case TJobKind::Spell: Spell(lines, inputs, out); break;
    default: break;  // the conversions have no UTF-8 form of their own
    }
    out.Drain();
    return replaced;
}

}  // namespace zem::zemtext
