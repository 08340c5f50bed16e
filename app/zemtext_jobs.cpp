// The zemtext jobs over the core routines the editor's commands use.
#include "zemtext_jobs.h"

#include "ZemFileText.h"
#include "ZemString.h"
#include "Zemed_lib_convert.h"
#include "Zemed_lib_lines.h"
#include "Zemed_lib_paragraphs.h"
#include "Zemed_lib_search.h"
#include "Zemed_lib_stats.h"
#include "zemtext_io.h"

#include <algorithm>
#include <array>
#include <span>

namespace zem::zemtext {

namespace {

// One row of the job table: JobOfName matches `name` exactly, and JobList prints `name` and
// `help`.
struct TJobName {
    std::string_view name;
    TJobKind kind;
    std::string_view help;
};

// The row order is the order of the jobs in the --help text. A kind without a row here cannot be
// chosen on the command line.
constexpr std::array kJobs{
    TJobName{"from-dos", TJobKind::FromDos, "DOS-merkit muokkausmuotoon (Windows-1252)"},
    TJobName{"to-dos", TJobKind::ToDos, "muokkausmuoto DOS-merkeiksi"},
    TJobName{"from-html", TJobKind::FromHtml, "HTML-merkit muokkausmuotoon"},
    TJobName{"to-html", TJobKind::ToHtml, "muokkausmuoto HTML-merkeiksi"},
    TJobName{"from-utf8", TJobKind::FromUtf, "UTF-8 muokkausmuotoon"},
    TJobName{"to-utf8", TJobKind::ToUtf, "muokkausmuoto UTF-8:ksi"},
    TJobName{"from-rtf", TJobKind::FromRtf, "RTF-tiedoston teksti muokkausmuotoon"},
    TJobName{"to-rtf", TJobKind::ToRtf, "muokkausmuoto RTF-tiedostoksi"},
    TJobName{"wrap", TJobKind::Wrap, "kappaleiden rivitys leveyteen (--width, --hyphenate)"},
    TJobName{"join", TJobKind::Join, "kappaleiden rivien yhdistys"},
    TJobName{"sort", TJobKind::Sort, "rivien aakkostus (--finnish: suomalainen aakkosjärjestys)"},
    TJobName{"reverse", TJobKind::Reverse, "rivien järjestyksen kääntö"},
    TJobName{"transpose", TJobKind::Transpose, "sarkaimin erotetun taulukon transponointi"},
    TJobName{"upper", TJobKind::Upper, "ISOIKSI kirjaimiksi"},
    TJobName{"lower", TJobKind::Lower, "pieniksi kirjaimiksi"},
    TJobName{"sentence", TJobKind::Sentence, "virkkeen alku isolla, muut pienellä"},
    TJobName{"stats", TJobKind::Stats, "tilasto kuten editorissa"},
    TJobName{"count", TJobKind::Count,
             "tilasto yhdellä rivillä: merkit sanat lauseet virkkeet rivit sivut"},
    TJobName{"replace", TJobKind::Replace, "korvaa kaikki (--find, --replace, --ignore-case, --finnish)"},
    TJobName{"print", TJobKind::Print,
             "tulostus tekstinä (--top, --rows, --margin, --right, --columns)"},
    TJobName{"spell", TJobKind::Spell, "oikoluku: tuntemattomat sanat muodossa rivi:sarake sana"},
    TJobName{"hyphenate", TJobKind::Hyphenate, "sanojen tavutuskohdat näkyviin (kir-joit-taa)"},
};

// The text as the editor holds a loaded file: every line followed by CR LF.
std::string WholeText(const std::vector<TInputPiece>& inputs) {
    // Holds all inputs in memory at once, for the jobs that must see across line ends. A last line
    // without a break gets one too, so the next input starts on a line of its own.
    std::string text;
    ForEachLine(inputs, [&](std::string_view line) {
        text += line;
        text += "\r\n";
    });
    return text;
}

// A text back as the editor saves it: each line ended by CR LF.
void WriteText(std::string_view text, TBufferedOut& out) {
    for (const std::string& line : SplitFileLines(text)) out.Line(line);
}

void Convert(const std::vector<TInputPiece>& inputs, TBufferedOut& out, CharForm form, bool toEditing) {
    // The converter is picked once for the whole run. It gets the same string for each line and
    // must overwrite it, since nothing is cleared here.
    const TLineConverter convert = LineConverter(form, toEditing);
    std::string converted;
    ForEachLine(inputs, [&](std::string_view line) {
        convert(line, converted);
        out.Line(converted);
    });
}

void ToRtf(const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    // One header and one closing line enclose all the inputs together, so several files become a
    // single RTF document.
    for (const std::string& line : RtfHeaderLines()) out.Line(line);
    Convert(inputs, out, CharForm::Rtf, false);
    out.Line(RtfClosingLine);
}

void EachLine(const std::vector<TInputPiece>& inputs, TBufferedOut& out,
              const std::function<void(std::string& line)>& change) {
    std::string changed;
    ForEachLine(inputs, [&](std::string_view line) {
        // The view is read-only and valid during this call only, so the change works on a copy.
        // The string is reused from line to line to save allocations, and `change` may alter its
        // length.
        changed.assign(line);
        change(changed);
        out.Line(changed);
    });
}

// Joins the paragraphs of the text as the editor holds it (every line ended by CR LF) and, with
// `wrap`, breaks them to `width`, one paragraph at a time.
void Reflow(const std::vector<TInputPiece>& inputs, TBufferedOut& out, bool wrap, int width,
            const THyphenPoints* hyphens) {
    // Lines go into the joiner, which hands back whole paragraphs through the callback. From there
    // the wrapper writes its rows to `out` itself, while a plain join writes each paragraph as one
    // line.
    TParagraphWrapper wrapper(width, out, hyphens);
    TParagraphJoiner joiner([&](std::string_view paragraph, TForeignView, bool last) {
        if (wrap) {
            wrapper.Wrap(paragraph, last);
        } else if (!last) {
            // The paragraph marked last is left out of a join: it comes from the empty line fed in
            // after the inputs, and writing it would add one more CR LF at the end.
            out.Line(paragraph);
        }
    });
    ForEachLine(inputs, [&](std::string_view line) { joiner.Line(line); });
    joiner.Line("");  // the empty line after the text's last line break
    joiner.Finish();
}

void Statistics(const TTextJob& job, const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    TTextCounts counts;
    long long characters = 0, lines = 0;
    const bool endedWithBreak = ForEachLine(inputs, [&](std::string_view line) {
        CountBlock(line, job.limits.Ala, counts);
        // Each line counts two more for the CR LF the editor would hold, even if the input ends
        // its lines otherwise. The lines "ab" and "c" give 4 + 3 = 7.
        characters += static_cast<long long>(line.size()) + 2;
        ++lines;
    });
    out.Write(StatisticsText(job, counts, characters, lines, endedWithBreak));
}

void ReplaceAll(const TTextJob& job, const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    // Only a search text with a line break needs the whole text in memory. Other searches cannot
    // match across lines and take the faster path below, one line at a time.
    if (job.find.find_first_of("\r\n") != std::string::npos) {  // a match may span lines
        WriteText(ReplaceAllText(WholeText(inputs), 0, 0, 0, job.find, job.replacement, CaseRule(job)).Text, out);
        return;
    }
    const TReplacer replacer(job.find, job.replacement, CaseRule(job));
    std::string replaced;
    ForEachLine(inputs, [&](std::string_view line) {
        // Append adds to the end of the string, so the previous line has to be cleared away first.
        replaced.clear();
        replacer.Append(line, replaced);
        replaced += "\r\n";
        out.Write(replaced);
    });
}

void Print(const TTextJob& job, const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    // One layout serves all the inputs, so a second file continues where the first ended. Finish
    // has to follow the last line.
    TPageLayout layout(job.limits, TPrintMode::PlainText, out);
    ForEachLine(inputs, [&](std::string_view line) { layout.Line(line); });
    layout.Finish();
}

void WriteLines(std::span<const std::string_view> lines, TBufferedOut& out) {
    for (std::string_view line : lines) out.Line(line);
}

void Sort(const TTextJob& job, const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    TAllLines all(inputs);
    // Sorts the views in place; the bytes they point to stay where they are. `all` owns those
    // bytes and must live until the lines are written.
    SortLineViews(all.Views(), TextOrder(job));
    WriteLines(all.Views(), out);
}

void Reverse(const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    TAllLines all(inputs);
    std::reverse(all.Views().begin(), all.Views().end());
    WriteLines(all.Views(), out);
}

void Transpose(const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    // The temporary block is gone after this statement, so the lines are copied into strings of
    // their own, which the transposition can then change.
    std::vector<std::string> lines = TAllLines(inputs).Copies();
    // Empty input skips the transposition and gives empty output.
    if (!lines.empty()) TransposeTable(lines);
    for (const std::string& line : lines) out.Line(line);
}

void Spell(const std::vector<TInputPiece>& inputs, TBufferedOut& out) {
    TSpeller& speller = TSpeller::Shared();
    // Runs on across the inputs: after a first file of 10 lines, the first line of the second file
    // is reported as 11.
    long long number = 0;
    // The speller reports a word as an offset and a length, and the word is cut from this view. It
    // is valid only while its line is being handled.
    std::string_view current;
    ForEachLine(inputs, [&](std::string_view line) {
        current = line;
        ListUnknownWords(speller, out, ++number, line, {},
                         [&](std::size_t start, std::size_t length) { return current.substr(start, length); });
    });
}

}  // namespace

// Takes totals that the caller has already counted, so the UTF-8 form can use it with characters
// instead of bytes.
std::string StatisticsText(const TTextJob& job, const TTextCounts& counts, long long characters, long long lines,
                           bool endedWithBreak) {
    // The callers count a CR LF for every line. If "ab" and "c" come without a final break, 7
    // becomes 5. Only the end of the last input matters here, as an earlier input's missing break
    // is counted as if it were there.
    if (lines > 0 && !endedWithBreak) characters -= 2;  // no break after the last line
    if (job.kind == TJobKind::Stats) return StatisticsMessage(StatsLabelText, characters, lines, counts) + "\n";
    std::string text;
    // Scripts read these by position, so the order must stay the one given in the help text of
    // `count`.
    const long long numbers[] = {characters, counts.Words, counts.Clauses, counts.Sentences, lines, counts.Pages};
    for (int i = 0; i < 6; ++i) {
        text += std::to_string(numbers[i]);
        text += i == 5 ? "\n" : " ";
    }
    return text;
}

// Rests on the order of TJobKind: the conversions must come first, with ToRtf as the last of them.
// A conversion added after it would be sent to RunUtf8Job when --utf8 is given.
bool IsConversion(TJobKind kind) { return kind <= TJobKind::ToRtf; }

TCaseRule CaseRule(const TTextJob& job) { return TCaseRule::Of(job.matchCase, job.finnish); }

TTextOrder TextOrder(const TTextJob& job) { return job.finnish ? TTextOrder::Finnish : TTextOrder::CaseFolded; }

// On an unknown name `kind` is left as it was, and the caller has to look at the result.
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
        // The longest names have nine characters. A name of twelve or more would run into its help
        // text.
        list += PadStr(job.name, ' ', 12);
        list += job.help;
        list += '\n';
    }
    return list;
}

long long RunTextJob(const TTextJob& job, const std::vector<TInputPiece>& inputs, const SafeWriteSink& put) {
    // Conversions stay on the path below even with utf8 set, since they name their character forms
    // themselves.
    if (job.utf8 && !IsConversion(job.kind)) return RunUtf8Job(job, inputs, put);
    TBufferedOut out(put);
    switch (job.kind) {
    case TJobKind::FromDos: Convert(inputs, out, CharForm::Dos, true); break;
    case TJobKind::ToDos: Convert(inputs, out, CharForm::Dos, false); break;
    case TJobKind::FromHtml: Convert(inputs, out, CharForm::Html, true); break;
    case TJobKind::ToHtml: Convert(inputs, out, CharForm::Html, false); break;
    case TJobKind::FromUtf: Convert(inputs, out, CharForm::Utf, true); break;
    case TJobKind::ToUtf: Convert(inputs, out, CharForm::Utf, false); break;
    case TJobKind::FromRtf: Convert(inputs, out, CharForm::Rtf, true); break;
    case TJobKind::ToRtf: ToRtf(inputs, out); break;
    case TJobKind::Wrap: Reflow(inputs, out, true, job.width, job.hyphens); break;
    case TJobKind::Join: Reflow(inputs, out, false, job.width, nullptr); break;
    case TJobKind::Sort: Sort(job, inputs, out); break;
    case TJobKind::Reverse: Reverse(inputs, out); break;
    case TJobKind::Transpose: Transpose(inputs, out); break;
    case TJobKind::Upper: EachLine(inputs, out, &UpperInPlace); break;
    case TJobKind::Lower: EachLine(inputs, out, [](std::string& line) { line = LowerStr(line); }); break;
    // A sentence may continue over a line end, so this cannot be done line by line as upper and
    // lower are.
    case TJobKind::Sentence: WriteText(SentenceStr(WholeText(inputs)), out); break;
    case TJobKind::Stats:
    case TJobKind::Count: Statistics(job, inputs, out); break;
    case TJobKind::Replace: ReplaceAll(job, inputs, out); break;
    case TJobKind::Print: Print(job, inputs, out); break;
    case TJobKind::Spell: Spell(inputs, out); break;
    case TJobKind::Hyphenate:
        // The caller must have set the hyphenator; without one the job writes nothing.
        if (job.hyphens) {
            ForEachLine(inputs, [&](std::string_view line) { out.Line(ShowHyphenation(line, *job.hyphens).bytes); });
        }
        break;
    }
    // TBufferedOut keeps small writes back, its Flush does nothing and it has no destructor that
    // writes. Without this call the end of the output, or all of a short one, would be lost. When
    // a job throws, the call is skipped and the buffered rest is dropped.
    out.Drain();
    // Only the UTF-8 path counts characters printed as "?", so here the number is zero.
    return 0;
}

}  // namespace zem::zemtext
