// Join and wrap with any width: no character but blanks (and hyphens joined away) is lost or
// added, and the wrapped text stays linear in the input.
#include "FuzzCheck.h"
#include "Zemed_lib_paragraphs.h"

#include <algorithm>

using namespace zem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const int width = static_cast<int>(in.Byte()) - 4;
    const std::string_view text = in.Rest();
    std::vector<std::string> lines;
    SplitLines(text, lines);
    const std::size_t count = lines.size();

    std::vector<std::string> joined = lines;
    JoinParagraphs(joined);
    FUZZ_CHECK(!joined.empty() && joined.size() <= count);
    FUZZ_CHECK(fuzz::Visible(joined, "-") == fuzz::Visible(lines, "-"));

    std::vector<std::string> wrapped = lines;
    WrapParagraphs(wrapped, width);
    FUZZ_CHECK(fuzz::Visible(wrapped) == fuzz::Visible(lines));
    std::size_t out = 0;
    for (const std::string& line : wrapped) out += line.size() + 2;
    FUZZ_CHECK(out <= (text.size() + 2 * count + 2) * static_cast<std::size_t>(std::max(width, 1) + 3));
    return 0;
}
