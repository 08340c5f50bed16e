#pragma once
// Lines of bytes that arrive in pieces, split as the editor splits a file (CR LF, a lone CR and a
// lone LF each end a line), handed out without a copy where a line lies whole inside a piece.
#include <cstddef>
#include <string>
#include <string_view>

namespace zem {

// The index of the first CR or LF in bytes at or after `from`; bytes.size() when there is none.
std::size_t NextLineBreak(std::string_view bytes, std::size_t from);

class TLineSplitter {
public:
    // Hands every line that ends in `bytes` to take(std::string_view line). A line cut by the
    // end of the piece is held until its break arrives; the view is valid during the call only.
    template <class Take>
    void Add(std::string_view bytes, Take&& take) {
        const std::size_t n = bytes.size();
        if (n == 0) return;
        std::size_t i = afterCr_ && bytes[0] == '\n' ? 1 : 0;
        afterCr_ = bytes[n - 1] == '\r';
        while (i < n) {
            const std::size_t end = NextLineBreak(bytes, i);
            if (end == n) {
                held_.append(bytes.substr(i));
                return;
            }
            if (held_.empty()) {
                take(bytes.substr(i, end - i));
            } else {
                held_.append(bytes.substr(i, end - i));
                take(std::string_view(held_));
                held_.clear();
            }
            i = end + 1;
            if (bytes[end] == '\r' && i < n && bytes[i] == '\n') ++i;
        }
    }
    // Ends the input: a last line without a break is handed out too. True when the input ended
    // with a line break or held nothing at all.
    template <class Take>
    bool Finish(Take&& take) {
        const bool endedWithBreak = held_.empty();
        if (!endedWithBreak) take(std::string_view(held_));
        held_.clear();
        afterCr_ = false;
        return endedWithBreak;
    }

private:
    std::string held_;
    bool afterCr_ = false;
};

}  // namespace zem
