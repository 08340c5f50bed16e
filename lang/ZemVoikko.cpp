/*
 * Cuts lines of document text into words worth checking and judges them with libvoikko and two
 * local word sets. ForEachUnknownWord ties the steps together: ForEachSpellWord finds byte ranges,
 * AppendWordUtf8 turns a range into UTF-8, and the speller answers for that string. Answers are
 * cached, so a change to the personal or ignored words must also drop the cached answers it
 * affects. Marks must be in ascending order, because the code only walks forward through them.
 */
#include "ZemVoikko.h"

#include "SafeFile.h"
#include "Windows1252.h"
#include "ZemVoikkoHandle.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

#ifdef ZEM_HAVE_VOIKKO
#include <libvoikko/voikko.h>
#endif

namespace zem {

bool IsWordByte(unsigned char b) {
    if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == '_') return true;
    // From 0xC0 up Windows-1252 has only letters, apart from the multiplication sign 0xD7 and the
    // division sign 0xF7. The bytes listed below are the letters that lie under that range, such
    // as 0x8A for Š.
    if (b >= 0xC0) return b != 0xD7 && b != 0xF7;
    return b == 0x8A || b == 0x8C || b == 0x8E || b == 0x9A || b == 0x9C || b == 0x9E || b == 0x9F || b == 0xAA ||
           b == 0xB5 || b == 0xBA;
}

namespace {

// 0x92 is the curved apostrophe of Windows-1252, accepted like the straight one.
bool IsJoin(unsigned char b) { return b == '-' || b == ':' || b == '\'' || b == 0x92; }
// A word touching one of these is part of an address or a path, not a word of the text.
bool IsAddressByte(unsigned char b) { return b == '/' || b == '\\' || b == '@'; }

// Reads a line's characters one at a time: a marked run is one character.
struct TCharacters {
    std::string_view line;
    TForeignView marks;
    std::size_t next = 0;  // the first mark at or after the position asked last

    // The bytes of the character at `at` (1 for a byte of Windows-1252).
    std::size_t LengthAt(std::size_t at) {
        while (next < marks.size() && marks[next] < at) ++next;
        // next only moves forward, so positions must be asked in rising order. ForEachSpellWord
        // may look one byte past a join and then return to it; that works because the join is
        // itself an unmarked single byte.
        return next < marks.size() && marks[next] == at ? ForeignLength(static_cast<unsigned char>(line[at])) : 1;
    }
    bool IsWordAt(std::size_t at, std::size_t length) const {
        if (length == 1) return IsWordByte(static_cast<unsigned char>(line[at]));
        return IsForeignLetter(ForeignCode(line.substr(at, length)));
    }
};

constexpr std::size_t kMaxVerdicts = 1 << 20;  // Voikko's answers kept; a bigger set starts over
constexpr std::size_t kMaxWordBytes = 255;     // Voikko's own limit: a longer "word" is unknown

}  // namespace

void ForEachSpellWord(std::string_view line, TForeignView marks,
                      const std::function<void(std::size_t start, std::size_t length)>& take) {
    TCharacters chars{line, marks};
    std::size_t at = 0;
    while (at < line.size()) {
        std::size_t n = chars.LengthAt(at);
        if (!chars.IsWordAt(at, n)) {
            at += n;
            continue;
        }
        const std::size_t start = at;
        bool plain = true;  // no digit, no "_"
        for (;;) {
            if (n == 1) {
                const unsigned char b = static_cast<unsigned char>(line[at]);
                // The word is still read to its end, so "abc1def" is dropped whole and "def" is
                // not offered as a word of its own.
                if ((b >= '0' && b <= '9') || b == '_') plain = false;
            }
            at += n;
            if (at >= line.size()) break;
            n = chars.LengthAt(at);
            if (chars.IsWordAt(at, n)) continue;
            if (n != 1 || !IsJoin(static_cast<unsigned char>(line[at]))) break;
            // A join is kept between word characters; a hyphen also at the end ("vaate- ja").
            const std::size_t after = at + 1;
            if (after < line.size()) {
                const std::size_t m = chars.LengthAt(after);
                if (chars.IsWordAt(after, m)) {
                    // The join becomes the current character: the next round steps over it and
                    // lands on the word character just seen, so "EU:n" stays one word of four
                    // bytes.
                    n = 1;
                    continue;
                }
            }
            // In "vaate- ja" the hyphen at index 5 is followed by a space, so the word covers
            // bytes 0 to 5. In "vaate--" a second hyphen follows, which makes it a dash, and the
            // word stays "vaate".
            if (line[at] == '-' && (after >= line.size() || line[after] != '-')) ++at;
            break;
        }
        const std::size_t end = at;
        const unsigned char before = start > 0 ? static_cast<unsigned char>(line[start - 1]) : ' ';
        const unsigned char following = end < line.size() ? static_cast<unsigned char>(line[end]) : ' ';
        // A full stop between word characters marks a file or host name, and both sides are
        // skipped: in "tiedosto.txt" the first half sees the stop after it, the second the stop
        // before it. A stop followed by a space or the line's end just closes a sentence.
        const bool dotted = (following == '.' && end + 1 < line.size() &&
                             IsWordByte(static_cast<unsigned char>(line[end + 1]))) ||
                            (before == '.' && start > 1 && IsWordByte(static_cast<unsigned char>(line[start - 2])));
        if (plain && !dotted && !IsAddressByte(before) && !IsAddressByte(following)) take(start, end - start);
    }
}

// Marked runs are already UTF-8 and are copied as they are; other bytes are converted. With base
// 10, a mark at 12 means a foreign character at index 2 of the word.
void AppendWordUtf8(std::string& out, std::string_view word, TForeignView marks, std::size_t base) {
    std::size_t next = 0;
    // Three bytes are enough for a character of Windows-1252; the euro sign takes all three.
    char buffer[3];
    for (std::size_t i = 0; i < word.size();) {
        if (next < marks.size() && marks[next] - base == i) {
            const std::size_t n = ForeignLength(static_cast<unsigned char>(word[i]));
            out.append(word.substr(i, n));
            i += n;
            ++next;
            continue;
        }
        out.append(buffer, static_cast<std::size_t>(PutUtf8OfWindows1252(static_cast<unsigned char>(word[i]), buffer)));
        ++i;
    }
}

std::string WordToUtf8(std::string_view word, TForeignView marks) {
    std::string out;
    AppendWordUtf8(out, word, marks, 0);
    return out;
}

TSpeller::TSpeller() {
#ifdef ZEM_HAVE_VOIKKO
    std::string error;
    handle_ = FinnishVoikko(error);
    if (!handle_) {
        problem_ = "Oikoluku ei ole käytettävissä: suomen sanastoa (voikko-fi) ei löydy";
        if (!error.empty()) problem_ += " (" + error + ")";
        problem_ += ".";
        return;
    }
    voikkoSetBooleanOption(handle_, VOIKKO_OPT_IGNORE_NUMBERS, 1);
    voikkoSetBooleanOption(handle_, VOIKKO_OPT_ACCEPT_FIRST_UPPERCASE, 1);
    voikkoSetBooleanOption(handle_, VOIKKO_OPT_ACCEPT_ALL_UPPERCASE, 1);
    voikkoSetBooleanOption(handle_, VOIKKO_OPT_IGNORE_NONWORDS, 1);
#else
    problem_ = "Oikoluku ei ole käytettävissä: ohjelma on käännetty ilman libvoikko-kirjastoa.";
#endif
}

TSpeller::~TSpeller() = default;  // the handle is the program's (ZemVoikkoHandle.h)

#ifdef ZEM_HAVE_VOIKKO
// The handle is opened at the first call, and a failure is remembered as well, so later calls get
// the same null and the same reason. The speller and the hyphenator share it, so neither may close
// it. The text is declared before the handle because the handle's initialiser writes to it.
VoikkoHandle* FinnishVoikko(std::string& error) {
    static std::string problem;
    static VoikkoHandle* const handle = [] {
        const char* why = nullptr;
        VoikkoHandle* h = voikkoInit(&why, "fi", nullptr);
        if (!h && why) problem = why;
        return h;
    }();
    error = problem;
    return handle;
}
#endif

TSpeller& TSpeller::Shared() {
    static TSpeller* shared = [] {
        auto* speller = new TSpeller;  // lives to the end: windows may ask while the program ends
        speller->LoadPersonal(DefaultPersonalPath());
        return speller;
    }();
    return *shared;
}

bool TSpeller::Known(const std::string& word) {
    if (!handle_) return true;
    if (const auto found = verdicts_.find(word); found != verdicts_.end()) return found->second;
    bool known = word.size() <= kMaxWordBytes;
#ifdef ZEM_HAVE_VOIKKO
    // Only a plain "misspelled" counts against the word; an error code from Voikko leaves it
    // known.
    if (known) known = voikkoSpellCstr(handle_, word.c_str()) != VOIKKO_SPELL_FAILED;
#endif
    if (!known) known = personal_.count(word) || ignored_.count(word);
    // An overlong word is looked up in the two local sets but not cached, so KnownAlready answers
    // -1 for it.
    if (word.size() > kMaxWordBytes) return known;
    if (verdicts_.size() >= kMaxVerdicts) verdicts_.clear();
    verdicts_.emplace(word, known);
    return known;
}

int TSpeller::KnownAlready(const std::string& word) const {
    if (!handle_) return 1;
    const auto found = verdicts_.find(word);
    return found == verdicts_.end() ? -1 : found->second ? 1 : 0;
}

std::vector<std::string> TSpeller::Suggest(const std::string& word) {
    std::vector<std::string> out;
#ifdef ZEM_HAVE_VOIKKO
    if (!handle_ || word.size() > kMaxWordBytes) return out;
    if (char** list = voikkoSuggestCstr(handle_, word.c_str())) {
        // Voikko ends the list with a null pointer. The strings are copied because the list is
        // freed right after.
        for (char** s = list; *s && out.size() < kMaxSuggestions; ++s) out.emplace_back(*s);
        voikkoFreeCstrArray(list);
    }
#else
    (void)word;
#endif
    return out;
}

void TSpeller::Ignore(const std::string& word) {
    ignored_.insert(word);
    // Known reads the cache first, so a stored "unknown" would hide the new entry.
    verdicts_.erase(word);
}

std::string TSpeller::DefaultPersonalPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is passed over. With HOME=/home/u alone, the list is
    // /home/u/.config/ZemEdit/sanasto.txt.
    const std::string config = xdg && *xdg == '/' ? std::string(xdg) : std::string(home ? home : "") + "/.config";
    return config + "/ZemEdit/sanasto.txt";
}

void TSpeller::LoadPersonal(const std::string& path) {
    personalPath_ = path;
    personal_.clear();
    verdicts_.clear();  // an answer may change with the list
    std::ifstream in(path, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Lists with Windows line ends are read too; a '\r' left on would make the word match
        // nothing.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) personal_.insert(line);
    }
}

bool TSpeller::AddPersonal(const std::string& word, std::string& error) {
    personal_.insert(word);
    verdicts_.erase(word);
    const std::size_t slash = personalPath_.rfind('/');
    if (slash != std::string::npos && slash > 0) {
        const std::string folder = personalPath_.substr(0, slash);
        const std::size_t parent = folder.rfind('/');
        // Makes at most two levels, the parent first, for instance .config and then ZemEdit, open
        // to the owner only. The results are not checked: a folder that exists makes mkdir fail
        // harmlessly, and a missing one shows when the list is written.
        if (parent != std::string::npos && parent > 0) mkdir(folder.substr(0, parent).c_str(), 0700);
        mkdir(folder.c_str(), 0700);
    }
    // The whole list is written anew from the set, so the file comes out sorted by bytes and
    // without duplicates.
    const std::vector<std::string> lines(personal_.begin(), personal_.end());
    return SafeWriteLines(personalPath_, lines, "\n", error);
}

bool ForEachUnknownWord(TSpeller& speller, std::string_view line, TForeignView marks,
                        const std::function<void(std::size_t start, std::size_t length)>& take, bool askedOnly) {
    std::string utf8;  // reused from word to word
    bool complete = true;
    ForEachSpellWord(line, marks, [&](std::size_t start, std::size_t length) {
        // ForEachSpellWord cannot be stopped midway, so the remaining words are let through
        // unexamined. take may already have been called for earlier words when the result is
        // false, so the caller then holds only part of the line's unknown words.
        if (!complete) return;
        utf8.clear();
        // The selected marks still count from the start of the line, which is why start is passed
        // as the base.
        AppendWordUtf8(utf8, line.substr(start, length), ForeignIn(marks, start, start + length), start);
        if (askedOnly) {
            const int known = speller.KnownAlready(utf8);
            if (known < 0) complete = false;
            else if (known == 0) take(start, length);
        } else if (!speller.Known(utf8)) {
            take(start, length);
        }
    });
    return complete;
}

}  // namespace zem
