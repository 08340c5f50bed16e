#include "Zemed_lib_search.h"

#include "BigBlock.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace zem {
namespace {

char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

// Finds one pattern repeatedly. Exact: glibc's memmem, linear in the text (two-way search) and
// fast on short patterns. Folded: Knuth-Morris-Pratt on folded bytes, linear also for
// patterns such as "aab" in "aaaa...".
class TReplacer::Searcher {
public:
    Searcher(std::string_view pattern, bool matchCase) : pattern_(pattern), exact_(matchCase) {
        if (exact_) {
            return;
        }
        border_.assign(pattern.size() + 1, 0);
        for (size_t i = 1, k = 0; i < pattern.size(); ++i) {
            while (k > 0 && Fold(pattern[i]) != Fold(pattern[k])) {
                k = border_[k];
            }
            if (Fold(pattern[i]) == Fold(pattern[k])) {
                ++k;
            }
            border_[i + 1] = k;
        }
    }

    // 0-based start of the first match at or after from; npos when none.
    size_t Find(std::string_view text, size_t from) const {
        const size_t n = pattern_.size();
        if (n == 0 || from > text.size() || text.size() - from < n) {
            return std::string_view::npos;
        }
        if (exact_) {
            const void* hit = memmem(text.data() + from, text.size() - from, pattern_.data(), n);
            return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data())
                       : std::string_view::npos;
        }
        for (size_t i = from, k = 0; i < text.size(); ++i) {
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

private:
    std::string_view pattern_;
    bool exact_;
    std::vector<size_t> border_;
};

namespace {
using Searcher = TReplacer::Searcher;
}  // namespace

int FindText(std::string_view text, std::string_view pattern, int start, bool matchCase) {
    const size_t at =
        Searcher(pattern, matchCase).Find(text, start < 1 ? 0 : static_cast<size_t>(start) - 1);
    return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

int FindNextPosition(std::string_view text, std::string_view pattern, int searchPos,
                     bool matchCase) {
    // one character after the last match start: 0-based, that is searchPos itself
    const size_t at = Searcher(pattern, matchCase).Find(text, searchPos > 0 ? searchPos : 0);
    return at == std::string_view::npos ? -1 : static_cast<int>(at) + 1;
}

namespace {

// A big block as ReplaceAll's output.
struct TBlockOut {
    TByteBlock& block;
    void append(std::string_view bytes) { block.Append(bytes); }
    std::size_t size() const { return block.size(); }
};

// ReplaceAllText's work, the result appended to `out`; r.Text is left empty.
template <class Out>
TReplaceAllResult ReplaceAll(Out& out, std::string_view text, int selStart, int selLength, int searchPos,
                             std::string_view pattern, std::string_view replacement, bool matchCase) {
    TReplaceAllResult r;
    const int size = static_cast<int>(text.size());
    size_t copied = 0;  // the original text before this index is already in the result
    size_t next = searchPos > 0 ? static_cast<size_t>(searchPos) : 0;  // where searching starts
    if (selLength > 0 && selStart >= 0 && selStart < size) {
        const int end = selStart + std::min(selLength, size - selStart);
        out.append(text.substr(0, static_cast<size_t>(selStart)));
        out.append(replacement);
        copied = static_cast<size_t>(end);
        next = copied;
        r.Count = 1;
        r.CaretPos = static_cast<int>(out.size());
        r.SearchPos = selStart + static_cast<int>(replacement.size());
    } else {
        r.SearchPos = searchPos;
    }
    if (!pattern.empty()) {
        const TReplacer::Searcher searcher(pattern, matchCase);
        for (size_t at = searcher.Find(text, next);
             at != std::string_view::npos; at = searcher.Find(text, copied)) {
            out.append(text.substr(copied, at - copied));
            out.append(replacement);
            ++r.Count;
            r.CaretPos = static_cast<int>(out.size());
            copied = at + pattern.size();
        }
        r.SearchPos = -1;
    }
    out.append(text.substr(copied));
    return r;
}

// The room a replace-all result needs: a longer replacement needs more; a guess that is short
// only costs one regrowth.
std::size_t ResultRoom(std::string_view text, std::string_view pattern, std::string_view replacement) {
    return text.size() + (replacement.size() > pattern.size() ? text.size() / 8 : 0);
}

}  // namespace

TReplaceAllResult ReplaceAllText(std::string_view text, int selStart, int selLength,
                                 int searchPos, std::string_view pattern,
                                 std::string_view replacement, bool matchCase) {
    std::string result;
    result.reserve(ResultRoom(text, pattern, replacement));
    AdviseHugePages(result.data(), result.capacity());
    TReplaceAllResult r = ReplaceAll(result, text, selStart, selLength, searchPos, pattern, replacement, matchCase);
    r.Text = std::move(result);
    return r;
}

TReplaceAllResult ReplaceAllText(std::string_view text, int selStart, int selLength, int searchPos,
                                 std::string_view pattern, std::string_view replacement, bool matchCase,
                                 TByteBlock& out) {
    out.Reserve(out.size() + ResultRoom(text, pattern, replacement));
    TBlockOut block{out};
    return ReplaceAll(block, text, selStart, selLength, searchPos, pattern, replacement, matchCase);
}

TReplacer::TReplacer(std::string_view pattern, std::string_view replacement, bool matchCase)
    : pattern_(pattern), replacement_(replacement) {
    searcher_ = std::make_unique<Searcher>(pattern_, matchCase);
}

TReplacer::~TReplacer() = default;

int TReplacer::Append(std::string_view text, std::string& out) const {
    int count = 0;
    size_t copied = 0;
    for (size_t at = searcher_->Find(text, 0); at != std::string_view::npos; at = searcher_->Find(text, copied)) {
        out.append(text.substr(copied, at - copied));
        out.append(replacement_);
        ++count;
        copied = at + pattern_.size();
    }
    out.append(text.substr(copied));
    return count;
}

}  // namespace zem
