#pragma once
// The jobs of zemtext, the editor's text tools for scripts: each job reads lines split as the
// editor splits a file (CR LF, a lone CR and a lone LF end a line) and writes lines ending in
// CR LF, as the editor saves them. Kept apart from the program's option handling so that tests
// run the jobs in the same process and compare them with the editor's own routines.
#include "SafeFile.h"
#include "ZemHyphenation.h"
#include "ZemPrintLayout.h"
#include "Zemed_lib_lines.h"
#include "Zemed_lib_search.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zem::zemtext {

enum class TJobKind {
    FromDos, ToDos, FromHtml, ToHtml, FromUtf, ToUtf, FromRtf, ToRtf,  // the conversions first
    Wrap, Join, Sort, Reverse, Transpose, Upper, Lower, Sentence,
    Stats, Count, Replace, Print, Spell, Hyphenate,
};

struct TTextJob {
    TJobKind kind = TJobKind::Stats;
    int width = 78;  // the editor wraps to the right limit less the margin less two
    std::string find, replacement;
    bool matchCase = true;
    bool finnish = false;  // sort: the Finnish alphabet; replace without case: Finnish letters folded
    // wrap: hyphenates with these points when set; hyphenate: shows them
    const THyphenPoints* hyphens = nullptr;
    TPageLimits limits;  // print; `Ala` also counts the pages of the statistics
    // The text is in the UTF-8 form: characters Windows-1252 lacks are kept (not for conversions).
    bool utf8 = false;
};

// The character-form conversions (from-dos … to-rtf), which have no UTF-8 form of their own.
bool IsConversion(TJobKind kind);
// How the job's find compares letters, and the order of its sort.
TCaseRule CaseRule(const TTextJob& job);
TTextOrder TextOrder(const TTextJob& job);

// The job's name on the command line ("to-utf8", "wrap", …); false for an unknown name.
bool JobOfName(std::string_view name, TJobKind& kind);
// Every job name with a one-line Finnish description, for --help.
std::string JobList();

// Gives the next piece of input bytes; an empty piece ends the input.
using TInputPiece = std::function<std::string_view()>;
// An input that could not be read; what() is the Finnish message.
struct TReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Runs the job over the inputs, one after another as if joined, writing to `put`. Gives the number
// of foreign characters the output could not hold (printed as "?"); conversions ignore `utf8`.
long long RunTextJob(const TTextJob& job, const std::vector<TInputPiece>& inputs, const SafeWriteSink& put);

}  // namespace zem::zemtext
