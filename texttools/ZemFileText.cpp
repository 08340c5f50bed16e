/*
 * Turns file bytes into the editor's lines, guesses or chooses their character form, and codes the
 * small values that settings, backups and file checks need. Loading in one go is AddLineBytes on
 * the whole input followed by DropTrailingBreakLine; a caller that reads in pieces keeps `lines`
 * and `afterCr` between calls and trims only after the last piece. The backup and watch rules
 * likewise keep nothing themselves: tick counts and recorded times belong to the caller.
 */
#include "ZemFileText.h"

#include <algorithm>
#include <cstdint>

#include "Windows1252.h"
#include "ZemLineStream.h"
#include "ZemRunRecord.h"
#include "ZemStateFolder.h"
#include "ZemFiles.h"
#include "ZemStrNum.h"
#include "ZemString.h"

namespace zem {

// The last element of `lines` is always the open line that the next bytes extend, so the pieces
// "a\r" and "\nb" give "a", "b". An empty piece leaves `afterCr` as it was, so a CR still pairs
// with an LF that comes after it.
void AddLineBytes(std::vector<std::string>& lines, bool& afterCr, std::string_view bytes) {
    if (lines.empty()) lines.emplace_back();
    const size_t size = bytes.size();
    size_t i = afterCr && size > 0 && bytes[0] == '\n' ? 1 : 0;
    if (size > 0) afterCr = bytes.back() == '\r';
    while (i < size) {
        const size_t end = NextLineBreak(bytes, i);
        lines.back().append(bytes.substr(i, end - i));
        if (end == size) break;
        lines.emplace_back();
        i = end + 1;
        if (bytes[end] == '\r' && i < size && bytes[i] == '\n') ++i;
    }
}

std::vector<std::string> SplitFileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    bool afterCr = false;
    AddLineBytes(lines, afterCr, bytes);
    DropTrailingBreakLine(lines);
    return lines;
}

// Removes one empty line at most: "a", "", "" becomes "a", "". Empty input, which AddLineBytes
// turns into a single empty line, ends as no lines at all.
void DropTrailingBreakLine(std::vector<std::string>& lines) {
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
}

std::string AnsiToUtf8(std::string_view bytes) {
    // No Windows-1252 character needs more than three UTF-8 bytes, so the buffer is sized once for
    // the worst case and cut to the written length afterwards.
    std::string out(bytes.size() * 3, '\0');
    char* d = out.data();
    for (char c : bytes)
        d += PutUtf8OfWindows1252(static_cast<unsigned char>(c), d);
    out.resize(static_cast<std::size_t>(d - out.data()));
    return out;
}

CharFormFinding DetectCharFormIn(const std::vector<std::string>& lines, bool dosAndHtmlOnly) {
    CharFormFinding found;
    std::string_view line;
    int counted = 0;
    int markAt = 1;  // 1-based position of the DOS or UTF byte found
    for (size_t i = 0; found.form == CharForm::None && counted < 10 && i < lines.size(); ++i) {
        line = lines[i];
        if (line.starts_with('<'))
            found.form = CharForm::Html;
        else if (!dosAndHtmlOnly && line.starts_with("{\\rtf"))
            found.form = CharForm::Rtf;
        // The scan stops at the first telling byte, so a UTF-8 "Ä" (195, 132) is found as UTF by
        // its first byte; with `dosAndHtmlOnly` the 195 is passed over and the 132 makes it DOS.
        for (size_t j = 0; found.form == CharForm::None && j < line.size(); ++j) {
            const unsigned b = static_cast<unsigned char>(line[j]);
            if (b == 132 || b == 142 || b == 148 || b == 153)
                found.form = CharForm::Dos;
            else if (!dosAndHtmlOnly && (b == 195 || b == 226))
                found.form = CharForm::Utf;
            markAt = static_cast<int>(j) + 1;
        }
        if (!line.empty())
            ++counted;
    }
    if (found.form == CharForm::None)
        return found;
    std::string cut;
    // Ten bytes around the find: a hit at position 20 shows positions 15 to 24, and one near the
    // start of the line begins at 1.
    if (found.form == CharForm::Dos || found.form == CharForm::Utf)
        cut = SubStr(line, std::max(1, markAt - 5), 10);
    else if (found.form == CharForm::Html)
        cut = SubStr(line, 1, 10);
    else
        cut = std::string(line);
    found.sample = "\nLöytyi: \"" + AnsiToUtf8(cut) + "\"";
    return found;
}

CharForm CharFormOfName(std::string_view form) {
    const std::string upper = UpperStr(form);
    if (upper == "UTF")
        return CharForm::Utf;
    if (upper == "HTML")
        return CharForm::Html;
    if (upper == "RTF")
        return CharForm::Rtf;
    return CharForm::Dos;
}

bool IsRtfFileName(std::string_view name) { return SameTextFi(ExtractExt(name), ".rtf"); }

CharForm SaveCharForm(std::string_view name, bool dos, bool html, bool utf) {
    if (IsRtfFileName(name))
        return CharForm::Rtf;
    if (dos)
        return CharForm::Dos;
    if (html)
        return CharForm::Html;
    if (utf)
        return CharForm::Utf;
    return CharForm::None;
}

// OwnRtfBody compares these lines exactly, so changing one makes RTF files saved earlier no longer
// count as the editor's own.
const std::vector<std::string>& RtfHeaderLines() {
    static const std::vector<std::string> lines = {
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1035",
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}",
        "{\\*\\generator ZemEdit;}"};
    return lines;
}

std::optional<TLineRange> OwnRtfBody(int count, const std::function<std::string(int)>& line) {
    const std::vector<std::string>& header = RtfHeaderLines();
    const int headerCount = static_cast<int>(header.size());
    // With the three header lines, six lines ending in "}" and "" move `closing` from 5 to 4 and
    // give the body [3, 4). The bounds are tested before `line` is called, so a short or empty
    // text never asks for a negative index. A frame without a body gives the empty range [3, 3).
    int closing = count - 1;
    if (closing > headerCount && line(closing).empty()) --closing;
    if (closing < headerCount || line(closing) != RtfClosingLine) return std::nullopt;
    for (int i = 0; i < headerCount; ++i)
        if (line(i) != header[std::size_t(i)]) return std::nullopt;
    return TLineRange{headerCount, closing};
}

void AddRecentName(std::vector<std::string>& recent, std::string_view name) {
    const auto same = std::find_if(recent.begin(), recent.end(),
                                   [&](const std::string& item) { return SameTextFi(item, name); });
    // The old entry goes first, so the name appears once and in its newest spelling. The list's
    // length is not limited here.
    if (same != recent.end())
        recent.erase(same);
    recent.insert(recent.begin(), std::string(name));
}

// Red is the low byte, so pure red (255) is written "0000FF", not in the web order.
std::string ColorToKey(int color) { return PadStr(HexDigits(color & 0xFFFFFF), '0', -6); }

int ColorFromKey(std::string_view key) {
    int value = 0;
    ParseHex(key, value);  // the validity result is ignored: a stray character counts as 0
    return value & 0xFFFFFF;
}

int ColorFromRgb(int red, int green, int blue) {
    return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}

void ColorToRgb(int color, int& red, int& green, int& blue) {
    red = color & 0xFF;
    green = (color >> 8) & 0xFF;
    blue = (color >> 16) & 0xFF;
}

std::string FontToKey(std::string_view name, int size) {
    return std::string(name) + "," + IntToText(size);
}

void FontFromKey(std::string_view key, std::string& name, int& size) {
    name = FieldStr(key, ',', 1);
    size = TextToInt(FieldStr(key, ',', 2));
}

// With a 10000 ms timer and 5 minutes the limit is 6 * 5 = 30 ticks. The interval must not be 0.
// An unmodified document pauses the count without clearing it, and once due the result stays true
// at later modified ticks until `ticks` is reset.
bool BackupTickDue(int& ticks, int minutes, bool modified, int timerIntervalMs) {
    if (minutes <= 0 || !modified)
        return false;
    ++ticks;
    // Counted in 64 bits: a huge interval typed into the settings file must not wrap around
    // to a negative limit that would write a backup at every tick.
    return ticks >= static_cast<long long>(60000 / timerIntervalMs) * minutes;
}

std::string BackupFilePath() { return InstanceBackupPath(BackupFolder(), InstanceId()); }

FileWatch WatchFile(std::string_view fileName, bool exists, std::string_view recordedTime,
                    std::string_view currentTime) {
    if (fileName.empty())
        return FileWatch::Nothing;
    if (!exists)  // only a file that was loaded or saved can have gone; a new name is not yet made
        return recordedTime.empty() ? FileWatch::Nothing : FileWatch::Missing;
    // The times are compared as text, so their format must sort in time order. A file whose time
    // is older than the recorded one is not reported.
    if (!recordedTime.empty() && recordedTime < currentTime)
        return FileWatch::Changed;
    return FileWatch::Nothing;
}

}  // namespace zem
