#pragma once
// Spelling as the user types, for one memo: the words the speller does not know in the lines on
// screen get a red wavy underline. Painting only reads what is already known; the lines not yet
// checked are checked afterwards in short idle slices, so typing and scrolling never wait for the
// speller. Results are kept per line and dropped when the line changes.
#include "ZemVoikko.h"

#include <QBasicTimer>
#include <QObject>

#include <cstddef>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

class QMenu;
class QPainter;

namespace zem::platform {

class TMemo;

class TMemoSpelling : public QObject {
    Q_OBJECT
public:
    // Bytes [first, second) of a line.
    using Range = std::pair<std::size_t, std::size_t>;

    TMemoSpelling(TMemo* memo, TSpeller& speller);

    // The unknown words of a real line, or nullptr while the line waits for its check.
    const std::vector<Range>* UnknownOf(std::size_t line);
    // Checks the lines waiting now (the idle slices do it otherwise).
    void CheckWaitingLines();

    // Hooks of the memo. Paint: underlines the unknown words in the screen line [from, to) of
    // `line` (absolute offsets), drawn at `y`, `shift` added to the x of its content.
    void Underline(QPainter& p, std::size_t line, std::size_t from, std::size_t to, qreal y, qreal shift);
    // An edit replaced the lines first..oldLast by first..newLast.
    void Changed(std::size_t first, std::size_t oldLast, std::size_t newLast);
    // The context menu over `offset`: on an unknown word, its corrections, "Lisää sanastoon" and
    // "Ohita kaikki" above the edit entries.
    void OfferCorrections(QMenu* menu, std::size_t offset);
    // Selects the next unknown word after the caret (going round to the start); false when the
    // text has none.
    bool SelectNextUnknown();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Checked {
        std::vector<Range> unknown;
        std::size_t upTo = 0;  // bytes checked so far: a long line is checked in pieces
        bool done = false;
    };
    // Checks the line's next piece; true when the line is done. With `askedOnly`, false and
    // nothing kept when a word would need the dictionary.
    bool CheckPiece(std::size_t line, Checked& state, bool askedOnly = false);
    std::vector<Range> UnknownNow(std::size_t line);  // the kept result, else the whole line at once
    bool DropIfStale();  // the text or the speller's word lists changed behind our back
    void Replace(std::size_t from, std::size_t to, const std::string& utf8);

    TMemo* FMemo;
    TSpeller& FSpeller;
    std::unordered_map<std::size_t, Checked> FLines;
    std::set<std::size_t> FWaiting;
    QBasicTimer FIdle;
    unsigned long long FVersion = 0;
    unsigned FWordListGeneration = 0;
};

}  // namespace zem::platform
