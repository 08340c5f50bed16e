#pragma once
// The plain-text print output: the bytes of the page layout to a device or a file. "PRN" is the
// default print queue, sent raw through `lp -o raw`; "LPT1".."LPT3" are the parallel ports
// /dev/lp0../dev/lp2; any other name is a file, created anew or emptied. Every failure throws
// std::runtime_error with a Finnish text; what was written before it stays written.
#include "ZemPrintLayout.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace zem {

class TPlainOutput : public TPrintSink {
public:
    // `fits` measures a row on the printer surface (how many leading bytes fit); empty: no cut.
    static std::unique_ptr<TPlainOutput> Open(const std::string& target,
                                              std::function<std::size_t(std::string_view)> fits = {});
    // Where a device name leads: "" for a file name.
    static std::string DevicePath(std::string_view target);
    ~TPlainOutput() override;

    void Write(std::string_view bytes) override;
    void Flush() override;
    std::size_t FittingLength(std::string_view row) override;
    void Close();  // the last bytes out, the file synced or the queue's answer awaited

    // The program that takes the "PRN" output (tests point it elsewhere); empty: "lp".
    static std::string& SpoolerProgram();

private:
    TPlainOutput() = default;
    void Send(std::string_view bytes);
    [[noreturn]] void Fail(int err);
    std::string WaitSpooler();  // "" when it accepted the job, else its message

    std::string name_;
    int fd_ = -1;
    bool regular_ = false;  // a regular file: written in big pieces, synced at the end
    std::size_t written_ = 0;
    bool socket_ = false;   // the spooler's input
    int spooler_ = -1;      // its process id
    int spoolerErr_ = -1;   // its error output (a temporary file)
    std::string buffer_;
    std::function<std::size_t(std::string_view)> fits_;
};

}  // namespace zem
