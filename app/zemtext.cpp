// zemtext: the editor's text tools for scripts. One job per run over files or standard input,
// to standard output or, written safely like the editor's saves, to a file. No window toolkit.
#include "SafeFile.h"
#include "ZemFiles.h"
#include "ZemHyphen.h"
#include "ZemVoikko.h"
#include "zemtext_jobs.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace zem;
using namespace zem::zemtext;

namespace {

constexpr const char* kVersion = "zemtext 1.15.54\n";
constexpr int kExitRead = 1, kExitUsage = 2, kExitWrite = 3, kExitNoVoikko = 4;

std::string Usage() {
    return "Käyttö: zemtext TYÖ [VALITSIMET] [TIEDOSTO...]\n"
           "Lukee tiedostot (tai vakiosyötteen), tekee työn ja kirjoittaa tuloksen vakiotulosteeseen\n"
           "tai tiedostoon. Rivit päättyvät CR LF -pariin kuten editorin tallentamissa tiedostoissa.\n\n"
           "Työt:\n" + JobList() +
           "\nValitsimet:\n"
           "  -o TIEDOSTO       tulos tiedostoon (turvallinen tallennus); - on vakiotuloste\n"
           "  --width N         rivityksen leveys (oletus 78)\n"
           "  --find TEKSTI     haettava teksti\n"
           "  --replace TEKSTI  korvaava teksti\n"
           "  --ignore-case     a-z kirjainkoosta välittämättä\n"
           "  --finnish         lajittelu suomalaisessa aakkosjärjestyksessä (Å Ä Ö Z:n jälkeen);\n"
           "                    korvauksessa --ignore-case koskee myös ääkkösiä (äiti löytää Äiti)\n"
           "  --hyphenate       rivitys tavuttaa sanat, jotka eivät mahdu riville\n"
           "  --utf8            teksti UTF-8-muodossa: merkit, joita Windows-1252 ei tunne,\n"
           "                    säilyvät ennallaan, ja tilastossa kukin on yksi merkki;\n"
           "                    --find ja --replace luetaan samoin; tulostus antaa niistä\n"
           "                    kunkin ?-merkkinä; ei muunnostöille (from-*, to-*)\n"
           "  --top N --rows N --margin N --right N --columns N\n"
           "                    tulostuksen rajat (rivit sivun alussa, rivejä sivulla,\n"
           "                    vasen marginaali, oikea raja, palstat); --rows myös tilastolle\n"
           "  --help, --version\n\n"
           "Paluuarvo: 0 kunnossa, 1 lukuvirhe, 2 virheellinen komento, 3 kirjoitusvirhe,\n"
           "4 oikoluku tai tavutus ei käytettävissä (libvoikko tai suomen sanasto puuttuu).\n";
}

void Say(const std::string& message) {
    const std::string line = "zemtext: " + message + "\n";
    if (write(STDERR_FILENO, line.data(), line.size()) < 0) {
        // Nothing more can be reported.
    }
}

int UsageError(const std::string& message) {
    Say(message + "\nKatso: zemtext --help");
    return kExitUsage;
}

struct TWriteError {
    std::string message;
};

// Standard output: every write checked, a short write retried.
void PutStdout(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw TWriteError{"vakiotulosteeseen ei voi kirjoittaa: " + FileErrorText(errno)};
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// A progress bar on standard error while big inputs are read, when it is a terminal.
class TReadProgress {
public:
    // Not when the output goes to the same terminal: the bar would mix with it.
    void Begin(long long total, bool outputToTerminal) {
        total_ = isatty(STDERR_FILENO) && !outputToTerminal && total >= kWorthShowing ? total : 0;
    }
    void Add(size_t bytes) {
        if (total_ == 0) return;
        done_ += static_cast<long long>(bytes);
        const int percent = static_cast<int>(std::min(100LL, done_ * 100 / total_));
        if (percent == shown_) return;  // redrawn only when the figure changes
        shown_ = percent;
        const int filled = percent / 5;
        const std::string bar = "\rzemtext: [" + std::string(static_cast<size_t>(filled), '#') +
                                std::string(static_cast<size_t>(20 - filled), ' ') + "] " +
                                std::to_string(percent) + " %";
        Show(bar);
    }
    void End() {
        if (total_ != 0 && shown_ >= 0) Show("\r\033[K");
        total_ = 0;
    }

private:
    static constexpr long long kWorthShowing = 16 << 20;
    static void Show(const std::string& text) {
        if (write(STDERR_FILENO, text.data(), text.size()) < 0) {
            // A progress bar that cannot be shown is no error.
        }
    }
    long long total_ = 0, done_ = 0;
    int shown_ = -1;
};
TReadProgress progress;

// One opened input, read in big pieces into a reused buffer.
class TInputFile {
public:
    TInputFile(int fd, std::string name) : fd_(fd), name_(std::move(name)), buffer_(1 << 18, '\0') {}
    TInputFile(TInputFile&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)), buffer_(std::move(other.buffer_)) {}
    ~TInputFile() {
        if (fd_ > STDERR_FILENO) close(fd_);
    }
    // Reads the rest now, so that the input is no longer read while the output is written: for
    // an output that is this very file, which would otherwise read its own writing back.
    void ReadAll() {
        std::string all;
        for (std::string_view piece = Next(); !piece.empty(); piece = Next()) all.append(piece);
        buffer_ = std::move(all);
        held_ = buffer_;
        holding_ = true;
    }
    // The same file as `output` (device and inode), when both are regular files.
    bool IsSameFileAs(const struct stat& output) const {
        struct stat st {};
        return S_ISREG(output.st_mode) && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode) &&
               st.st_dev == output.st_dev && st.st_ino == output.st_ino;
    }
    std::string_view Next() {
        if (holding_) return std::exchange(held_, {});
        for (;;) {
            const ssize_t n = read(fd_, buffer_.data(), buffer_.size());
            if (n >= 0) {
                progress.Add(static_cast<size_t>(n));
                return std::string_view(buffer_.data(), static_cast<size_t>(n));
            }
            if (errno != EINTR) throw TReadError("tiedostoa ei voi lukea: " + name_ + ": " + FileErrorText(errno));
        }
    }

private:
    int fd_;
    std::string name_;
    std::string buffer_;
    bool holding_ = false;  // the whole input is in buffer_, handed on once through held_
    std::string_view held_;
};

bool ReadNumber(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    TTextJob job;
    bool haveJob = false, haveFind = false, hyphenate = false;
    size_t jobAt = 0;
    std::string output;
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help") {
            PutStdout(Usage());
            return 0;
        }
        if (arg == "--version") {
            PutStdout(kVersion);
            return 0;
        }
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) return false;
            into = args[++i];
            return true;
        };
        auto number = [&](int& into) {
            std::string text;
            if (!value(text)) return false;
            if (!ReadNumber(text, into)) throw std::invalid_argument("virheellinen luku: " + arg + " " + text);
            return true;
        };
        int* limit = arg == "--width" ? &job.width : arg == "--top" ? &job.limits.Yla
                   : arg == "--rows" ? &job.limits.Ala : arg == "--margin" ? &job.limits.Vasen
                   : arg == "--right" ? &job.limits.Oikea : arg == "--columns" ? &job.limits.Palstat : nullptr;
        try {
            bool ok = true;
            if (limit) {
                ok = number(*limit);
            } else if (arg == "-o") {
                ok = value(output) && !output.empty();
                if (output == "-") output.clear();  // standard output
            } else if (arg == "--find") {
                ok = value(job.find);
                haveFind = true;
            } else if (arg == "--replace") {
                ok = value(job.replacement);
            } else if (arg == "--ignore-case") {
                job.matchCase = false;
            } else if (arg == "--finnish") {
                job.finnish = true;
            } else if (arg == "--hyphenate") {
                hyphenate = true;
            } else if (arg == "--utf8") {
                job.utf8 = true;
            } else if (arg == "--") {
                names.insert(names.end(), args.begin() + static_cast<long>(i) + 1, args.end());
                break;
            } else if (arg.size() > 1 && arg[0] == '-') {
                return UsageError("tuntematon valitsin: " + arg);
            } else if (!haveJob) {
                if (!JobOfName(arg, job.kind)) return UsageError("tuntematon työ: " + arg);
                haveJob = true;
                jobAt = i;
            } else {
                names.push_back(arg);
            }
            if (!ok) return UsageError("valitsin " + arg + " tarvitsee arvon");
        } catch (const std::invalid_argument& e) {
            return UsageError(e.what());
        }
    }
    if (!haveJob) return UsageError("työ puuttuu");
    if (job.finnish && job.kind != TJobKind::Sort && !(job.kind == TJobKind::Replace && !job.matchCase))
        return UsageError("valitsin --finnish käy vain lajitteluun (sort) ja korvaukseen valitsimen --ignore-case kanssa");
    if (hyphenate && job.kind != TJobKind::Wrap) return UsageError("valitsin --hyphenate käy vain rivitykseen (wrap)");
    if (hyphenate || job.kind == TJobKind::Hyphenate) {
        if (!FinnishHyphenator().Available()) {
            Say(FinnishHyphenator().Problem());
            return kExitNoVoikko;
        }
        job.hyphens = &FinnishHyphenator();
    }
    if (job.kind == TJobKind::Replace && (!haveFind || job.find.empty()))
        return UsageError("korvaus tarvitsee haettavan tekstin: --find TEKSTI");
    // A conversion names its forms itself; UTF-8 text is read and written by from-utf8 and to-utf8.
    if (job.utf8 && IsConversion(job.kind))
        return UsageError("valitsin --utf8 ei käy merkkimuodon muunnokseen: " + args[jobAt]);

    if (job.kind == TJobKind::Spell && !TSpeller::Shared().Ready()) {
        Say(TSpeller::Shared().Problem());
        return kExitNoVoikko;
    }

    // Every input is opened before anything is written, so a missing file leaves the output alone.
    std::vector<TInputFile> files;
    if (names.empty()) names.push_back("-");
    for (const std::string& name : names) {
        if (name == "-") {
            files.emplace_back(STDIN_FILENO, "vakiosyöte");
            continue;
        }
        const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Say("tiedostoa ei voi avata: " + name + ": " + FileErrorText(errno));
            return kExitRead;
        }
        files.emplace_back(fd, name);
    }
    long long total = 0;
    for (const std::string& name : names) total += name == "-" ? 0 : FileSizeOf(name);
    progress.Begin(total, output.empty() && isatty(STDOUT_FILENO));
    std::vector<TInputPiece> inputs;
    for (TInputFile& file : files) inputs.emplace_back([&file] { return file.Next(); });

    struct TEndProgress {
        ~TEndProgress() { progress.End(); }
    } endProgress;
    long long replaced = 0;
    try {
        // An output that is one of the inputs (the same name, a symbolic or a hard link, or
        // standard output redirected to it) is written only after that input was read whole: a
        // file with several names is written in place, and reading on would take in the output.
        struct stat out {};
        if (output.empty() ? fstat(STDOUT_FILENO, &out) == 0 : stat(output.c_str(), &out) == 0)
            for (TInputFile& file : files)
                if (file.IsSameFileAs(out)) file.ReadAll();
        if (output.empty()) {
            replaced = RunTextJob(job, inputs, &PutStdout);
        } else {
            std::string error;
            const bool special = IsSpecialFile(output);
            if (special) error = output + ": ei tavallinen tiedosto";
            if (special ||
                !SafeWriteWith(output, [&](const SafeWriteSink& put) { replaced = RunTextJob(job, inputs, put); }, error)) {
                Say("tiedostoon ei voi kirjoittaa: " + error);
                return kExitWrite;
            }
        }
    } catch (const TReadError& e) {
        Say(e.what());
        return kExitRead;
    } catch (const TWriteError& e) {
        Say(e.message);
        return kExitWrite;
    }
    progress.End();  // the bar goes before the word below
    if (replaced > 0) Say(std::to_string(replaced) + " merkkiä, joita tuloste ei tunne, tulostui ?-merkkinä");
    return 0;
}
