#pragma once
// Finnish spelling through libvoikko, for the editor and zemtext alike (no Qt). The text is
// Windows-1252 bytes with the foreign characters of a UTF-8 document marked (ZemForeign.h); the
// words go to Voikko as UTF-8. A build or a machine without libvoikko or its Finnish dictionary
// gets a speller that is not ready and says why; nothing else changes.
#include "ZemForeign.h"

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct VoikkoHandle;

namespace zem {

// The words of a line to check, by the editor's word rule (letters, digits and "_", foreign
// letters), with the joins Finnish writes inside a word kept: a hyphen ("linja-auto", "vaate-"
// before "ja"), a colon ("EU:n") and an apostrophe ("vaa'an") between letters. A word with a
// digit or "_" is a number or a name in code, not checked. `take(start, length)` in bytes.
void ForEachSpellWord(std::string_view line, TForeignView marks,
                      const std::function<void(std::size_t start, std::size_t length)>& take);

// The editor's word rule for a byte of Windows-1252 text: what word moves and double-clicks take.
bool IsWordByte(unsigned char byte);

// The UTF-8 of a word of document bytes, appended to `out`; a mark m of `marks` stands at m - base.
void AppendWordUtf8(std::string& out, std::string_view word, TForeignView marks, std::size_t base);
std::string WordToUtf8(std::string_view word, TForeignView marks = {});

class TSpeller {
public:
    static constexpr std::size_t kMaxSuggestions = 8;

    // Opens the Finnish dictionary; Ready() tells whether that succeeded.
    TSpeller();
    ~TSpeller();
    TSpeller(const TSpeller&) = delete;
    TSpeller& operator=(const TSpeller&) = delete;

    // The one speller of the program, opened at the first call, with the personal word list read.
    static TSpeller& Shared();

    bool Ready() const { return handle_ != nullptr; }
    // Why the speller is not ready, in Finnish for the user; empty when it is.
    const std::string& Problem() const { return problem_; }

    // Whether a UTF-8 word is a known one (Voikko's, the personal list's, or ignored this run).
    // A speller that is not ready knows every word.
    bool Known(const std::string& utf8Word);
    bool Known(std::string_view word, TForeignView marks) { return Known(WordToUtf8(word, marks)); }
    // The answer Known would give when it needs no look-up in the dictionary (a word met before,
    // or any word while not ready): 1 known, 0 unknown, -1 not yet asked.
    int KnownAlready(const std::string& utf8Word) const;
    // Up to kMaxSuggestions corrections in UTF-8, the likeliest first.
    std::vector<std::string> Suggest(const std::string& utf8Word);

    // The word is accepted for the rest of this run.
    void Ignore(const std::string& utf8Word);
    // The personal word list: a UTF-8 file, one word a line, in the user's configuration folder.
    static std::string DefaultPersonalPath();
    // Reads the list at `path` (a missing file is an empty list) and keeps `path` for additions.
    void LoadPersonal(const std::string& path);
    // Adds the word to the list and writes the list safely; false with `error` when it cannot be
    // written (the word is still accepted for this run).
    bool AddPersonal(const std::string& utf8Word, std::string& error);

private:
    VoikkoHandle* handle_ = nullptr;
    std::string problem_;
    std::unordered_map<std::string, bool> verdicts_;  // Voikko's answers so far
    std::set<std::string> personal_, ignored_;
    std::string personalPath_;
};

// Hands every word of the line that the speller does not know to take(start, length). With
// `askedOnly` it stops, false, at the first word the dictionary would have to be asked about
// (painting checks a line at once only when that costs no look-up); otherwise true.
bool ForEachUnknownWord(TSpeller& speller, std::string_view line, TForeignView marks,
                        const std::function<void(std::size_t start, std::size_t length)>& take,
                        bool askedOnly = false);

}  // namespace zem
