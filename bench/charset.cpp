// Runs one line converter over a whole text, as the editor does after loading or before saving,
// and reports its speed (best of three runs) and the process's peak memory. The result is
// checked against a file holding the expected form, so a fast but wrong converter is noticed.
// Usage: bench_charset <dos|html|utf|rtf> <read|write> <input file> <expected file>
#include "Zemed_lib_convert.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Calls take(line) for every line of a file (ends: LF or CR LF), reading it in blocks so that
// only the lines themselves stay in memory.
template <class Take>
bool ForEachLine(const char* path, Take take) {
    FILE* in = std::fopen(path, "rb");
    if (!in) return false;
    std::vector<char> block(1 << 20);
    std::string partial;
    std::size_t got;
    while ((got = std::fread(block.data(), 1, block.size(), in)) > 0) {
        const char* p = block.data();
        const char* end = p + got;
        while (const char* lf = static_cast<const char*>(std::memchr(p, '\n', end - p))) {
            partial.append(p, lf);
            if (!partial.empty() && partial.back() == '\r') partial.pop_back();
            take(partial);
            partial.clear();
            p = lf + 1;
        }
        partial.append(p, end);
    }
    if (!partial.empty()) take(partial);
    return std::fclose(in) == 0;
}

long PeakKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <dos|html|utf|rtf> <read|write> <input> <expected>\n", argv[0]);
        return 2;
    }
    const std::string form = argv[1];
    const bool toEditing = std::strcmp(argv[2], "read") == 0;
    bool (*convert)(Lines&, bool) = form == "dos"    ? zem::ConvertDosLines
                                    : form == "html" ? zem::ConvertHtmlLines
                                    : form == "utf"  ? zem::ConvertUtfLines
                                    : form == "rtf"  ? zem::ConvertRtfLines
                                                     : nullptr;
    if (!convert) {
        std::fprintf(stderr, "unknown form %s\n", argv[1]);
        return 2;
    }

    // Count first, so the line list is allocated once at its final size.
    std::size_t count = 0;
    long long bytes = 0;
    if (!ForEachLine(argv[3], [&](const std::string& line) { ++count; bytes += line.size() + 2; })) {
        std::perror(argv[3]);
        return 1;
    }
    // The best of three runs, each on freshly read lines: the machine may be busy with others.
    Lines lines;
    double seconds = 1e9;
    for (int run = 0; run < 3; ++run) {
        lines.clear();
        lines.reserve(count);
        ForEachLine(argv[3], [&](const std::string& line) { lines.emplace_back(line); });
        const auto start = std::chrono::steady_clock::now();
        convert(lines, toEditing);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        seconds = std::min(seconds, took.count());
    }

    std::size_t i = 0;
    bool same = true;
    ForEachLine(argv[4], [&](const std::string& line) { same = same && i < count && lines[i++] == line; });
    same = same && i == count;

    long long outBytes = 0;
    for (const std::string& line : lines) outBytes += line.size() + 2;
    const double mb = bytes / 1e6, peak = PeakKilobytes() / 1e3;
    std::printf("%-4s %-5s %6.1f MB -> %6.1f MB %7.3f s %6.0f MB/s  peak %4.0f MB = %.2f x larger text  %s\n",
                form.c_str(), argv[2], mb, outBytes / 1e6, seconds, mb / seconds, peak,
                peak / (std::max(bytes, outBytes) / 1e6), same ? "output ok" : "OUTPUT DIFFERS");
    return same ? 0 : 1;
}
