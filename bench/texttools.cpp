// Runs one text tool over a file the way the editor's commands do and writes the result to
// standard output, so that a script can time it next to the standard tool for the same job.
// Phase times go to standard error.
//   bench_texttools wrap <file>             join paragraphs, wrap at 78, as "Rivitä"
//   bench_texttools join <file>             join paragraphs, as "Yhdistä"
//   bench_texttools sort <file>             sort the lines as a line list, as "Aakkosta"
//   bench_texttools stats <file>            count words, clauses, sentences, lines, pages
//   bench_texttools replace <file> <a> <b>  replace every a by b (exact case)
//   bench_texttools lines <count> <file>    write mixed lines to sort: words, integers,
//                                           decimals with a comma and d.m.yyyy dates
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BigBlock.h"
#include "Zemed_lib.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The whole file in one big block, as the editor holds a document.
bool ReadFile(const char* path, zem::TByteBlock& text) {
    FILE* f = std::fopen(path, "rb");
    if (!f || std::fseek(f, 0, SEEK_END) != 0) {
        std::perror(path);
        return false;
    }
    const auto size = static_cast<size_t>(std::ftell(f));
    std::rewind(f);
    const bool ok = std::fread(text.Room(size), 1, size, f) == size;
    text.Commit(size);
    std::fclose(f);
    return ok;
}

bool WriteOut(const std::string& text) {
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

int WriteMixedLines(long count, const char* path) {
    FILE* out = std::fopen(path, "wb");
    if (!out) {
        std::perror(path);
        return 1;
    }
    const char* words[] = {"kissa", "Koira", "\xE4iti", "\xC4iti", "\xF6ljy", "\xD6ljy", "talo",
                           "Talo", "auto", "AUTO", "\xE5land", "caf\xE9", "py\xF6r\xE4", "vesi",
                           "j\xE4rvi", "Mets\xE4", "tietokone", "editori", "kes\xE4", "ty\xF6"};
    unsigned long long seed = 88172645463325252ULL;
    auto next = [&seed] { seed ^= seed << 13; seed ^= seed >> 7; seed ^= seed << 17; return seed; };
    char line[64];
    for (long i = 0; i < count; ++i) {
        switch (next() % 4) {
        case 0:
            std::snprintf(line, sizeof line, "%s %s", words[next() % 20], words[next() % 20]);
            break;
        case 1:
            std::snprintf(line, sizeof line, "%lld", static_cast<long long>(next() % 2000000) - 1000000);
            break;
        case 2:
            std::snprintf(line, sizeof line, "%d,%02d", static_cast<int>(next() % 100000),
                          static_cast<int>(next() % 100));
            break;
        default:
            std::snprintf(line, sizeof line, "%d.%d.%d", static_cast<int>(1 + next() % 28),
                          static_cast<int>(1 + next() % 12), static_cast<int>(1950 + next() % 80));
        }
        std::fprintf(out, "%s\r\n", line);
    }
    return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "lines" && argc == 4) {
        return WriteMixedLines(std::atol(argv[2]), argv[3]);
    }
    const bool known = mode == "wrap" || mode == "join" || mode == "sort" || mode == "stats" ||
                       (mode == "replace" && argc == 5);
    if (!known || argc < 3) {
        std::fprintf(stderr, "usage: %s wrap|join|sort|stats <file> | replace <file> <a> <b> | "
                             "lines <count> <file>\n", argv[0]);
        return 2;
    }
    auto start = Clock::now();
    zem::TByteBlock block;
    if (!ReadFile(argv[2], block)) {
        return 1;
    }
    const std::string_view text = block.View();
    std::fprintf(stderr, "  read %.3f s", Since(start));
    start = Clock::now();
    if (mode == "stats") {
        long long lines = 0;
        const zem::TTextCounts counts = zem::CountTextLines(text, 72, lines);
        std::fprintf(stderr, ", count %.3f s\n", Since(start));
        std::printf("%lld lines, %lld words, %lld clauses, %lld sentences, %lld pages, %zu bytes\n",
                    lines, counts.Words, counts.Clauses, counts.Sentences, counts.Pages, text.size());
        return 0;
    }
    std::string result;
    if (mode == "replace") {
        zem::TReplaceAllResult r = zem::ReplaceAllText(text, 0, 0, 0, argv[3], argv[4], true);
        std::fprintf(stderr, ", replace %.3f s (%d)", Since(start), r.Count);
        result = std::move(r.Text);
    } else if (mode == "sort") {
        std::vector<std::string> list;
        zem::SplitLines(text, list);
        zem::SortLines(list, 0, -1);
        result = zem::JoinLines(list);
        std::fprintf(stderr, ", split, sort and join %.3f s", Since(start));
    } else {
        result = zem::ReflowText(text, mode == "wrap", 78);
        std::fprintf(stderr, ", %s %.3f s", mode.c_str(), Since(start));
    }
    start = Clock::now();
    const bool ok = WriteOut(result);
    std::fprintf(stderr, ", write %.3f s\n", Since(start));
    return ok ? 0 : 1;
}
