#pragma once
// For the converters that return a new line: the result built by the overload that writes into
// `out`, whose storage was sized for the worst case, trimmed when much of it went unused.
#include <string>

namespace zem {

template <class Convert>
std::string Converted(Convert convert) {
    std::string out;
    convert(out);
    if (out.capacity() > 2 * out.size() + 32) out.shrink_to_fit();
    return out;
}

}  // namespace zem
