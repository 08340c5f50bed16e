#pragma once
// What a shell command writes to its standard output (tests read PDFs back with poppler).
#include <cstdio>
#include <string>

namespace zem::testing {

inline std::string CommandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
        pclose(p);
    }
    return out;
}

}  // namespace zem::testing
