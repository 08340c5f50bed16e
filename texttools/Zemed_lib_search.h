#pragma once
// The search core of find and replace: forward matching from a 1-based position, either byte
// for byte or folding only a-z (so "ä" and "Ä" stay different) or, as an option, every letter
// pair of Windows-1252, and replace-all in one pass.
#include <memory>
#include <string>
#include <string_view>

#include "ZemForeign.h"

namespace zem {

class TByteBlock;

// How the search compares letters. A bool converts: the match-case option on is Exact, off is
// AToZ (only a-z and A-Z are the same letters). Finnish also makes the upper and lower case of
// the Windows-1252 letters the same (\xE4 and \xC4, \xF6 and \xD6, \xE5 and \xC5 ...), never
// the bytes of a foreign character.
class TCaseRule {
public:
    enum TFold : unsigned char { Exact, AToZ, Finnish };
    constexpr TCaseRule(bool matchCase) : fold_(matchCase ? Exact : AToZ) {}  // the match-case option
    constexpr TCaseRule(TFold fold) : fold_(fold) {}
    // The match-case option, and the option that folds the Finnish letters when it is off.
    static constexpr TCaseRule Of(bool matchCase, bool finnish) {
        return TCaseRule(matchCase ? Exact : finnish ? Finnish : AToZ);
    }
    constexpr TFold Fold() const { return fold_; }

private:
    TFold fold_;
};

// 1-based position of the first match of pattern starting at or after start (below 1 means 1);
// 0 when there is none or pattern is empty. Matches may overlap earlier ones.
int FindText(std::string_view text, std::string_view pattern, int start, TCaseRule matchCase);

// One find-next step. searchPos is where the last match began (1-based), 0 to start from the
// beginning, -1 after a search that found nothing (also starts from the beginning). Gives the
// start of the next match, searched from one character after the last match start, or -1.
// An empty pattern finds nothing.
int FindNextPosition(std::string_view text, std::string_view pattern, int searchPos,
                     TCaseRule matchCase);
// The same in a text with foreign characters (`textForeign`, and the pattern's own in
// `patternForeign`): a match never begins or ends inside a foreign character, and the foreign
// characters inside it are exactly the pattern's, so an unmarked "Å‚" never finds a foreign ł nor
// the other way round. Folding changes a-z only, never a foreign character's bytes.
int FindNextPosition(std::string_view text, TForeignView textForeign, std::string_view pattern,
                     TForeignView patternForeign, int searchPos, TCaseRule matchCase);

struct TReplaceAllResult {
    std::string Text;
    int Count = 0;       // replacements made, the replaced selection included
    int SearchPos = 0;   // the search position afterwards: -1 once a search has found nothing
    int CaretPos = -1;   // 0-based position after the last inserted replacement; -1 for none
};

// Replace-all as one edit: a non-empty selection (0-based start and length) is replaced first,
// whatever it holds; then every match after it (or, without a selection, after searchPos as in
// FindNextPosition) is replaced, each search starting after the text just inserted, so inserted
// text is never searched again. Linear in the length of the text.
TReplaceAllResult ReplaceAllText(std::string_view text, int selStart, int selLength,
                                 int searchPos, std::string_view pattern,
                                 std::string_view replacement, TCaseRule matchCase);
// The same with the result appended to `out` (Text is left empty), for a caller that keeps it as
// a big block.
TReplaceAllResult ReplaceAllText(std::string_view text, int selStart, int selLength, int searchPos,
                                 std::string_view pattern, std::string_view replacement, TCaseRule matchCase,
                                 TByteBlock& out);
// The same in a text with foreign characters, matched as FindNextPosition matches them: the
// text's marks outside the replaced parts and the replacement's marks at every insertion go to
// `outForeign`, at their places in `out` (both appended to).
TReplaceAllResult ReplaceAllText(std::string_view text, TForeignView textForeign, int selStart, int selLength,
                                 int searchPos, std::string_view pattern, TForeignView patternForeign,
                                 std::string_view replacement, TForeignView replacementForeign, TCaseRule matchCase,
                                 TByteBlock& out, TForeign& outForeign);

// Replace-all over texts given one at a time (the lines of a file streaming through): each text
// is appended to `out` with every match replaced, searched as ReplaceAllText searches.
class TReplacer {
public:
    TReplacer(std::string_view pattern, std::string_view replacement, TCaseRule matchCase);
    // For texts with foreign characters: the pattern and the replacement with their own marks.
    TReplacer(std::string_view pattern, TForeignView patternForeign, std::string_view replacement,
              TForeignView replacementForeign, TCaseRule matchCase);
    ~TReplacer();
    // The number of replacements made in `text`.
    int Append(std::string_view text, std::string& out) const;
    // The same for a text whose foreign characters are `foreign`; the result's marks are appended
    // to `outForeign` as offsets in `out`. Only with the constructor that takes marks.
    int Append(std::string_view text, TForeignView foreign, std::string& out, TForeign& outForeign) const;
    class Searcher;  // the search all the routines above share, defined with them

private:
    std::unique_ptr<Searcher> searcher_;
    std::string pattern_, replacement_;
    TForeign replacementForeign_;
};

}  // namespace zem
