// The UTF-8 reader and writer with their foreign marks as a whole process, next to iconv (see
// utf8.sh): maps a file, converts it line by line and writes the result to standard output. The
// marks of the Windows-1252 text live in a file of their own (eight-byte offsets into the text,
// ascending), as the editor keeps them beside its text.
// Usage: bench_utf8 read <UTF-8 file> [marks file to write]
//        bench_utf8 write <Windows-1252 file> [marks file to read]
//        bench_utf8 mark <UTF-8 file>   (every twentieth character becomes a foreign one)
#include "ByteScan.h"
#include "ZemForeign.h"
#include "ZemTxtCnv.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kBlock = 1 << 20;

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put <= 0) return false;
        bytes.remove_prefix(std::size_t(put));
    }
    return true;
}

// Output gathered in blocks.
class Out {
public:
    explicit Out(int fd) : fd_(fd) { bytes_.reserve(2 * kBlock); }
    ~Out() { Flush(); }
    void Add(std::string_view line, bool lf) {
        bytes_.append(line);
        if (lf) bytes_.push_back('\n');
        if (bytes_.size() >= kBlock) Flush();
    }
    void Flush() {
        if (!WriteAll(fd_, bytes_)) std::perror("write");
        bytes_.clear();
    }

private:
    int fd_;
    std::string bytes_;
};

// A file mapped whole, as iconv reads its input.
class Mapped {
public:
    explicit Mapped(const char* path) {
        const int fd = path ? ::open(path, O_RDONLY) : -1;
        if (fd < 0) return;
        struct stat st {};
        ok_ = ::fstat(fd, &st) == 0;
        size_ = ok_ ? std::size_t(st.st_size) : 0;
        void* at = size_ ? ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
        ::close(fd);
        if (at == MAP_FAILED) {
            ok_ = false;
            size_ = 0;
        } else if (at) {
            ::madvise(at, size_, MADV_SEQUENTIAL);
            data_ = static_cast<const char*>(at);
        }
    }
    ~Mapped() {
        if (data_) ::munmap(const_cast<char*>(data_), size_);
    }
    bool Ok() const { return ok_; }
    std::string_view Bytes() const { return {data_, size_}; }

private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    bool ok_ = false;
};

// Calls take(line, lf) for every line, `lf` telling whether a line feed ends it (the last line may
// lack one); the line keeps its CR, as iconv does. The line feeds are found sixteen bytes at a time.
template <class Take>
void ForEachLine(std::string_view text, Take take) {
    std::size_t start = 0;
    zem::ForEachByteAt(text, '\n', [&](std::size_t lf) {
        take(text.substr(start, lf - start), true);
        start = lf + 1;
    });
    if (start < text.size()) take(text.substr(start), false);
}

// Without a marks file the marks are still made, line by line, as a reader that streams keeps them.
int Read(const char* path, const char* marksPath) {
    const Mapped in(path);
    if (!in.Ok()) return 1;
    Out out(1);
    const int marksFd = marksPath ? ::open(marksPath, O_WRONLY | O_CREAT | O_TRUNC, 0644) : -1;
    zem::TForeign marks;
    std::string line;
    std::size_t at = 0;
    const auto flushMarks = [&] {
        static_assert(sizeof(std::size_t) == sizeof(std::uint64_t));
        if (marksFd >= 0) WriteAll(marksFd, std::string_view(reinterpret_cast<const char*>(marks.data()), marks.size() * 8));
        marks.clear();
    };
    ForEachLine(in.Bytes(), [&](std::string_view bytes, bool lf) {
        zem::Utf8Decode(zem::AnsiLetters, bytes, line, &marks, at);
        out.Add(line, lf);
        at += line.size() + lf;
        if (marksFd < 0 || marks.size() >= (1 << 16)) flushMarks();
    });
    flushMarks();
    return marksFd >= 0 && ::close(marksFd) != 0 ? 1 : 0;
}

int Write(const char* path, const char* marksPath) {
    const Mapped in(path), marksIn(marksPath);
    if (!in.Ok() || (marksPath && !marksIn.Ok())) return 1;
    const zem::TForeignView marks(reinterpret_cast<const std::size_t*>(marksIn.Bytes().data()),
                                  marksIn.Bytes().size() / 8);
    Out out(1);
    zem::TForeign lineMarks;
    std::string line;
    std::size_t at = 0, next = 0;
    ForEachLine(in.Bytes(), [&](std::string_view bytes, bool lf) {
        lineMarks.clear();
        for (; next < marks.size() && marks[next] < at + bytes.size(); ++next) lineMarks.push_back(marks[next] - at);
        zem::Utf8Encode(zem::AnsiLetters, bytes, line, lineMarks);
        out.Add(line, lf);
        at += bytes.size() + lf;
    });
    return 0;
}

// Every twentieth character of a UTF-8 text (not a line break) becomes one of a few characters
// Windows-1252 lacks, of two, three and four bytes.
int Mark(const char* path) {
    const Mapped in(path);
    if (!in.Ok()) return 1;
    Out out(1);
    const char32_t foreign[] = {0x0142, 0x2192, 0x03B1, 0x1F600, 0x0151, 0x2264};
    std::size_t count = 0, next = 0;
    std::string line;
    ForEachLine(in.Bytes(), [&](std::string_view bytes, bool lf) {
        line.clear();
        for (std::size_t i = 0; i < bytes.size();) {
            const auto lead = static_cast<unsigned char>(bytes[i]);
            const std::size_t length = lead < 0xC0 ? 1 : zem::ForeignLength(lead);
            if (++count % 20 == 0 && bytes[i] != '\r')
                zem::AppendUtf8(line, foreign[next++ % std::size(foreign)]);
            else
                line.append(bytes.substr(i, length));
            i += length;
        }
        out.Add(line, lf);
    });
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[1] : "";
    const char* marks = argc >= 4 ? argv[3] : nullptr;
    if (mode == "read") return Read(argv[2], marks);
    if (mode == "write") return Write(argv[2], marks);
    if (mode == "mark" && argc == 3) return Mark(argv[2]);
    std::fprintf(stderr, "usage: %s read|write <file> [marks file] | mark <file>\n", argv[0]);
    return 2;
}
