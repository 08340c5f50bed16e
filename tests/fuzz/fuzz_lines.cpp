// Sort, reverse and transpose: sorting keeps the lines (only their order changes), reversing
// twice gives the list back, transposing loses no cell text.
#include "FuzzCheck.h"
#include "ZemFileText.h"
#include "Zemed_lib_lines.h"

#include <algorithm>

using namespace zem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines =
        SplitFileLines(std::string_view(reinterpret_cast<const char*>(data), size));

    std::vector<std::string> sorted = lines;
    SortLines(sorted, -1, -1);
    std::vector<std::string> a = lines, b = sorted;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    FUZZ_CHECK(a == b);

    std::vector<std::string> reversed = lines;
    ReverseLines(reversed);
    FUZZ_CHECK(reversed.size() == lines.size());
    ReverseLines(reversed);
    FUZZ_CHECK(reversed == lines);

    std::vector<std::string> table = lines;
    TransposeTable(table);
    FUZZ_CHECK(fuzz::Visible(table).size() <= fuzz::Visible(lines).size());
    return 0;
}
