#include "Zemed_lib_convert.h"

#include "ZemString.h"
#include "ZemTxtCnv.h"
#include "uProgress.h"

namespace zem {
namespace {

constexpr std::string_view kRtfPrefix = "\\'";

// Puts a converted line in place, reusing the line's storage when it is large enough and
// otherwise allocating exactly what the new text needs.
void Replace(std::string& line, const std::string& converted) {
    if (converted.size() <= line.capacity())
        line.assign(converted);
    else
        line = std::string(converted);
}

// Converts every line with convert(line, out); the progress window follows the line index.
bool ConvertEach(std::vector<std::string>& lines, const TLineConverter& convert) {
    ProgressGuard progress;
    progress.SetMax(static_cast<int>(lines.size()) - 1);
    std::string converted;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        convert(lines[i], converted);
        Replace(lines[i], converted);
        progress.SetPosition(static_cast<int>(i));
    }
    return true;
}

// The control words come off before the escapes are decoded: a backslash of the text is written
// escaped, so a literal "\tab " or "\par" in the text is never taken for one.
void RtfPlainLine(std::string_view body, std::string& out) {
    if (body.ends_with("\\par "))
        body.remove_suffix(5);
    else if (body.ends_with("\\par"))
        body.remove_suffix(4);
    EscapeDecode(AnsiLetters, body, kRtfPrefix, out, "\\tab ");
}

}  // namespace

void RtfBodyLine(std::string_view plain, std::string& out) {
    EscapeEncode(AnsiLetters, plain, kRtfPrefix, "\\{}", out);
    out += "\\par ";
    if (out.find('\t') != std::string::npos) out = ReplaceAllStr(out, "\t", "\\tab ");
}

bool ConvertDosLines(std::vector<std::string>& lines, bool ToEditing) {
    const TByteMap map = ToEditing ? TByteMap(DosLetters, AnsiLetters)
                                   : TByteMap(AnsiLetters, DosLetters);
    ProgressGuard progress;
    progress.SetMax(static_cast<int>(lines.size()) - 1);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        map.Apply(lines[i]);  // same length: converted where it lies
        progress.SetPosition(static_cast<int>(i));
    }
    return true;
}

bool ConvertHtmlLines(std::vector<std::string>& lines, bool ToEditing) {
    return ConvertEach(lines, LineConverter(CharForm::Html, ToEditing));
}

bool ConvertUtfLines(std::vector<std::string>& lines, bool ToEditing) {
    return ConvertEach(lines, LineConverter(CharForm::Utf, ToEditing));
}

bool ConvertRtfLines(std::vector<std::string>& lines, bool ToEditing) {
    return ConvertEach(lines, LineConverter(CharForm::Rtf, ToEditing));
}

TLineConverter LineConverter(CharForm form, bool ToEditing) {
    switch (form) {
    case CharForm::Dos:
        return [map = ToEditing ? TByteMap(DosLetters, AnsiLetters) : TByteMap(AnsiLetters, DosLetters)](
                   std::string_view line, std::string& out) {
            out.assign(line);
            map.Apply(out);
        };
    case CharForm::Html:
        if (ToEditing) return [](std::string_view line, std::string& out) { HtmlDecode(AnsiLetters, line, out); };
        return [](std::string_view line, std::string& out) { HtmlEncode(AnsiLetters, line, out); };
    case CharForm::Utf:
        if (ToEditing) return [](std::string_view line, std::string& out) { Utf8Decode(AnsiLetters, line, out); };
        return [](std::string_view line, std::string& out) { Utf8Encode(AnsiLetters, line, out); };
    case CharForm::Rtf: return ToEditing ? TLineConverter(RtfPlainLine) : TLineConverter(RtfBodyLine);
    case CharForm::None: break;
    }
    return {};
}

}  // namespace zem
