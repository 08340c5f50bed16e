#pragma once
// Finnish hyphenation points from the Voikko library and its Finnish dictionary, for the
// hyphenating wrap and zemtext. Without the library (a build without it, or a machine without
// the dictionary) it says why and finds no points, and the editor works as without hyphenation.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ZemHyphenation.h"

struct VoikkoHandle;  // the library's own

namespace zem {

class TFinnishHyphenator final : public THyphenPoints {
public:
    TFinnishHyphenator();
    ~TFinnishHyphenator() override;
    TFinnishHyphenator(const TFinnishHyphenator&) = delete;
    TFinnishHyphenator& operator=(const TFinnishHyphenator&) = delete;

    bool Available() const { return handle_ != nullptr; }
    // Why hyphenation is not available, in Finnish; empty when it is.
    const std::string& Problem() const { return problem_; }

    // No points at all when not available. One handle: not for several threads at once.
    void Points(std::string_view word, std::string& points) const override;

private:
    ::VoikkoHandle* handle_ = nullptr;
    std::string problem_;
    // Words repeat: each is asked of the library once (until the cache is full, then afresh).
    mutable std::unordered_map<std::string, std::string> cache_;
};

// The one hyphenator of the program, made when first asked for.
const TFinnishHyphenator& FinnishHyphenator();

}  // namespace zem
