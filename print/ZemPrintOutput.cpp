/*
 * Carries the bytes of a plain-text print to a spooler process, a parallel port or a file. Open
 * picks the kind of target and its descriptor; Write collects bytes in a buffer, which Flush and
 * Close hand to Send, and Send counts in written_ what was accepted. That count later gives a
 * regular file its length. Close has to be called to finish a print: the destructor sends nothing
 * more and terminates a spooler that is still running. Errors while sending end in Fail, which
 * throws.
 */
#include "ZemPrintOutput.h"

#include "ZemString.h"
#include "Zemed_prn_texts.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zem {

namespace t = prn_texts;

namespace {

constexpr std::size_t kPiece = 1024 * 1024;  // bytes sent to a file at once

// The errors a print meets, in the user's words.
std::string ErrorText(int err) {
    switch (err) {
        case ENOSPC: return "levy on täynnä";
        case EDQUOT: return "levytila on käytetty loppuun";
        case EACCES:
        case EPERM: return "ei käyttöoikeutta";
        case ENOENT: return "kansiota ei ole";
        case EISDIR: return "nimi on kansio";
        case EROFS: return "levylle ei voi kirjoittaa";
        case EIO: return "laitteen luku- tai kirjoitusvirhe";
        case ENXIO:
        case ENODEV: return "laitetta ei ole";
        case EBUSY: return "laite on varattu";
        case EPIPE: return "vastaanottaja lopetti";
        default: return std::strerror(err);
    }
}

// Rewinds first, because the child wrote through a copy of the same descriptor and left the shared
// offset at the end. A text of line breaks alone comes back empty, which WaitSpooler takes as no
// message.
std::string ReadAll(int fd) {
    std::string text;
    char buf[4096];
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

}  // namespace

std::string& TPlainOutput::SpoolerProgram() {
    static std::string program;
    return program;
}

// The name is upper-cased before the comparison, so "lpt2" gives /dev/lp1 too. "LPT4" matches
// nothing, and Open then treats it as a file name.
std::string TPlainOutput::DevicePath(std::string_view target) {
    const std::string upper = UpperStr(target);
    if (upper == "LPT1") return "/dev/lp0";
    if (upper == "LPT2") return "/dev/lp1";
    if (upper == "LPT3") return "/dev/lp2";
    return "";
}

std::unique_ptr<TPlainOutput> TPlainOutput::Open(const std::string& target,
                                                 std::function<std::size_t(std::string_view)> fits) {
    // The constructor is private, so make_unique cannot be used. Since the object is owned from
    // here on, a throw further down runs the destructor, which closes whatever was already stored.
    std::unique_ptr<TPlainOutput> out(new TPlainOutput());
    out->name_ = target;
    out->fits_ = std::move(fits);
    if (UpperStr(target) == "PRN") {
        int pair[2];
        // A socket instead of a pipe lets Send pass MSG_NOSIGNAL, so a spooler that quits early
        // gives EPIPE and not a fatal SIGPIPE. Close-on-exec keeps our end out of the child, which
        // would otherwise never see the end of its input.
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) out->Fail(errno);
        char errName[] = "/tmp/zemprint.XXXXXX";
        out->spoolerErr_ = mkostemp(errName, O_CLOEXEC);
        // The file lives on through its descriptor and vanishes when that is closed, so no path
        // needs cleaning up.
        if (out->spoolerErr_ >= 0) unlink(errName);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        if (out->spoolerErr_ >= 0) posix_spawn_file_actions_adddup2(&actions, out->spoolerErr_, 2);
        std::string program = SpoolerProgram().empty() ? "lp" : SpoolerProgram();
        std::string o = "-o", raw = "raw";
        char* argv[] = {program.data(), o.data(), raw.data(), nullptr};
        pid_t pid = -1;
        const int err = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        // With our copy of the child's end gone, sending fails once the child has exited.
        close(pair[1]);
        out->fd_ = pair[0];
        out->socket_ = true;
        // Checked only after fd_ is stored, so that the destructor closes it; spooler_ is still -1
        // and nothing is killed.
        if (err != 0) throw std::runtime_error(t::kNoSpooler);
        out->spooler_ = pid;
        return out;
    }
    const std::string device = DevicePath(target);
    if (!device.empty()) {
        out->fd_ = open(device.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (out->fd_ < 0) {
            const int err = errno;
            if (err == ENOENT || err == ENXIO || err == ENODEV)
                throw std::runtime_error(std::string(t::kDeviceMissing) + target + " (" + device + ")");
            out->Fail(err);
        }
        return out;
    }
    // An existing file is written over and cut to the print's length at the end: truncating it
    // first would free its blocks only to allocate them again.
    out->fd_ = open(target.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (out->fd_ < 0) throw std::runtime_error(std::string(t::kCannotOpen) + target + ": " + ErrorText(errno));
    struct stat st {};
    // A name can also lead to a device or a FIFO. Those are neither cut nor synced, and get their
    // rows at each Flush.
    out->regular_ = fstat(out->fd_, &st) == 0 && S_ISREG(st.st_mode);
    return out;
}

TPlainOutput::~TPlainOutput() {
    if (spooler_ > 0) {  // abandoned: the queue must not print a half job
        kill(spooler_, SIGTERM);
        waitpid(spooler_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
    if (spoolerErr_ >= 0) close(spoolerErr_);
}

void TPlainOutput::Fail(int err) {
    // The rows written stay and an older file's bytes past them go, as far as the disk lets;
    // the error shown is the one that ended the print.
    if (regular_ && fd_ >= 0 && ftruncate(fd_, off_t(written_)) != 0) err = err ? err : errno;
    // A failed send often means only that the spooler stopped reading, so its own message goes
    // before errno. The shutdown gives it the end of input first; without that the wait could last
    // forever.
    if (spooler_ > 0) {
        if (fd_ >= 0) shutdown(fd_, SHUT_WR);
        const std::string message = WaitSpooler();
        if (!message.empty()) throw std::runtime_error(t::kSpoolerFailed + message);
    }
    throw std::runtime_error(std::string(t::kWriteFailed) + name_ + ": " + ErrorText(err));
}

void TPlainOutput::Write(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kPiece) Flush();
}

void TPlainOutput::Flush() {
    // A regular file takes its bytes in big pieces; a device or queue gets each row at once.
    if (regular_ && buffer_.size() < kPiece) return;
    Send(buffer_);
    buffer_.clear();
}

// One call may take only part of the bytes: if 4 of 10 are accepted, written_ grows by 4 and the
// loop goes on with the other 6. A result of zero counts as a full disk, which keeps the loop from
// spinning.
void TPlainOutput::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = socket_ ? send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL)
                                  : write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) Fail(n < 0 ? errno : ENOSPC);
        bytes.remove_prefix(size_t(n));
        written_ += std::size_t(n);
    }
}

std::size_t TPlainOutput::FittingLength(std::string_view row) { return fits_ ? fits_(row) : row.size(); }

std::string TPlainOutput::WaitSpooler() {
    int status = 0;
    while (waitpid(spooler_, &status, 0) < 0 && errno == EINTR) {
    }
    // The process is reaped, so its id may be reused; -1 keeps the destructor from signalling a
    // stranger.
    spooler_ = -1;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    const std::string message = spoolerErr_ >= 0 ? ReadAll(spoolerErr_) : std::string();
    if (!message.empty()) return message;
    if (WIFEXITED(status)) return t::kSpoolerExit + std::to_string(WEXITSTATUS(status));
    return t::kSpoolerKilled;
}

void TPlainOutput::Close() {
    Send(buffer_);
    buffer_.clear();
    // The data and the length are made durable; the times need no journal commit of their own.
    if (regular_ && (ftruncate(fd_, off_t(written_)) != 0 || fdatasync(fd_) != 0)) Fail(errno);
    if (socket_) {
        // The end of input tells the spooler that the job is complete; only then can its exit
        // status be awaited.
        shutdown(fd_, SHUT_WR);
        const std::string message = WaitSpooler();
        if (!message.empty()) throw std::runtime_error(t::kSpoolerFailed + message);
    }
    const int fd = fd_;
    // Cleared before the close, so that neither Fail nor the destructor uses the descriptor again,
    // whatever close returns.
    fd_ = -1;
    if (close(fd) != 0) Fail(errno);
}

}  // namespace zem
