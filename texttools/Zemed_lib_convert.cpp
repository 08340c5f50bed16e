#include "Zemed_lib_convert.h"

#include "ZemString.h"
#include "ZemTxtCnv.h"
#include "uProgress.h"

#include <algorithm>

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
std::string_view RtfWithoutPar(std::string_view body) {
    if (body.ends_with("\\par "))
        body.remove_suffix(5);
    else if (body.ends_with("\\par"))
        body.remove_suffix(4);
    return body;
}

void RtfPlainPart(std::string_view body, std::string& out) {
    EscapeDecode(AnsiLetters, body, kRtfPrefix, out, "\\tab ");
}

void RtfPlainLine(std::string_view body, std::string& out) { RtfPlainPart(RtfWithoutPar(body), out); }

// A line's body without its "\par ".
void RtfBodyPart(std::string_view plain, std::string& out) {
    EscapeEncode(AnsiLetters, plain, kRtfPrefix, "\\{}", out);
    if (out.find('\t') != std::string::npos) out = ReplaceAllStr(out, "\t", "\\tab ");
}

// Converts the parts of `line` between its marked runs with `part` one by one and keeps the runs
// as they are, marked in `outMarks` where they land in `out`.
void ConvertAroundRuns(std::string_view line, TForeignView inMarks, std::string& out, TForeign* outMarks,
                       const TLineConverter& part, std::string& scratch) {
    if (inMarks.empty()) return part(line, out);
    out.clear();
    std::size_t i = 0;
    for (const std::size_t at : inMarks) {
        if (at >= line.size()) break;
        if (at < i) continue;  // out of order: not trusted
        part(line.substr(i, at - i), scratch);
        out += scratch;
        const std::size_t length = std::min(ForeignLength(static_cast<unsigned char>(line[at])), line.size() - at);
        if (outMarks) outMarks->push_back(out.size());
        out.append(line.substr(at, length));
        i = at + length;
    }
    part(line.substr(i), scratch);
    out += scratch;
}

// `body` takes off what belongs to the whole line before the parts are converted; `end` is added
// after them.
TMarkedLineConverter AroundRuns(TLineConverter part, std::string_view (*body)(std::string_view) = nullptr,
                                std::string_view end = {}) {
    return [part = std::move(part), body, end, scratch = std::string()](
               std::string_view line, TForeignView inMarks, std::string& out, TForeign* outMarks) mutable {
        if (outMarks) outMarks->clear();
        ConvertAroundRuns(body ? body(line) : line, inMarks, out, outMarks, part, scratch);
        out += end;
    };
}

}  // namespace

void RtfBodyLine(std::string_view plain, std::string& out) {
    RtfBodyPart(plain, out);
    out += "\\par ";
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

TMarkedLineConverter MarkedLineConverter(CharForm form, bool ToEditing) {
    switch (form) {
    case CharForm::Utf:
        if (ToEditing)
            return [](std::string_view line, TForeignView, std::string& out, TForeign* outMarks) {
                if (outMarks) outMarks->clear();
                Utf8Decode(AnsiLetters, line, out, outMarks);
            };
        return [](std::string_view line, TForeignView inMarks, std::string& out, TForeign* outMarks) {
            Utf8Encode(AnsiLetters, line, out, inMarks);
            if (outMarks) outMarks->clear();
        };
    case CharForm::Rtf:
        if (ToEditing) return AroundRuns(RtfPlainPart, RtfWithoutPar);
        return AroundRuns(RtfBodyPart, nullptr, "\\par ");
    case CharForm::Dos:
    case CharForm::Html: return AroundRuns(LineConverter(form, ToEditing));
    case CharForm::None: break;
    }
    return {};
}

}  // namespace zem
