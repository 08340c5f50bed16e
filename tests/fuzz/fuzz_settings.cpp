// The settings store loaded from any bytes: a value written to a new section reads back after
// the file is saved and loaded again, and the lines it held before are all still there.
#include "FuzzCheck.h"
#include "ZemFiles.h"
#include "ZemString.h"

#include <fstream>
#include <unistd.h>

using namespace zem;

namespace {

const std::string& ScratchFile() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string name = std::string(tmp && *tmp ? tmp : "/tmp") + "/zemfuzz.XXXXXX";
        const int fd = mkstemp(name.data());
        if (fd >= 0) close(fd);
        std::atexit([] { unlink(ScratchFile().c_str()); });
        return name;
    }();
    return path;
}

std::string Letters(std::string_view bytes, std::size_t max) {
    std::string r;
    for (char c : bytes.substr(0, max)) r += static_cast<char>('A' + static_cast<unsigned char>(c) % 26);
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Input in(data, size);
    const std::string section = "FUZZ" + Letters(in.Part(), 8), key = "K" + Letters(in.Part(), 8);
    const std::string value(in.Part().substr(0, 40));
    const std::string_view file = in.Rest();
    // The section must be new, and the value a single line, for the read-back to be defined.
    if (UpperStr(file).find(section) != std::string::npos ||
        value.find_first_of(std::string_view("\r\n\x1A", 3)) != std::string::npos)
        return 0;
    const std::string& path = ScratchFile();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << file;

    TIniFile ini;
    ini.Init(path);
    std::vector<std::string> before;
    for (const TListaRivi* row = ini.Lines.First; row; row = row->NextRow) before.push_back(row->Text);
    std::string found;
    FUZZ_CHECK(!ini.ReadString(section, key, "none", found) && found == "none");
    ini.WriteString(section, key, value);
    FUZZ_CHECK(ini.Done());

    ini.Init(path);
    FUZZ_CHECK(ini.ReadString(section, key, "none", found) && found == value);
    std::vector<std::string> after;
    for (const TListaRivi* row = ini.Lines.First; row; row = row->NextRow) after.push_back(row->Text);
    FUZZ_CHECK(after.size() >= before.size() && after.size() <= before.size() + 3);
    FUZZ_CHECK(std::equal(before.begin(), before.end(), after.begin()));
    ini.Done();
    return 0;
}
