// File splitting and form detection: the lines read in pieces equal the lines read at once, and
// joined with line feeds they give back the text with every break made one line feed.
#include "FuzzCheck.h"
#include "ZemFileText.h"

using namespace zem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::size_t cut = in.Byte();
    const std::string_view bytes = in.Rest();
    const std::vector<std::string> lines = SplitFileLines(bytes);

    std::string normal;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        normal += bytes[i] == '\r' ? '\n' : bytes[i];
    }
    if (!normal.empty() && normal.back() == '\n') normal.pop_back();
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    FUZZ_CHECK(joined == normal || (normal.empty() && lines.size() == 1 && lines[0].empty()));
    for (const std::string& line : lines) FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);

    std::vector<std::string> pieces(1);
    bool afterCr = false;
    const std::size_t at = std::min(cut, bytes.size());
    AddLineBytes(pieces, afterCr, bytes.substr(0, at));
    AddLineBytes(pieces, afterCr, bytes.substr(at));
    DropTrailingBreakLine(pieces);
    FUZZ_CHECK(pieces == lines || (lines.empty() && pieces.empty()));

    const CharFormFinding found = DetectCharFormIn(lines);
    FUZZ_CHECK(found.form == CharForm::None || !found.sample.empty());
    return 0;
}
