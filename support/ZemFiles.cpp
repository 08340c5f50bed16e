/*
 * Takes path text apart, asks the file system about names and decides where the settings file
 * lives. The Extract and Expand functions work on text alone, apart from the current folder that
 * ExpandDir and ExpandPath look up; they resolve neither links nor "..". Searches go through
 * Search and KindOf, which follow links. The settings path is worked out once from the program's
 * own location and then kept in one shared string that can be replaced.
 */
#include "ZemFiles.h"

#include "ZemTimes.h"

#include <climits>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace zem {
namespace {

// Only the backslash separates in Windows style; a forward slash there is an ordinary character of
// the name.
char Separator(PathStyle style) { return style == PathStyle::Windows ? '\\' : '/'; }

// The name after the last separator.
std::string_view NamePart(std::string_view path, PathStyle style) {
    const size_t sep = path.rfind(Separator(style));
    return sep == std::string_view::npos ? path : path.substr(sep + 1);
}

std::string CurrentDir() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

bool HasWildcard(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

// "*" matches any run of bytes, "?" any one byte.
bool WildMatch(std::string_view pattern, std::string_view name) {
    // starP is the latest star and starN the place in the name where its run ends. On a mismatch
    // the run grows by one byte and matching resumes after the star. With "a*c" and "abcc", the
    // star first takes "b", then "bc", and the last c matches. Going back to the latest star is
    // enough, since earlier ones need not take more.
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // The name is used up; stars left in the pattern match the empty run.
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

enum class Kind { Missing, File, Folder };

// Follows links, so a dangling link is Missing, as is a name that cannot be examined. Everything
// that is not a folder is File, including a FIFO or device.
Kind KindOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) {
        return Kind::Missing;
    }
    return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::File;
}

// A file search as the platform's file finding does it: wildcards only in the last part of the
// name, and a name ending in a separator finds nothing.
bool Search(std::string_view name, bool allowFolders) {
    const std::string_view last = NamePart(name, NativePathStyle);
    // Keeps its trailing separator, so an entry name can be appended directly; it is empty for a
    // name in the current folder.
    const std::string_view dir = name.substr(0, name.size() - last.size());
    if (last.empty() || HasWildcard(dir)) {
        return false;
    }
    auto accepts = [&](const std::string& path) {
        const Kind kind = KindOf(path);
        return kind == Kind::File || (allowFolders && kind == Kind::Folder);
    };
    if (!HasWildcard(last)) {
        return accepts(std::string(name));
    }
    DIR* d = opendir(dir.empty() ? "." : std::string(dir).c_str());
    if (d == nullptr) {
        return false;
    }
    bool found = false;
    while (const dirent* entry = readdir(d)) {
        const std::string_view entryName = entry->d_name;
        // "*" also matches names starting with a dot, so the two folder entries are left out
        // explicitly.
        if (entryName != "." && entryName != ".." && WildMatch(last, entryName) &&
            accepts(std::string(dir) + std::string(entryName))) {
            found = true;
            break;
        }
    }
    closedir(d);
    return found;
}

}  // namespace

// The result ends in one separator, and a run of them before the name shrinks to one: "a//b" gives
// "a/", "/x" gives "/", and a bare "x" gives "./".
std::string ExtractDir(std::string_view path, PathStyle style) {
    const char sep = Separator(style);
    size_t end = path.rfind(sep);
    if (end == std::string_view::npos) {
        return std::string(".") + sep;
    }
    while (end > 0 && path[end - 1] == sep) {
        --end;
    }
    return std::string(path.substr(0, end)) + sep;
}

// Cuts at the last dot, as ExtractExt does, so the two joined give the whole name again;
// ExpandPathFrom relies on it. "a.tar.gz" splits into "a.tar" and ".gz", and ".profile" into ""
// and ".profile".
std::string ExtractBaseName(std::string_view path, PathStyle style) {
    const std::string_view name = NamePart(path, style);
    return std::string(name.substr(0, name.rfind('.')));
}

std::string ExtractExt(std::string_view path, PathStyle style) {
    const std::string_view name = NamePart(path, style);
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string() : std::string(name.substr(dot));
}

// With "/home/u" as current folder, "sub/a.txt" gives "/home/u/sub/" and "a.txt" gives "/home/u/".
// A leading "../" is kept: "../a.txt" gives "/home/u/../". In Windows style the current folder
// must begin with its drive, such as "C:".
std::string ExpandDirFrom(std::string_view path, std::string_view currentDir, PathStyle style) {
    const char sep = Separator(style);
    const std::string c(currentDir);
    std::string d = ExtractDir(path, style);
    const bool absolute = style == PathStyle::Windows ? d.size() > 2 && d[1] == ':' : d[0] == sep;
    if (absolute) {
        // already complete
    } else if (d[0] == sep) {  // Windows: rooted on the current drive
        d = c.substr(0, 2) + d;
    } else if (d[0] == '.' && d[1] == sep) {
        // Drops only the dot; the separator after it joins the two parts.
        d = c + d.substr(1);
    } else {
        d = c + (c.ends_with(sep) ? "" : std::string(1, sep)) + d;
    }
    // A root folder as the current folder gives a doubled separator ("C:\" + "\x", "/" + "/x").
    const size_t root = style == PathStyle::Windows ? 2 : 0;
    // root is the index of the root separator: 2 after a drive such as "C:", otherwise 0.
    if (d.size() > root + 1 && d[root] == sep && d[root + 1] == sep) {
        d.erase(root + 1, 1);
    }
    if (!d.ends_with(sep)) {
        d += sep;
    }
    return d;
}

std::string ExpandPathFrom(std::string_view path, std::string_view currentDir, PathStyle style) {
    return ExpandDirFrom(path, currentDir, style) + ExtractBaseName(path, style) + ExtractExt(path, style);
}

std::string ExpandDir(std::string_view path) { return ExpandDirFrom(path, CurrentDir(), NativePathStyle); }

std::string ExpandPath(std::string_view path) { return ExpandPathFrom(path, CurrentDir(), NativePathStyle); }

bool FileFound(std::string_view name) { return Search(name, false); }

// Takes the name literally, unlike FileFound: "*" and "?" are ordinary characters here.
bool FileExists(std::string_view name) { return !name.empty() && KindOf(std::string(name)) == Kind::File; }

// The first search accepts files too, so the second rules them out.
bool DirFound(std::string_view name) { return Search(name, true) && !Search(name, false); }

// Device and inode together identify a file, so different paths, symbolic links and hard links to
// it compare equal. When either cannot be examined, for example a file not yet saved, the expanded
// path texts decide.
bool SameFile(std::string_view a, std::string_view b) {
    struct stat sa {}, sb {};
    if (stat(std::string(a).c_str(), &sa) == 0 && stat(std::string(b).c_str(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return ExpandPath(a) == ExpandPath(b);
}

std::string FileStamp(std::string_view name) {
    struct stat st {};
    // A pattern can pass FileFound, but stat takes it literally, so it normally ends with the zero
    // stamp.
    if (!FileFound(name) || stat(std::string(name).c_str(), &st) != 0) {
        return DateTimeStamp(0);
    }
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    int year = local.tm_year + 1900;
    TTimeOfDay t;
    // DOS file times cover 1980 to 2107 in steps of two seconds; times outside are clamped.
    if (year < 1980) {
        return DateTimeStampOf(1980, 1, 1, t);
    }
    if (year > 2107) {
        t.Hours = 23;
        t.Minutes = 59;
        t.Seconds = 58;
        return DateTimeStampOf(2107, 12, 31, t);
    }
    t.Hours = static_cast<std::uint16_t>(local.tm_hour);
    t.Minutes = static_cast<std::uint16_t>(local.tm_min);
    // Rounds down to an even second: 37 gives 36, and a leap second 60 is first lowered to 59 and
    // gives 58.
    t.Seconds = static_cast<std::uint16_t>((local.tm_sec > 59 ? 59 : local.tm_sec) / 2 * 2);
    return DateTimeStampOf(year, local.tm_mon + 1, local.tm_mday, t);
}

// Returns 0 for an empty file, a missing or unreadable one and anything not regular, so 0 does not
// prove that the file exists.
long long FileSizeOf(std::string_view name) {
    // Reading only: a read-only file still has its size. Non-blocking, so a FIFO does not hang.
    const int fd = open(std::string(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    struct stat st {};
    // Asks the open descriptor, so type and size belong to the same file even if the name is
    // replaced meanwhile.
    const bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    close(fd);
    return ok ? static_cast<long long>(st.st_size) : 0;
}

// SystemError puts the path before this text. Codes without a message here fall back to the C
// library's own.
std::string FileErrorText(int err) {
    switch (err) {
    case EACCES:
    case EPERM: return "Ei käyttöoikeutta";
    case ENOSPC:
    case EDQUOT: return "Levy on täynnä";
    case EROFS: return "Tiedostojärjestelmään ei voi kirjoittaa (vain luku)";
    case ENOENT: return "Tiedostoa tai kansiota ei löydy";
    case EISDIR: return "Kohde on kansio";
    case EFBIG: return "Tiedosto on liian suuri";
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM: return "Laite ei ole valmis";
    default: return std::strerror(err);
    }
}

// A missing file is not read-only. Mode 0444 counts as read-only even for root; a 0644 file of
// another user does so through access().
bool IsReadOnlyFile(std::string_view name) {
    const std::string path(name);
    struct stat st {};
    if (stat(path.c_str(), &st) != 0) return false;
    // access() alone would call every file writable for root.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || access(path.c_str(), W_OK) != 0;
}

std::string ProgramPath() {
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : std::string();
}

std::string ProgramDirOr(std::string_view folder) {
    if (!folder.empty() && DirFound(folder)) {
        return std::string(folder);
    }
    // If the program's path is unknown, ExtractDir("") makes this "./", the current folder.
    return ExtractDir(ProgramPath());
}

// Compares text only, so links must be resolved first. The character after the prefix must be a
// slash or the end: "/opt/app/" matches, "/optional" does not.
bool IsSystemFolder(std::string_view folder) {
    for (const std::string_view top : {"/usr", "/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32", "/opt", "/snap"})
        if (folder.starts_with(top) && (folder.size() == top.size() || folder[top.size()] == '/')) return true;
    return false;
}

// A program at "/home/u/zem/zem" in a writable folder gets "/home/u/zem/zem.ini"; one at
// "/usr/bin/zem" gets "zem.ini" in the configuration folder.
std::string SettingsPathOf(std::string_view program) {
    std::string folder = ExtractDir(program);
    const std::string name = ExtractBaseName(program) + ".ini";
    // Judged by where the folder really is, not by a link leading there.
    if (char* real = realpath(folder.c_str(), nullptr)) {
        folder = real;
        std::free(real);
        if (!folder.ends_with('/')) folder += '/';
    }
    // Root may write a system folder, but settings there would be nobody's and no package's.
    if (!IsSystemFolder(folder) && access(folder.c_str(), W_OK) == 0) return folder + name;
    // An installed program: the user's own configuration folder, made when missing.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the path would depend on the current folder.
    std::string config = xdg && *xdg == '/' ? std::string(xdg) : std::string(home ? home : "") + "/.config";
    // Makes only the last level; an existing folder makes the call fail harmlessly, so the result
    // is not checked.
    mkdir(config.c_str(), 0700);
    if (!config.ends_with('/')) config += '/';
    return config + name;
}

namespace {
// Computed at the first call, which may also create the configuration folder.
// SetDefaultSettingsPath goes through here too, so the default is worked out even when it is
// replaced at once.
std::string& SettingsPath() {
    static std::string path = SettingsPathOf(ProgramPath());
    return path;
}
}  // namespace

// The reference is to the shared string, so a holder sees later changes made by
// SetDefaultSettingsPath.
const std::string& DefaultSettingsPath() { return SettingsPath(); }

void SetDefaultSettingsPath(std::string_view path) { SettingsPath() = std::string(path); }

}  // namespace zem
