/*
 * Finds where a Finnish word may be divided by asking libvoikko, and remembers the answers. The
 * constructor borrows the program's shared handle; if there is none it stores an explanation in
 * Finnish, and Points then gives only blanks. A build without the library has the same members and
 * the same blank result, so callers need no build switch.
 */
#include "ZemHyphen.h"

#include "Windows1252.h"
#include "ZemVoikkoHandle.h"

#ifdef ZEM_HAVE_VOIKKO
#include <libvoikko/voikko.h>
#endif

#include <vector>

namespace zem {

namespace {
constexpr std::size_t kCacheWords = 1 << 16;
}

#ifdef ZEM_HAVE_VOIKKO

TFinnishHyphenator::TFinnishHyphenator() {
    std::string error;
    handle_ = FinnishVoikko(error);
    if (!handle_) {
        problem_ = "Tavutus ei ole käytettävissä: suomen kielen Voikko-sanastoa ei löytynyt (" +
                   (error.empty() ? std::string("tuntematon syy") : error) + "; Debianissa paketti voikko-fi).";
        return;
    }
    // Only the points a careful typesetter takes: none that leaves a letter alone.
    voikkoSetBooleanOption(handle_, VOIKKO_OPT_NO_UGLY_HYPHENATION, 1);
    voikkoSetBooleanOption(handle_, VOIKKO_OPT_HYPHENATE_UNKNOWN_WORDS, 1);
}

TFinnishHyphenator::~TFinnishHyphenator() = default;  // the handle is the program's

void TFinnishHyphenator::Points(std::string_view word, std::string& points) const {
    points.assign(word.size(), ' ');
    if (!handle_ || word.empty()) return;
    std::string key(word);
    if (const auto known = cache_.find(key); known != cache_.end()) {
        points = known->second;
        return;
    }
    // Each byte becomes exactly one wide character, so mark i belongs to byte i of the word.
    std::vector<wchar_t> wide;
    wide.reserve(word.size() + 1);
    for (char c : word) wide.push_back(static_cast<wchar_t>(Windows1252ToUnicode(static_cast<unsigned char>(c))));
    wide.push_back(0);
    // One mark per character: '-' a point before it, '=' a point where it (a hyphen) stands.
    if (char* marks = voikkoHyphenateUcs4(handle_, wide.data())) {
        // A '=' is left blank: in "linja-auto" the hyphen at index 5 is already a place to break.
        for (std::size_t i = 0; i < word.size() && marks[i]; ++i)
            if (marks[i] == '-') points[i] = '-';
        voikkoFreeCstr(marks);
    }
    // A word that got no marks is stored too, as blanks, and is not asked again while it stays
    // cached.
    if (cache_.size() >= kCacheWords) cache_.clear();
    cache_.emplace(std::move(key), points);
}

#else

TFinnishHyphenator::TFinnishHyphenator()
    : problem_("Tavutus ei ole käytettävissä: ohjelma on käännetty ilman Voikko-kirjastoa.") {}

TFinnishHyphenator::~TFinnishHyphenator() = default;

void TFinnishHyphenator::Points(std::string_view word, std::string& points) const { points.assign(word.size(), ' '); }

#endif

const TFinnishHyphenator& FinnishHyphenator() {
    static const TFinnishHyphenator hyphenator;
    return hyphenator;
}

}  // namespace zem
