#pragma once
// Line converters of the character forms. Each runs one conversion over every line of a text,
// replacing the lines in place behind the progress window. ToEditing true converts from the
// file's form into the editing form (Windows-1252 plain text), false back into the file's form.
// The number of lines never changes and the result is always true.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ZemFileText.h"
#include "ZemForeign.h"

namespace zem {

bool ConvertDosLines(std::vector<std::string>& lines, bool ToEditing);
bool ConvertHtmlLines(std::vector<std::string>& lines, bool ToEditing);
bool ConvertUtfLines(std::vector<std::string>& lines, bool ToEditing);

// The body of the minimal RTF file: writing escapes the twenty letters and the RTF specials
// "\", "{" and "}" as \'hh, appends "\par " and writes tabs as "\tab "; reading decodes the
// escapes, removes the trailing "\par " (or "\par") and turns "\tab " back into tabs. Header
// lines, braces and other control words are left as they are.
bool ConvertRtfLines(std::vector<std::string>& lines, bool ToEditing);
// One line of that body as written, for a writer that converts line by line.
void RtfBodyLine(std::string_view plain, std::string& out);

// The conversion of one line of a form, into `out` (its content replaced, its storage reused), for
// a reader or writer that converts line by line; empty for CharForm::None.
using TLineConverter = std::function<void(std::string_view line, std::string& out)>;
TLineConverter LineConverter(CharForm form, bool ToEditing);

// The same for a line with marked foreign characters: `inMarks` are the marks of `line` as offsets
// into it, and `*outMarks` (when given) is replaced by the marks of `out` as offsets into it.
// Reading the UTF-8 form marks the characters Windows-1252 lacks (`inMarks` are not needed: the
// file's bytes say it); writing it writes the marked runs as they are and gives no marks. The other
// forms keep each marked run as it is and convert the parts between the runs one by one, so that no
// conversion joins across a run. Empty for CharForm::None.
using TMarkedLineConverter =
    std::function<void(std::string_view line, TForeignView inMarks, std::string& out, TForeign* outMarks)>;
TMarkedLineConverter MarkedLineConverter(CharForm form, bool ToEditing);

}  // namespace zem
