#pragma once
// The window-free rules behind loading, saving, character forms, settings, the backup timer and
// the change watch: lines of a file, the detection of a text's character form, the recent-file
// list, the colour and font encodings of the settings file, the backup interval and path.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zem {

// Splits a file's bytes into lines: CR LF, a lone CR and a lone LF each end a line. A last line
// without a break is a line of its own; a break at the very end adds no empty line.
std::vector<std::string> SplitFileLines(std::string_view bytes);

// Adds bytes arriving in pieces to `lines` (an empty list counts as one empty line): CR LF, a
// lone CR and a lone LF each end a line, also when the CR ends one piece and its LF begins the
// next (`afterCr` carries that between calls). A break at the very end leaves an empty last line,
// as the edit control shows it.
void AddLineBytes(std::vector<std::string>& lines, bool& afterCr, std::string_view bytes);

// The lines a file holds for an edited text's lines: an empty last line only stands for the
// break after the line before it, so it is dropped ("a", "" is the file "a" CR LF).
void DropTrailingBreakLine(std::vector<std::string>& lines);

// Windows-1252 bytes as UTF-8, for document text shown inside a program text. The five bytes
// Windows-1252 leaves undefined become the C1 code points of the same value.
std::string AnsiToUtf8(std::string_view bytes);

enum class CharForm { None, Dos, Html, Utf, Rtf };

struct CharFormFinding {
    CharForm form = CharForm::None;
    std::string sample;  // "\nLöytyi: \"…\"" (UTF-8) when a form was found, else empty
};

// Looks at the first lines until a form is found or ten non-empty lines were examined: a line
// beginning with "<" is HTML, one beginning with "{\rtf" is RTF; otherwise the DOS letter bytes
// 132, 142, 148, 153 mean DOS and the UTF-8 lead bytes 195, 226 mean UTF, whichever comes first.
// `dosAndHtmlOnly`: the earlier build's recognition, which knows no UTF-8 and no RTF.
CharFormFinding DetectCharFormIn(const std::vector<std::string>& lines, bool dosAndHtmlOnly = false);

// The form a text named by a form text ("DOS", "html", …; any other text means DOS).
CharForm CharFormOfName(std::string_view form);

// True when the name's extension is ".rtf", ignoring case.
bool IsRtfFileName(std::string_view name);

// The converter a save applies: RTF by the name, then the ticks in the order DOS, HTML, UTF.
CharForm SaveCharForm(std::string_view name, bool dos, bool html, bool utf);

// The lines written before and after an RTF body.
const std::vector<std::string>& RtfHeaderLines();
inline constexpr std::string_view RtfClosingLine = "}";

// The body of an RTF file this editor wrote, among a text's `count` lines (`line(i)` gives line
// i): the lines [first, end) between the header lines, which must open the text exactly, and the
// closing line, which must be its last line but for an empty one standing for the final line
// break. Reading leaves the frame out, so that opening and saving such a file gives it back as it
// was; a text framed any other way is not ours and has no such body.
struct TLineRange {
    int first = 0, end = 0;
};
std::optional<TLineRange> OwnRtfBody(int count, const std::function<std::string(int)>& line);

// Puts `name` on top of the recent list, removing the first entry equal to it ignoring case.
void AddRecentName(std::vector<std::string>& recent, std::string_view name);

// Colours are 24-bit numbers with red in the low byte, written as six upper-case hex digits.
std::string ColorToKey(int color);
int ColorFromKey(std::string_view key);  // lenient: a non-hex character counts as 0
int ColorFromRgb(int red, int green, int blue);
void ColorToRgb(int color, int& red, int& green, int& blue);

// The "Font" value: name, ",", size in points. A missing size is 0.
std::string FontToKey(std::string_view name, int size);
void FontFromKey(std::string_view key, std::string& name, int& size);

// One tick of the backup timer. Counts only while the backup is on and the document is
// modified; returns true when the backup is due (the caller resets `ticks` once it is written).
bool BackupTickDue(int& ticks, int minutes, bool modified, int timerIntervalMs);

// This instance's own backup file, "~ZemEdit-<instance id>.txt" in BackupFolder(), which outlives a
// reboot when TMP is unset.
std::string BackupFilePath();

// What the activation check finds for the current document's file. `recordedTime` is empty
// until the file was loaded or saved.
enum class FileWatch { Nothing, Missing, Changed };
FileWatch WatchFile(std::string_view fileName, bool exists, std::string_view recordedTime,
                    std::string_view currentTime);

}  // namespace zem
