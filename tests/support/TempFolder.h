#pragma once
// Test helpers: a temporary folder removed at the end, whole-file reads and writes, and running
// a piece of code as the unprivileged user "nobody" (the tests run as root, where permission
// checks pass that fail for a normal user).
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>
#include <vector>

namespace zem::testing {

constexpr uid_t NobodyId = 65534;

class TempFolder {
public:
    TempFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "zemtest.XXXXXX").string();
        path_ = mkdtemp(name.data()) != nullptr ? name : std::string();
        if (!path_.empty()) {
            chmod(path_.c_str(), 0755);  // lets "nobody" reach folders made inside
        }
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Names in the folder, sorted, joined by "|": shows a temporary file left behind.
inline std::string FolderListing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string r;
    for (const auto& n : names) {
        r += n + "|";
    }
    return r;
}

// Runs `work` in a child process as "nobody" and returns what it returned; "<no child>" when
// that could not be done.
inline std::string RunAsNobody(const std::function<std::string()>& work) {
    int fds[2];
    if (pipe(fds) != 0) {
        return "<no child>";
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        std::string out = "<no child>";
        if (setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0) {
            out = work();
        }
        const ssize_t ignored = write(fds[1], out.data(), out.size());
        (void)ignored;
        _exit(0);
    }
    close(fds[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return pid > 0 ? result : "<no child>";
}

}  // namespace zem::testing
