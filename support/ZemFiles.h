#pragma once
// File names, file tests, and the settings store.
// The path functions follow the native rules ("/", no drives); the Windows rules ("\", drive
// letters) stay available through an explicit PathStyle.
#include "ZemString.h"

#include <string>
#include <string_view>

namespace zem {

enum class PathStyle { Posix, Windows };
inline constexpr PathStyle NativePathStyle = PathStyle::Posix;

// Up to and including the last separator (a run of separators counts as one); "./" without one.
std::string ExtractDir(std::string_view path, PathStyle style = NativePathStyle);
// The name after the last separator, cut before its last ".".
std::string ExtractBaseName(std::string_view path, PathStyle style = NativePathStyle);
// From the last "." of the name to the end; "" when the name has none.
std::string ExtractExt(std::string_view path, PathStyle style = NativePathStyle);
// The absolute folder of the path, ending in a separator; ".." is not resolved.
std::string ExpandDir(std::string_view path);
std::string ExpandPath(std::string_view path);
// The same against a given current folder and path style.
std::string ExpandDirFrom(std::string_view path, std::string_view currentDir, PathStyle style);
std::string ExpandPathFrom(std::string_view path, std::string_view currentDir, PathStyle style);

// A file that is not a folder; "*" and "?" in the last part of the name match any files.
bool FileFound(std::string_view name);
// A file that is not a folder, by its exact name: "*" and "?" are plain characters.
bool FileExists(std::string_view name);
// An existing folder; a name ending in a separator is not found.
bool DirFound(std::string_view name);
// Last-write time in local time at the two-second resolution of DOS file times, as a
// DateTimeStamp text; "198001-29220T000000" for a missing file.
std::string FileStamp(std::string_view name);
// Whether two names are one file: the same device and inode, so also through another path, a
// symbolic link or a hard link. Names of which either does not exist are the same file only when
// their full paths are equal.
bool SameFile(std::string_view a, std::string_view b);
// Size in bytes, 0 when the file cannot be opened for reading.
long long FileSizeOf(std::string_view name);
// The text of a system error number: Finnish for the file errors users meet (no permission, disk
// full, read-only file system, not found, a folder, too large, device not ready), else the
// system's own text.
std::string FileErrorText(int err);

// A file that is read-only in the sense of a read-only attribute: nobody may write it (no write
// permission bit), or the current user may not. False for a missing file.
bool IsReadOnlyFile(std::string_view name);
// The folder itself when it exists, otherwise the folder of the running program.
std::string ProgramDirOr(std::string_view folder);
// Full path of the running program.
std::string ProgramPath();

// The settings file of a program: its folder and base name with ".ini" while that folder is
// writable and not a system folder (a portable copy, the source folder); otherwise the same name
// in $XDG_CONFIG_HOME, else ~/.config (made, mode 0700, when missing), as for an installed program.
std::string SettingsPathOf(std::string_view program);
// A folder of installed programs and their files: /usr, /bin, /sbin, /lib*, /opt, /snap or one
// inside them (an absolute path).
bool IsSystemFolder(std::string_view folder);
// The running program's settings file, fixed at the first call.
const std::string& DefaultSettingsPath();
void SetDefaultSettingsPath(std::string_view path);  // points the settings elsewhere (tests)

// The settings store: the whole file as a line list, edited in memory and written back on Done
// only when something was written. Lines it does not understand are kept as they are.
class TIniFile {
public:
    std::string FileName;
    TLista Lines;
    bool Modified = false;

    void Init(std::string_view path);  // "" means DefaultSettingsPath()
    bool ReadString(std::string_view section, std::string_view key, std::string_view def,
                    std::string& value);
    bool ReadInteger(std::string_view section, std::string_view key, int def, int& value);
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    // Saves when modified (through a temporary file; a failed save leaves the old file and
    // keeps Modified), then frees the lines. False when a needed save failed; SaveError then
    // holds the system's error text with the file name.
    bool Done();
    std::string SaveError;

private:
    std::string readError_;  // a partly read file is never written back over the original
};

bool IniReadString(std::string_view section, std::string_view key, std::string_view def,
                   std::string& value, std::string_view path);
// False when the file could not be written; `error` (when given) then gets the reason.
bool IniWriteString(std::string_view section, std::string_view key, std::string_view value,
                    std::string_view path, std::string* error = nullptr);

}  // namespace zem
