#include "ZemFileText.h"

#include <algorithm>
#include <cstdint>

#include "ZemFilW32.h"
#include "ZemFiles.h"
#include "ZemStrNum.h"
#include "ZemString.h"

namespace zem {

std::vector<std::string> SplitFileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    const size_t n = bytes.size();
    for (size_t i = 0; i < n; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::vector<std::string> HeadFileLines(std::string_view bytes, int nonEmpty) {
    std::vector<std::string> lines;
    size_t start = 0;
    const size_t n = bytes.size();
    while (start < n && nonEmpty > 0) {
        size_t end = start;
        while (end < n && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        lines.emplace_back(bytes.substr(start, end - start));
        if (end > start)
            --nonEmpty;
        if (end < n && bytes[end] == '\r' && end + 1 < n && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> MemoLinesOfFile(std::string_view bytes) {
    std::vector<std::string> lines = SplitFileLines(bytes);
    if (bytes.empty() || bytes.back() == '\r' || bytes.back() == '\n')
        lines.emplace_back();
    return lines;
}

void DropTrailingBreakLine(std::vector<std::string>& lines) {
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
}

namespace {

// Unicode of the Windows-1252 bytes 0x80-0x9F; the undefined ones keep their own value.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::string AnsiToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() * 2);
    for (char c : bytes) {
        const unsigned b = static_cast<unsigned char>(c);
        AppendUtf8(out, b >= 0x80 && b < 0xA0 ? kHighControls[b - 0x80] : b);
    }
    return out;
}

CharFormFinding DetectCharFormIn(const std::vector<std::string>& lines) {
    CharFormFinding found;
    std::string_view line;
    int counted = 0;
    int markAt = 1;  // 1-based position of the DOS or UTF byte found
    for (size_t i = 0; found.form == CharForm::None && counted < 10 && i < lines.size(); ++i) {
        line = lines[i];
        if (line.starts_with('<'))
            found.form = CharForm::Html;
        else if (line.starts_with("{\\rtf"))
            found.form = CharForm::Rtf;
        for (size_t j = 0; found.form == CharForm::None && j < line.size(); ++j) {
            const unsigned b = static_cast<unsigned char>(line[j]);
            if (b == 132 || b == 142 || b == 148 || b == 153)
                found.form = CharForm::Dos;
            else if (b == 195 || b == 226)
                found.form = CharForm::Utf;
            markAt = static_cast<int>(j) + 1;
        }
        if (!line.empty())
            ++counted;
    }
    if (found.form == CharForm::None)
        return found;
    std::string cut;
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

const std::vector<std::string>& RtfHeaderLines() {
    static const std::vector<std::string> lines = {
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1035",
        "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}",
        "{\\*\\generator ZemEdit;}"};
    return lines;
}

void AddRecentName(std::vector<std::string>& recent, std::string_view name) {
    const auto same = std::find_if(recent.begin(), recent.end(),
                                   [&](const std::string& item) { return SameTextFi(item, name); });
    if (same != recent.end())
        recent.erase(same);
    recent.insert(recent.begin(), std::string(name));
}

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

bool BackupTickDue(int& ticks, int minutes, bool modified, int timerIntervalMs) {
    if (minutes <= 0 || !modified)
        return false;
    ++ticks;
    // Counted in 64 bits: a huge interval typed into the settings file must not wrap around
    // to a negative limit that would write a backup at every tick.
    return ticks >= static_cast<long long>(60000 / timerIntervalMs) * minutes;
}

std::string BackupFilePath() {
    std::string folder = EnvironmentValue("TMP");
    if (folder.empty())
        folder = EnvironmentValue("TMPDIR");
    if (folder.empty())
        folder = "/tmp";
    if (!folder.ends_with('/'))
        folder += '/';
    return folder + "~ZemEdit.txt";
}

FileWatch WatchFile(std::string_view fileName, bool exists, std::string_view recordedTime,
                    std::string_view currentTime) {
    if (fileName.empty())
        return FileWatch::Nothing;
    if (!exists)
        return FileWatch::Missing;
    if (!recordedTime.empty() && recordedTime < currentTime)
        return FileWatch::Changed;
    return FileWatch::Nothing;
}

}  // namespace zem
