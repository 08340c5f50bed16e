#include "Zemed_lib_search.h"

#include "BigBlock.h"

#include <string.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace zem {
namespace {

using FoldTable = std::array<char, 256>;

// The bytes as a case rule compares them: each lower-case letter given as its upper-case one.
FoldTable MakeFoldTable(TCaseRule::TFold fold) {
    FoldTable t;
    for (int c = 0; c < 256; ++c) {
        int to = c;
        if (fold != TCaseRule::Exact && c >= 'a' && c <= 'z') {
            to = c - 32;
        } else if (fold == TCaseRule::Finnish) {
            if (c >= 0xE0 && c <= 0xFE && c != 0xF7) to = c - 32;  // à ... þ, not the division sign
            if (c == 0x9A || c == 0x9C || c == 0x9E) to = c - 16;  // s and z with caron, oe
            if (c == 0xFF) to = 0x9F;                              // y with diaeresis
        }
        t[static_cast<size_t>(c)] = static_cast<char>(to);
    }
    return t;
}

const FoldTable& FoldTableOf(TCaseRule rule) {
    static const FoldTable tables[] = {MakeFoldTable(TCaseRule::Exact), MakeFoldTable(TCaseRule::AToZ),
                                       MakeFoldTable(TCaseRule::Finnish)};
    return tables[rule.Fold()];
}

// The end of the foreign character starting at `at` of `text`, cut by the end of the text.
std::size_t ForeignEnd(std::string_view text, std::size_t at) {
    return std::min(text.size(), at + ForeignLength(static_cast<unsigned char>(text[at])));
}

}  // namespace

// Finds one pattern repeatedly. Exact: glibc's memmem, linear in the text (two-way search) and
// fast on short patterns. Folded: Knuth-Morris-Pratt on folded bytes, linear also for
// patterns such as "aab" in "aaaa...".
//
// In a text with foreign characters every byte is searched as a symbol: the byte and whether it
// belongs to a foreign character. Equal symbols then mean equal bytes and equal marks, so a match
// never begins or ends inside a foreign character, and an unmarked "Å‚" never matches a foreign
// ł; Knuth-Morris-Pratt on the symbols keeps it linear. A pattern with no marks and no byte that
// a foreign character can hold (all ASCII, or ö and the like above 0xF4) is searched as bytes.
class TReplacer::Searcher {
public:
    Searcher(std::string_view pattern, TCaseRule matchCase)
        : pattern_(pattern), exact_(matchCase.Fold() == TCaseRule::Exact), fold_(FoldTableOf(matchCase)) {
        if (!exact_) {
            Borders([this](std::size_t i) { return static_cast<std::uint16_t>(Fold(pattern_[i])); });
        }
    }

    Searcher(std::string_view pattern, TForeignView patternForeign, TCaseRule matchCase) : Searcher(pattern, matchCase) {
        // Folded too: a folded pattern byte must not stand for a foreign character's byte.
        const auto foreignByte = [this](char c) {
            const auto inForeign = [](char b) {
                return static_cast<unsigned char>(b) >= 0x80 && static_cast<unsigned char>(b) <= 0xF4;
            };
            return inForeign(c) || inForeign(Fold(c));
        };
        if (patternForeign.empty() && std::none_of(pattern.begin(), pattern.end(), foreignByte)) {
            return;
        }
        symbols_.resize(pattern.size());
        std::size_t foreignEnd = 0;
        auto mark = patternForeign.begin();
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (mark != patternForeign.end() && *mark == i) {
                foreignEnd = ForeignEnd(pattern, i);
                ++mark;
            }
            symbols_[i] = Symbol(pattern[i], i < foreignEnd);
        }
        Borders([this](std::size_t i) { return symbols_[i]; });
    }

    // 0-based start of the first match at or after from; npos when none.
    std::size_t Find(std::string_view text, std::size_t from) const {
        const std::size_t n = pattern_.size();
        if (n == 0 || from > text.size() || text.size() - from < n) {
            return std::string_view::npos;
        }
        if (exact_) {
            const void* hit = memmem(text.data() + from, text.size() - from, pattern_.data(), n);
            return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text.data())
                       : std::string_view::npos;
        }
        for (std::size_t i = from, k = 0; i < text.size(); ++i) {
            const char c = Fold(text[i]);
            while (k > 0 && c != Fold(pattern_[k])) {
                k = border_[k];
            }
            if (c == Fold(pattern_[k]) && ++k == n) {
                return i + 1 - n;
            }
        }
        return std::string_view::npos;
    }

    // The same in a text whose foreign characters start at `foreign`.
    std::size_t Find(std::string_view text, TForeignView foreign, std::size_t from) const {
        const std::size_t n = pattern_.size();
        if (symbols_.empty()) {
            return Find(text, from);
        }
        if (n == 0 || from > text.size() || text.size() - from < n) {
            return std::string_view::npos;
        }
        // The foreign character `from` may stand in, then the marks after it.
        auto mark = std::lower_bound(foreign.begin(), foreign.end(), from);
        std::size_t foreignEnd = 0;
        if (mark != foreign.begin() && *(mark - 1) < text.size()) {
            foreignEnd = ForeignEnd(text, *(mark - 1));
        }
        for (std::size_t i = from, k = 0; i < text.size(); ++i) {
            if (mark != foreign.end() && *mark == i) {
                foreignEnd = ForeignEnd(text, i);
                ++mark;
            }
            const std::uint16_t c = Symbol(text[i], i < foreignEnd);
            while (k > 0 && c != symbols_[k]) {
                k = border_[k];
            }
            if (c == symbols_[k] && ++k == n) {
                return i + 1 - n;
            }
        }
        return std::string_view::npos;
    }

private:
    char Fold(char c) const { return fold_[static_cast<unsigned char>(c)]; }

    // A foreign character's bytes are never folded.
    std::uint16_t Symbol(char c, bool foreign) const {
        return foreign ? static_cast<std::uint16_t>(static_cast<unsigned char>(c) | 0x100)
                       : static_cast<std::uint16_t>(static_cast<unsigned char>(exact_ ? c : Fold(c)));
    }

    // The border table of Knuth-Morris-Pratt over the pattern's symbols.
    template <class SymbolAt>
    void Borders(SymbolAt at) {
        border_.assign(pattern_.size() + 1, 0);
        for (std::size_t i = 1, k = 0; i < pattern_.size(); ++i) {
            while (k > 0 && at(i) != at(k)) {
                k = border_[k];
            }
            if (at(i) == at(k)) {
                ++k;
            }
            border_[i + 1] = k;
        }
    }

    std::string_view pattern_;
    bool exact_;
    const FoldTable& fold_;
    std::vector<std::size_t> border_;
    std::vector<std::uint16_t> symbols_;  // a marked search only
};

namespace {
using Searcher = TReplacer::Searcher;

// The text side of a replace-all: where the matches are, and how a piece of the text and the
// replacement go to the output. The plain one is the byte text.
template <class Out>
struct TPlainReplace {
    Out& out;
    std::string_view text, replacement;
    const Searcher& searcher;
    std::size_t Find(std::size_t from) const { return searcher.Find(text, from); }
    void Copy(std::size_t from, std::size_t to) { out.append(text.substr(from, to - from)); }
    void Insert() { out.append(replacement); }
    std::size_t Size() const { return out.size(); }
};

// The same for a text with foreign characters: the marks of the copied pieces and of each
// inserted replacement go to `outForeign`, moved to where their bytes land.
template <class Out>
struct TMarkedReplace {
    Out& out;
    TForeign& outForeign;
    std::string_view text, replacement;
    TForeignView textForeign, replacementForeign;
    const Searcher& searcher;
    std::size_t Find(std::size_t from) const { return searcher.Find(text, textForeign, from); }
    void Copy(std::size_t from, std::size_t to) {
        TForeignView marks = ForeignIn(textForeign, from, to);
        // A piece cut inside a foreign character (a selection may be) loses that character's mark.
        if (!marks.empty() && ForeignEnd(text, marks.back()) > to) marks = marks.first(marks.size() - 1);
        AppendForeign(outForeign, marks, out.size() - from);
        out.append(text.substr(from, to - from));
    }
    void Insert() {
        AppendForeign(outForeign, replacementForeign, out.size());
        out.append(replacement);
    }
    std::size_t Size() const { return out.size(); }
};

// A big block as ReplaceAll's output.
struct TBlockOut {
    TByteBlock& block;
    void append(std::string_view bytes) { block.Append(bytes); }
    std::size_t size() const { return block.size(); }
};

// Replaces every match from `next` on through the replace side, the text before `copied` being
// in the output already (moved on past each match); the number of matches. Inlined: a streamed
// text calls it once a line.
template <class Side>
[[gnu::always_inline]] inline int ReplaceMatches(Side& side, std::size_t next, std::size_t& copied, std::size_t patternSize,
                                                int& caretPos) {
    int count = 0;
    for (std::size_t at = side.Find(next); at != std::string_view::npos; at = side.Find(copied)) {
        side.Copy(copied, at);
        side.Insert();
        ++count;
        caretPos = static_cast<int>(side.Size());
        copied = at + patternSize;
    }
    return count;
}

// ReplaceAllText's work on `text` (textSize bytes) through its replace side; r.Text is left
// empty.
template <class Side>
TReplaceAllResult ReplaceAll(Side& side, std::size_t textSize, int selStart, int selLength, int searchPos,
                             std::size_t patternSize, std::size_t replacementSize) {
    TReplaceAllResult r;
    const int size = static_cast<int>(textSize);
    std::size_t copied = 0;  // the original text before this index is already in the result
    std::size_t next = searchPos > 0 ? static_cast<std::size_t>(searchPos) : 0;  // where searching starts
    if (selLength > 0 && selStart >= 0 && selStart < size) {
        const int end = selStart + std::min(selLength, size - selStart);
        side.Copy(0, static_cast<std::size_t>(selStart));
        side.Insert();
        copied = static_cast<std::size_t>(end);
        next = copied;
        r.Count = 1;
        r.CaretPos = static_cast<int>(side.Size());
        r.SearchPos = selStart + static_cast<int>(replacementSize);
    } else {
        r.SearchPos = searchPos;
    }
    if (patternSize > 0) {
        r.Count += ReplaceMatches(side, next, copied, patternSize, r.CaretPos);
        r.SearchPos = -1;
    }
    side.Copy(copied, textSize);
    return r;
}

// The room a replace-all result needs: a longer replacement needs more; a guess that is short
// only costs one regrowth.
std::size_t ResultRoom(std::string_view text, std::string_view pattern, std::string_view replacement) {
    return text.size() + (replacement.size() > pattern.size() ? text.size() / 8 : 0);
}

}  // namespace

int FindText(std::string_view text, std::string_view pattern, int start, TCaseRule matchCase) {
    const std::size_t at =
        Searcher(pattern, matchCase).Find(text, start < 1 ? 0 : static_cast<std::size_t>(start) - 1);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int FindNextPosition(std::string_view text, std::string_view pattern, int searchPos,
                     TCaseRule matchCase) {
    // one character after the last match start: 0-based, that is searchPos itself
    const std::size_t at = Searcher(pattern, matchCase).Find(text, searchPos > 0 ? searchPos : 0);
    return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

int FindNextPosition(std::string_view text, TForeignView textForeign, std::string_view pattern,
                     TForeignView patternForeign, int searchPos, TCaseRule matchCase) {
    const std::size_t at =
        Searcher(pattern, patternForeign, matchCase).Find(text, textForeign, searchPos > 0 ? searchPos : 0);
    return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

TReplaceAllResult ReplaceAllText(std::string_view text, int selStart, int selLength,
                                 int searchPos, std::string_view pattern,
                                 std::string_view replacement, TCaseRule matchCase) {
    std::string result;
    result.reserve(ResultRoom(text, pattern, replacement));
    AdviseHugePages(result.data(), result.capacity());
    const Searcher searcher(pattern, matchCase);
    TPlainReplace<std::string> side{result, text, replacement, searcher};
    TReplaceAllResult r = ReplaceAll(side, text.size(), selStart, selLength, searchPos, pattern.size(), replacement.size());
    r.Text = std::move(result);
    return r;
}

TReplaceAllResult ReplaceAllText(std::string_view text, int selStart, int selLength, int searchPos,
                                 std::string_view pattern, std::string_view replacement, TCaseRule matchCase,
                                 TByteBlock& out) {
    out.Reserve(out.size() + ResultRoom(text, pattern, replacement));
    TBlockOut block{out};
    const Searcher searcher(pattern, matchCase);
    TPlainReplace<TBlockOut> side{block, text, replacement, searcher};
    return ReplaceAll(side, text.size(), selStart, selLength, searchPos, pattern.size(), replacement.size());
}

TReplaceAllResult ReplaceAllText(std::string_view text, TForeignView textForeign, int selStart, int selLength,
                                 int searchPos, std::string_view pattern, TForeignView patternForeign,
                                 std::string_view replacement, TForeignView replacementForeign, TCaseRule matchCase,
                                 TByteBlock& out, TForeign& outForeign) {
    out.Reserve(out.size() + ResultRoom(text, pattern, replacement));
    TBlockOut block{out};
    const Searcher searcher(pattern, patternForeign, matchCase);
    TMarkedReplace<TBlockOut> side{block, outForeign, text, replacement, textForeign, replacementForeign, searcher};
    return ReplaceAll(side, text.size(), selStart, selLength, searchPos, pattern.size(), replacement.size());
}

TReplacer::TReplacer(std::string_view pattern, std::string_view replacement, TCaseRule matchCase)
    : pattern_(pattern), replacement_(replacement) {
    searcher_ = std::make_unique<Searcher>(pattern_, matchCase);
}

TReplacer::TReplacer(std::string_view pattern, TForeignView patternForeign, std::string_view replacement,
                     TForeignView replacementForeign, TCaseRule matchCase)
    : pattern_(pattern), replacement_(replacement), replacementForeign_(replacementForeign.begin(), replacementForeign.end()) {
    searcher_ = std::make_unique<Searcher>(pattern_, patternForeign, matchCase);
}

TReplacer::~TReplacer() = default;

namespace {

// TReplacer::Append through its replace side.
template <class Side>
int AppendReplaced(Side& side, std::size_t textSize, std::size_t patternSize) {
    std::size_t copied = 0;
    int caretPos = 0;
    const int count = ReplaceMatches(side, 0, copied, patternSize, caretPos);
    side.Copy(copied, textSize);
    return count;
}

}  // namespace

int TReplacer::Append(std::string_view text, std::string& out) const {
    TPlainReplace<std::string> side{out, text, replacement_, *searcher_};
    return AppendReplaced(side, text.size(), pattern_.size());
}

int TReplacer::Append(std::string_view text, TForeignView foreign, std::string& out, TForeign& outForeign) const {
    TMarkedReplace<std::string> side{out, outForeign, text, replacement_, foreign, replacementForeign_, *searcher_};
    return AppendReplaced(side, text.size(), pattern_.size());
}

}  // namespace zem
