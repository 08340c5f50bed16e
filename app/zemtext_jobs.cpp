// The zemtext jobs over the core routines the editor's commands use.
#include "zemtext_jobs.h"

#include "ZemFileText.h"
#include "ZemString.h"
#include "Zemed_lib_convert.h"
#include "Zemed_lib_lines.h"
#include "Zemed_lib_paragraphs.h"
#include "Zemed_lib_search.h"
#include "Zemed_lib_stats.h"

#include <array>

namespace zem::zemtext {

namespace {

struct TJobName {
    std::string_view name;
    TJobKind kind;
    std::string_view help;
};

constexpr std::array kJobs{
    TJobName{"from-dos", TJobKind::FromDos, "DOS-merkit muokkausmuotoon (Windows-1252)"},
    TJobName{"to-dos", TJobKind::ToDos, "muokkausmuoto DOS-merkeiksi"},
    TJobName{"from-html", TJobKind::FromHtml, "HTML-merkit muokkausmuotoon"},
    TJobName{"to-html", TJobKind::ToHtml, "muokkausmuoto HTML-merkeiksi"},
    TJobName{"from-utf8", TJobKind::FromUtf, "UTF-8 muokkausmuotoon"},
    TJobName{"to-utf8", TJobKind::ToUtf, "muokkausmuoto UTF-8:ksi"},
    TJobName{"from-rtf", TJobKind::FromRtf, "RTF-tiedoston teksti muokkausmuotoon"},
    TJobName{"to-rtf", TJobKind::ToRtf, "muokkausmuoto RTF-tiedostoksi"},
    TJobName{"wrap", TJobKind::Wrap, "kappaleiden rivitys leveyteen (--width)"},
    TJobName{"join", TJobKind::Join, "kappaleiden rivien yhdistys"},
    TJobName{"sort", TJobKind::Sort, "rivien aakkostus"},
    TJobName{"reverse", TJobKind::Reverse, "rivien järjestyksen kääntö"},
    TJobName{"transpose", TJobKind::Transpose, "sarkaimin erotetun taulukon transponointi"},
    TJobName{"upper", TJobKind::Upper, "ISOIKSI kirjaimiksi"},
    TJobName{"lower", TJobKind::Lower, "pieniksi kirjaimiksi"},
    TJobName{"sentence", TJobKind::Sentence, "virkkeen alku isolla, muut pienellä"},
    TJobName{"stats", TJobKind::Stats, "tilasto kuten editorissa"},
    TJobName{"count", TJobKind::Count,
             "tilasto yhdellä rivillä: merkit sanat lauseet virkkeet rivit sivut"},
    TJobName{"replace", TJobKind::Replace, "korvaa kaikki (--find, --replace, --ignore-case)"},
    TJobName{"print", TJobKind::Print,
             "tulostus tekstinä (--top, --rows, --margin, --right, --columns)"},
};

constexpr std::size_t kPieceSize = 1 << 16;

// Gathers small writes into big pieces for the output.
class TBufferedOut : public TPrintSink {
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
    void Drain() {
        if (!buffer_.empty()) put_(buffer_);
        buffer_.clear();
    }

private:
    const SafeWriteSink& put_;
    std::string buffer_;
};

// Hands the complete lines of every input to `take` a batch at a time (the batch may be changed
// in place). True when the last input ended with a line break (or held nothing).
bool ForEachBatch(const std::vector<TInputPiece>& inputs,
                  const std::function<void(std::vector<std::string>& batch)>& take) {
    bool endedWithBreak = true;
    std::vector<std::string> lines;
    for (const TInputPiece& input : inputs) {
        lines.clear();
        bool afterCr = false;
        for (std::string_view piece = input(); !piece.empty(); piece = input()) {
            AddLineBytes(lines, afterCr, piece);
            if (lines.size() > 1) {  // the last line may go on in the next piece
                std::string last = std::move(lines.back());
                lines.pop_back();
                take(lines);
                lines.clear();
                lines.push_back(std::move(last));
            }
        }
        endedWithBreak = lines.empty() || lines.back().empty();
        DropTrailingBreakLine(lines);
        if (!lines.empty()) take(lines);
    }
    return endedWithBreak;
}

std::vector<std::string> AllLines(const std::vector<TInputPiece>& inputs) {
    std::vector<std::string> all;
    ForEachBatch(inputs, [&](std::vector<std::string>& batch) {
        for (std::string& line : batch) all.push_back(std::move(line));
    });
    return all;
}

// The text as the editor holds a loaded file: every line followed by CR LF.
std::string WholeText(const std::vector<TInputPiece>& inputs) {
    std::string text;
    ForEachBatch(inputs, [&](std::vector<std::string>& batch) {
        for (const std::string& line : batch) {
            text += line;
            text += "\r\n";
        }
    });
    return text;
}

// A text back as the editor saves it: each line ended by CR LF.
void WriteText(std::string_view text, TBufferedOut& out) {
    for (const std::string& line : SplitFileLines(text)) out.Line(line);
}

void ConvertStream(const std::vector<TInputPiece>& inputs, TBufferedOut& out,
                   bool (*convert)(std::vector<std::string>&, bool), bool toEditing) {
    ForEachBatch(inputs, [&](std::vector<std::string>& batch) {
        convert(batch, toEditing);
        for (const std::string& line : batch) out.Line(line);
    });
}

void EachLine(const std::vector<TInputPiece>& inputs, TBufferedOut& out,
              const std::function<void(std::string& line)>& change) {
    ForEachBatch(inputs, [&](std::vector<std::string>& batch) {
        for (std::string& line : batch) {
            change(line);
            out.Line(line);
        }
    });
}

void Statistics(const TTextJob& job, const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    TTextCounts counts;
    long long characters = 0, lines = 0;
    const bool endedWithBreak = ForEachBatch(inputs, [&](std::vector<std::string>& batch) {
        for (const std::string& line : batch) {
            CountBlock(line, job.limits.Ala, counts);
            characters += static_cast<long long>(line.size()) + 2;
            ++lines;
        }
    });
    if (lines > 0 && !endedWithBreak) characters -= 2;  // no break after the last line
    if (job.kind == TJobKind::Stats) {
        out.Write(StatisticsMessage(StatsLabelText, characters, lines, counts));
        out.Write("\n");
        return;
    }
    const long long numbers[] = {characters, counts.Words, counts.Clauses, counts.Sentences, lines, counts.Pages};
    for (int i = 0; i < 6; ++i) {
        out.Write(std::to_string(numbers[i]));
        out.Write(i == 5 ? "\n" : " ");
    }
}

void ReplaceAll(const TTextJob& job, const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    auto replace = [&](std::string_view text) {
        return ReplaceAllText(text, 0, 0, 0, job.find, job.replacement, job.matchCase).Text;
    };
    if (job.find.find_first_of("\r\n") != std::string::npos) {  // a match may span lines
        WriteText(replace(WholeText(inputs)), out);
        return;
    }
    ForEachBatch(inputs, [&](std::vector<std::string>& batch) {
        for (const std::string& line : batch) {
            if (FindText(line, job.find, 1, job.matchCase) == 0) {
                out.Line(line);
            } else {
                out.Line(replace(line));
            }
        }
    });
}

void Print(const TTextJob& job, const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    TPageLayout layout(job.limits, TPrintMode::PlainText, out);
    ForEachBatch(inputs, [&](std::vector<std::string>& batch) {
        for (const std::string& line : batch) layout.Line(line);
    });
    layout.Finish();
}

void Rearrange(const std::vector<TInputPiece>& inputs, TBufferedOut& out,
               const std::function<void(std::vector<std::string>&)>& rearrange) {
    std::vector<std::string> lines = AllLines(inputs);
    if (!lines.empty()) rearrange(lines);
    for (const std::string& line : lines) out.Line(line);
}

}  // namespace

bool JobOfName(std::string_view name, TJobKind& kind) {
    for (const TJobName& job : kJobs) {
        if (job.name == name) {
            kind = job.kind;
            return true;
        }
    }
    return false;
}

std::string JobList() {
    std::string list;
    for (const TJobName& job : kJobs) {
        list += "  ";
        list += PadStr(job.name, ' ', 12);
        list += job.help;
        list += '\n';
    }
    return list;
}

void RunTextJob(const TTextJob& job, const std::vector<TInputPiece>& inputs, const SafeWriteSink& put) {
    TBufferedOut out(put);
    switch (job.kind) {
    case TJobKind::FromDos: ConvertStream(inputs, out, &ConvertDosLines, true); break;
    case TJobKind::ToDos: ConvertStream(inputs, out, &ConvertDosLines, false); break;
    case TJobKind::FromHtml: ConvertStream(inputs, out, &ConvertHtmlLines, true); break;
    case TJobKind::ToHtml: ConvertStream(inputs, out, &ConvertHtmlLines, false); break;
    case TJobKind::FromUtf: ConvertStream(inputs, out, &ConvertUtfLines, true); break;
    case TJobKind::ToUtf: ConvertStream(inputs, out, &ConvertUtfLines, false); break;
    case TJobKind::FromRtf: ConvertStream(inputs, out, &ConvertRtfLines, true); break;
    case TJobKind::ToRtf: {
        for (const std::string& line : RtfHeaderLines()) out.Line(line);
        std::string body;
        EachLine(inputs, out, [&](std::string& line) {
            RtfBodyLine(line, body);
            line.swap(body);
        });
        out.Line(RtfClosingLine);
        break;
    }
    case TJobKind::Wrap: WriteText(ReflowText(WholeText(inputs), true, job.width), out); break;
    case TJobKind::Join: WriteText(ReflowText(WholeText(inputs), false, job.width), out); break;
    case TJobKind::Sort: Rearrange(inputs, out, [](auto& lines) { SortLines(lines, 0, -1); }); break;
    case TJobKind::Reverse: Rearrange(inputs, out, &ReverseLines); break;
    case TJobKind::Transpose: Rearrange(inputs, out, &TransposeTable); break;
    case TJobKind::Upper: EachLine(inputs, out, &UpperInPlace); break;
    case TJobKind::Lower: EachLine(inputs, out, [](std::string& line) { line = LowerStr(line); }); break;
    case TJobKind::Sentence: WriteText(SentenceStr(WholeText(inputs)), out); break;
    case TJobKind::Stats:
    case TJobKind::Count: Statistics(job, inputs, out); break;
    case TJobKind::Replace: ReplaceAll(job, inputs, out); break;
    case TJobKind::Print: Print(job, inputs, out); break;
    }
    out.Drain();
}

}  // namespace zem::zemtext
