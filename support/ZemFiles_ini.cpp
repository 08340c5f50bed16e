// The settings store of ZemFiles.
#include "ZemFiles.h"

#include "SafeFile.h"
#include "ZemStrNum.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace zem {
namespace {

constexpr char CtrlZ = '\x1A';

// A "]" anywhere after the first byte is enough, so "[Main] note" counts as a header; "[]" does
// not, being under three bytes.
bool IsSectionHeader(std::string_view line) {
    return line.size() >= 3 && line[0] == '[' && line.find(']', 1) != std::string_view::npos;
}

// The key of an entry line (the bytes before its first "=", which must not be the first byte);
// false for any other line.
bool EntryKey(std::string_view line, std::string_view& key) {
    // The first "=" divides the line: in "Path=a=b" the key is "Path" and the value keeps its own
    // "=".
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos || eq == 0) {
        return false;
    }
    key = line.substr(0, eq);
    return true;
}

// Init tells these apart: Missing leaves an empty store that Done may still write, while Failed, a
// read broken off midway, blocks the later write.
enum class ReadResult { Missing, Read, Failed };

ReadResult ReadWholeFile(const std::string& path, std::string& data) {
    int fd = -1;
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {  // a second try, as a busy file may free up
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    }
    if (fd < 0) {
        return ReadResult::Missing;
    }
    char buffer[1 << 14];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // close may change errno, and Init builds its error text from it after this returns.
            const int err = errno;
            close(fd);
            errno = err;
            return ReadResult::Failed;
        }
        if (n == 0) {
            break;
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    return ReadResult::Read;
}

// CR LF, a lone CR and a lone LF each end a line: a file edited by hand on Linux has LF ends,
// and a LF can never belong to a value. Ctrl+Z ends the file.
void SplitSettingsLines(std::string_view data, TLista& lines) {
    // Each pass takes one line and one line end, so "a", CR LF, LF, "b" gives "a", "" and "b". An
    // end after the last line adds no empty line, and bytes from Ctrl+Z on do not reach the list.
    size_t pos = 0;
    while (pos < data.size() && data[pos] != CtrlZ) {
        size_t end = pos;
        while (end < data.size() && data[end] != '\r' && data[end] != '\n' && data[end] != CtrlZ) {
            ++end;
        }
        lines.Append(data.substr(pos, end - pos));
        pos = end;
        if (pos < data.size() && data[pos] == '\r') {
            ++pos;
        }
        if (pos < data.size() && data[pos] == '\n') {  // alone or after the CR
            ++pos;
        }
    }
}

// Moves the cursor back over the blank lines directly before it.
void BackOverBlankLines(TLista& lines) {
    while (lines.Current->PrevRow != nullptr && lines.Current->PrevRow->Text.empty()) {
        lines.MoveBack(1);
    }
}

}  // namespace

void TIniFile::Init(std::string_view path) {
    FileName = path.empty() ? DefaultSettingsPath() : std::string(path);
    Lines.Init();
    std::string data;
    readError_.clear();
    SaveError.clear();
    if (ReadWholeFile(FileName, data) == ReadResult::Failed) {
        // The part that was read is thrown away: the list stays empty, reads give their defaults,
        // and the kept error makes Done refuse to save.
        readError_ = FileName + ": " + FileErrorText(errno);
    } else {
        SplitSettingsLines(data, Lines);
    }
    Modified = false;
}

bool TIniFile::ReadString(std::string_view section, std::string_view key, std::string_view def,
                          std::string& value) {
    const std::string header = "[" + UpperStr(section) + "]";
    bool inSection = false;
    for (const TListaRivi* row = Lines.First; row != nullptr; row = row->NextRow) {
        const std::string_view line = row->Text;
        if (line.empty() || line[0] == ';') {
            continue;
        }
        if (!inSection) {
            inSection = UpperStr(line) == header;
            continue;
        }
        // The next header ends the search, so a second section of the same name further down is
        // not looked at.
        if (IsSectionHeader(line)) {
            break;
        }
        std::string_view lineKey;
        if (EntryKey(line, lineKey) && SameTextFi(lineKey, key)) {
            // Skips the key and its "=": in "Width=80" the value starts at byte 6. An entry with
            // nothing after "=" is found as "", not replaced by the default.
            value = std::string(line.substr(lineKey.size() + 1));
            return true;
        }
    }
    value = std::string(def);
    return false;
}

bool TIniFile::ReadInteger(std::string_view section, std::string_view key, int def, int& value) {
    std::string text;
    const bool found = ReadString(section, key, IntToText(def), text);
    value = TextToInt(text);
    return found;
}

void TIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string header = UpperStr("[" + std::string(section) + "]");
    const std::string entry = std::string(key) + "=" + std::string(value);
    bool inSection = false;
    Lines.Current = nullptr;
    while (TListaRivi* row = Lines.MoveForward(1)) {
        const std::string_view line = row->Text;
        if (!inSection) {
            // Unlike reading, text may follow the header on its line.
            inSection = UpperStr(line).starts_with(header);
            continue;
        }
        if (IsSectionHeader(line)) {
            // The section ended without the key. With "x=1", "" and "[B]", the cursor moves from
            // "[B]" to the blank line and the entry lands right after "x=1", so the gap before the
            // next section stays.
            BackOverBlankLines(Lines);
            Lines.InsertBefore(entry);
            Modified = true;
            return;
        }
        std::string_view lineKey;
        if (EntryKey(line, lineKey) && SameTextFi(lineKey, key)) {
            // The whole line is replaced, so the key takes the caller's spelling, and the store
            // counts as modified even when the text is the same.
            row->Text = entry;
            Modified = true;
            return;
        }
    }
    if (inSection) {
        if (!Lines.Last->Text.empty()) {
            Lines.Append(entry);
        } else {
            Lines.Current = Lines.Last;
            BackOverBlankLines(Lines);
            Lines.InsertBefore(entry);
        }
    } else {
        // An empty file gets no blank line at its top; otherwise a blank line sets the new section
        // apart.
        if (Lines.Count > 0 && !Lines.Last->Text.empty()) {
            Lines.Append("");
        }
        Lines.Append("[" + std::string(section) + "]");
        Lines.Append(entry);
    }
    Modified = true;
}

void TIniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    WriteString(section, key, IntToText(value));
}

bool TIniFile::Done() {
    SaveError.clear();
    // A failed read matters only when something was written; Modified then stays set and the file
    // is not touched.
    if (Modified && !readError_.empty()) {
        SaveError = readError_;
    } else if (Modified) {
        std::vector<std::string> texts;
        texts.reserve(static_cast<size_t>(Lines.Count));
        for (const TListaRivi* row = Lines.First; row != nullptr; row = row->NextRow) {
            texts.push_back(row->Text);
        }
        // CR LF is asked for even when the file was read with lone LF ends.
        if (SafeWriteLines(FileName, texts, "\r\n", SaveError)) {
            Modified = false;
        }
    }
    Lines.Done();
    return SaveError.empty();
}

namespace {
TIniFile& SharedStore() {
    static TIniFile store;
    return store;
}
}  // namespace

bool IniReadString(std::string_view section, std::string_view key, std::string_view def,
                   std::string& value, std::string_view path) {
    TIniFile& ini = SharedStore();
    ini.Init(path);
    const bool found = ini.ReadString(section, key, def, value);
    // Init left Modified false, so this writes nothing and only frees the lines.
    ini.Done();
    return found;
}

bool IniWriteString(std::string_view section, std::string_view key, std::string_view value,
                    std::string_view path, std::string* error) {
    TIniFile& ini = SharedStore();
    ini.Init(path);
    ini.WriteString(section, key, value);
    const bool saved = ini.Done();
    if (error != nullptr) {
        *error = ini.SaveError;
    }
    return saved;
}

}  // namespace zem
