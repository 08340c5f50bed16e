// Writes a deterministic Finnish-like Windows-1252 text of the given size: CR LF lines of
// 40-90 bytes, paragraphs separated by blank lines, words with ä ö å é ü, some numbers and
// punctuation. Usage: bench_gen_text <megabytes> <output file>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <megabytes> <output file>\n", argv[0]);
        return 2;
    }
    const long long target = std::atoll(argv[1]) * 1000000LL;
    FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    // Windows-1252: ä E4, ö F6, å E5, é E9, ü FC, Ä C4, Ö D6
    const std::vector<std::string> words = {
        "ja", "on", "ei", "se", "kun", "mutta", "t\xE4m\xE4", "p\xE4iv\xE4", "ty\xF6", "y\xF6",
        "s\xE4\xE4", "kes\xE4", "talvi", "kaupunki", "\xE4iti", "\xD6ljy", "\xC4\xE4ni", "koulu",
        "kirjasto", "py\xF6r\xE4", "m\xE4ki", "caf\xE9", "M\xFCnchen", "\xE5land", "vesi",
        "j\xE4rvi", "mets\xE4", "h\xE4nen", "heid\xE4n", "ett\xE4", "my\xF6s", "viel\xE4",
        "ehk\xE4", "kyll\xE4", "t\xE4n\xE4\xE4n", "huomenna", "2025", "3,14", "12.5.2024",
        "yst\xE4v\xE4", "s\xE4hk\xF6posti", "tietokone", "ohjelma", "editori"};
    unsigned long long seed = 88172645463325252ULL;
    auto next = [&seed] { seed ^= seed << 13; seed ^= seed >> 7; seed ^= seed << 17; return seed; };
    std::string line;
    long long written = 0;
    int lineInPara = 0, paraLen = 3 + int(next() % 6);
    while (written < target) {
        line.clear();
        const std::size_t width = 40 + next() % 51;
        bool start = true;
        while (line.size() < width) {
            if (!line.empty()) line += ' ';
            std::string w = words[next() % words.size()];
            if (start && w[0] >= 'a' && w[0] <= 'z') w[0] = char(w[0] - 32);
            start = false;
            line += w;
            const unsigned r = next() % 12;
            if (r == 0) { line += '.'; start = true; }
            else if (r == 1) line += ',';
        }
        line += "\r\n";
        if (++lineInPara == paraLen) {
            line += "\r\n";
            lineInPara = 0;
            paraLen = 3 + int(next() % 6);
        }
        std::fwrite(line.data(), 1, line.size(), out);
        written += (long long)line.size();
    }
    return std::fclose(out) == 0 ? 0 : 1;
}
