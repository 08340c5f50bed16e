// Replace-all equals a plain loop of find and replace that goes on after each inserted text;
// the statistics stay within the text's own size.
#include "FuzzCheck.h"
#include "Zemed_lib_search.h"
#include "Zemed_lib_stats.h"

using namespace zem;

namespace {

// Works out the expected text one match at a time. FindText counts positions from 1 and gives 0
// for no match, while `from` counts from 0, hence the +1 and -1.
std::string PlainReplaceAll(std::string text, int searchPos, std::string_view pattern, std::string_view replacement,
                            bool matchCase, int& count) {
    count = 0;
    std::size_t from = static_cast<std::size_t>(std::max(searchPos, 0));
    // An empty pattern replaces nothing and leaves the count at 0.
    while (!pattern.empty() && from <= text.size()) {
        const int at = FindText(text, pattern, static_cast<int>(from) + 1, matchCase);
        if (at == 0) break;
        text.replace(static_cast<std::size_t>(at - 1), pattern.size(), replacement);
        // Stepping past the inserted text keeps a replacement that contains the pattern from
        // matching again: "aaa" with "a" made "aa" ends as six letters after three rounds.
        from = static_cast<std::size_t>(at - 1) + replacement.size();
        ++count;
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const bool matchCase = in.Byte() & 1;
    const int searchPos = in.Byte() % 8;
    // Both parts are used up whole, though just their first 16 bytes count.
    const std::string_view pattern = in.Part().substr(0, 16), replacement = in.Part().substr(0, 16);
    const std::string_view text = in.Rest();

    if (static_cast<std::size_t>(searchPos) <= text.size()) {
        int count = 0;
        const std::string expected = PlainReplaceAll(std::string(text), searchPos, pattern, replacement, matchCase, count);
        const TReplaceAllResult r = ReplaceAllText(text, 0, 0, searchPos, pattern, replacement, matchCase);
        FUZZ_CHECK(r.Text == expected);
        FUZZ_CHECK(r.Count == count);
    }

    long long lines = 0;
    // `text` was taken before this read, so its first byte also sets this parameter, 0 to 69; an
    // empty text gives 0.
    const TTextCounts counts = CountTextLines(text, static_cast<int>(in.Byte() % 70), lines);
    const auto length = static_cast<long long>(text.size());
    FUZZ_CHECK(counts.Words <= length && counts.Sentences <= length && counts.Clauses <= length);
    FUZZ_CHECK(lines >= 0 && lines <= length + 1 && counts.Pages >= 1);
    return 0;
}
