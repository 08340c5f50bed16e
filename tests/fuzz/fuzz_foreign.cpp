// Texts of Windows-1252 bytes mixed with marked foreign characters through every text tool: no
// tool changes, splits, loses or adds a foreign character. The foreign characters of a result
// are those of its input (as a multiset of byte sequences; for replace-all, less those of the
// matches and more those of the replacements), every result mark stands on a well-formed
// sequence of its own, and the case tools change unmarked Windows-1252 letters only.
//
// Input: the wrap width, a flags byte, the replacement (up to a NUL), the pattern's first
// character and length in characters (two bytes), then the text. In the texts a byte 0xFF and the
// three after it give a code point (big-endian, taken modulo 0x110000); one that Windows-1252
// lacks becomes a foreign character, any other is left out. Every other byte is itself.
#include "FuzzCheck.h"
#include "ZemString.h"
#include "Zemed_lib_lines.h"
#include "Zemed_lib_paragraphs.h"
#include "Zemed_lib_search.h"
#include "Zemed_lib_stats.h"
#include "BigBlock.h"

#include <algorithm>

using namespace zem;

namespace {

TMarkedText ReadMarked(std::string_view bytes) {
    TMarkedText t;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) != 0xFF) {
            t.bytes += bytes[i];
            continue;
        }
        char32_t code = 0;
        for (int k = 0; k < 3; ++k) code = code << 8 | (i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[++i]) : 0);
        std::string utf8;
        AppendUtf8(utf8, code % 0x110000);
        if (ForeignSequenceLength(utf8) == utf8.size()) {
            t.foreign.push_back(t.bytes.size());
            t.bytes += utf8;
        }
    }
    return t;
}

// The foreign characters' byte sequences, sorted; checks on the way that every mark stands,
// in order and apart from the others, on a well-formed sequence of a foreign character.
std::vector<std::string> ForeignOf(std::string_view bytes, TForeignView foreign) {
    std::vector<std::string> found;
    std::size_t end = 0;
    for (std::size_t at : foreign) {
        FUZZ_CHECK(at >= end && at < bytes.size());
        const std::size_t length = ForeignSequenceLength(bytes.substr(at));
        FUZZ_CHECK(length > 0);
        found.emplace_back(bytes.substr(at, length));
        end = at + length;
    }
    std::sort(found.begin(), found.end());
    return found;
}
std::vector<std::string> ForeignOf(const TMarkedText& t) { return ForeignOf(t.bytes, t.foreign); }

// Where the characters of a text begin (its foreign characters taking their bytes).
std::vector<std::size_t> CharacterStarts(const TMarkedText& t) {
    std::vector<std::size_t> starts;
    auto mark = t.foreign.begin();
    for (std::size_t i = 0; i < t.bytes.size();) {
        starts.push_back(i);
        if (mark != t.foreign.end() && *mark == i) {
            i += ForeignLength(static_cast<unsigned char>(t.bytes[i]));
            ++mark;
        } else {
            ++i;
        }
    }
    return starts;
}

// A case tool leaves the marks and their bytes as they are and changes each other byte only as
// `allowed` says.
template <class Allowed>
void CheckCase(const TMarkedText& in, const std::string& out, Allowed allowed) {
    FUZZ_CHECK(out.size() == in.bytes.size());
    auto mark = in.foreign.begin();
    for (std::size_t i = 0; i < out.size();) {
        if (mark != in.foreign.end() && *mark == i) {
            const std::size_t length = ForeignLength(static_cast<unsigned char>(in.bytes[i]));
            FUZZ_CHECK(out.compare(i, length, in.bytes, i, length) == 0);
            i += length;
            ++mark;
        } else {
            FUZZ_CHECK(allowed(in.bytes[i], out[i]));
            ++i;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const int width = static_cast<int>(in.Byte()) % 48 - 2;
    const std::uint8_t flags = in.Byte();
    const TMarkedText replacement = ReadMarked(in.Part().substr(0, 16));
    const std::size_t patternFrom = in.Byte(), patternChars = 1 + in.Byte() % 6;
    const TMarkedText text = ReadMarked(in.Rest());
    const std::vector<std::string> foreign = ForeignOf(text);

    for (bool wrap : {false, true}) {
        const TMarkedText out = ReflowText(text.bytes, text.foreign, wrap, width);
        FUZZ_CHECK(ForeignOf(out) == foreign);
    }

    // The sort orders the bytes as the unmarked sort does; every line tool keeps the characters.
    const TMarkedText sorted = SortMarkedLines(text.bytes, text.foreign);
    FUZZ_CHECK(ForeignOf(sorted) == foreign);
    std::vector<std::string> lines;
    SplitLines(text.bytes, lines);
    SortLines(lines, 0, -1);
    FUZZ_CHECK(sorted.bytes == JoinLines(lines));
    FUZZ_CHECK(ForeignOf(ReverseMarkedLines(text.bytes, text.foreign)) == foreign);
    FUZZ_CHECK(ForeignOf(TransposeMarkedLines(text.bytes, text.foreign)) == foreign);

    CheckCase(text, UpperStr(text.bytes, text.foreign), [](char a, char b) { return b == UpperChar(a); });
    CheckCase(text, LowerStr(text.bytes, text.foreign), [](char a, char b) { return b == LowerChar(a); });
    CheckCase(text, SentenceStr(text.bytes, text.foreign),
              [](char a, char b) { return b == UpperChar(a) || b == LowerChar(a); });

    long long lineCount = 0;
    const TTextCounts counts = CountTextLines(text.bytes, text.foreign, width + 2, lineCount);
    const auto characters = static_cast<long long>(CharacterCount(text.bytes, text.foreign));
    FUZZ_CHECK(counts.Words <= characters && counts.Sentences <= counts.Clauses && counts.Clauses <= characters);

    // A pattern cut from the text at character boundaries is found there or before, and every
    // match found has the pattern's bytes and marks.
    const std::vector<std::size_t> starts = CharacterStarts(text);
    if (starts.empty()) return 0;
    const std::size_t first = std::min<std::size_t>(patternFrom, starts.size() - 1);
    const std::size_t last = std::min(first + patternChars, starts.size());
    const std::size_t from = starts[first], to = last < starts.size() ? starts[last] : text.bytes.size();
    TMarkedText pattern{text.bytes.substr(from, to - from), {}};
    AppendForeign(pattern.foreign, ForeignIn(text.foreign, from, to), 0 - from);
    const bool matchCase = flags & 1;
    const int found = FindNextPosition(text.bytes, text.foreign, pattern.bytes, pattern.foreign, 0, matchCase);
    FUZZ_CHECK(found >= 1 && static_cast<std::size_t>(found) <= from + 1);
    const std::size_t at = static_cast<std::size_t>(found - 1);
    FUZZ_CHECK(std::binary_search(starts.begin(), starts.end(), at));
    FUZZ_CHECK(at + pattern.bytes.size() == text.bytes.size() ||
               std::binary_search(starts.begin(), starts.end(), at + pattern.bytes.size()));
    const TForeignView inMatch = ForeignIn(text.foreign, at, at + pattern.bytes.size());
    FUZZ_CHECK(inMatch.size() == pattern.foreign.size());
    for (std::size_t k = 0; k < inMatch.size(); ++k) FUZZ_CHECK(inMatch[k] - at == pattern.foreign[k]);

    TByteBlock replaced;
    TForeign replacedForeign;
    const TReplaceAllResult r = ReplaceAllText(text.bytes, text.foreign, 0, 0, 0, pattern.bytes, pattern.foreign,
                                               replacement.bytes, replacement.foreign, matchCase, replaced,
                                               replacedForeign);
    FUZZ_CHECK(r.Count >= 1);
    std::vector<std::string> expected = foreign;
    for (int k = 0; k < r.Count; ++k) {
        for (const std::string& c : ForeignOf(pattern)) {
            const auto matched = std::find(expected.begin(), expected.end(), c);
            FUZZ_CHECK(matched != expected.end());
            expected.erase(matched);
        }
        for (const std::string& c : ForeignOf(replacement)) expected.push_back(c);
    }
    std::sort(expected.begin(), expected.end());
    FUZZ_CHECK(ForeignOf(replaced.View(), replacedForeign) == expected);
    return 0;
}
