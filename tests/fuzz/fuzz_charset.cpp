// The character-form conversions: the round trips hold on the set each form can represent,
// decoding never lengthens a line, and the line converters keep the number of lines.
#include "FuzzCheck.h"
#include "ZemFileText.h"
#include "ZemTxtCnv.h"
#include "Zemed_lib_convert.h"

using namespace zem;

namespace {

// Bytes that are some letter's DOS byte would read back as that letter: they are left out.
std::string DosRepresentable(std::string_view line) {
    std::string r(line);
    for (char& c : r)
        if (DosLetters.find(c) != std::string_view::npos && c != '\xB3') c = 'x';
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);

    const std::string dos = DosRepresentable(line);
    FUZZ_CHECK(DosEncode(AnsiLetters, dos).size() == dos.size());
    FUZZ_CHECK(DosDecode(AnsiLetters, DosEncode(AnsiLetters, dos)) == dos);

    const std::string utf = Utf8Encode(AnsiLetters, line);
    FUZZ_CHECK(utf.size() <= 3 * line.size());
    FUZZ_CHECK(Utf8Decode(AnsiLetters, utf) == line);  // lossless for every line
    FUZZ_CHECK(Utf8Decode(AnsiLetters, line).size() <= line.size());

    FUZZ_CHECK(HtmlDecode(AnsiLetters, line).size() <= line.size());
    if (line.find('&') == std::string_view::npos)
        FUZZ_CHECK(HtmlDecode(AnsiLetters, HtmlEncode(AnsiLetters, line)) == line);

    FUZZ_CHECK(EscapeDecode(AnsiLetters, line, "\\'").size() <= line.size());

    // Whole documents: every converter keeps the line count; RTF gives back every line.
    std::vector<std::string> lines = SplitFileLines(line);
    const std::size_t count = lines.size();
    for (auto convert : {ConvertDosLines, ConvertHtmlLines, ConvertUtfLines, ConvertRtfLines}) {
        std::vector<std::string> copy = lines;
        convert(copy, true);
        FUZZ_CHECK(copy.size() == count);
        convert(copy, false);
        FUZZ_CHECK(copy.size() == count);
    }
    std::vector<std::string> rtf = lines;
    ConvertRtfLines(rtf, false);
    ConvertRtfLines(rtf, true);
    FUZZ_CHECK(rtf == lines);
    return 0;
}
