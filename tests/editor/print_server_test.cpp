// The window shows at once while the print server accepts a connection and never answers: the
// printers are read in the background. The editor program itself runs against a stand-in server.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Whether a file ending in `end` is in the folder.
bool HasFileEnding(const std::string& folder, const std::string& end) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().string().ends_with(end)) return true;
    return false;
}

TEST(PrintServer, TheWindowShowsAtOnceWhileTheServerDoesNotAnswer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    // The stand-in server: connections wait in its queue, and nothing is ever read or answered.
    const int server = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(server, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = folder + "/cups.sock";
    ASSERT_LT(path.size(), sizeof address.sun_path);
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(server, 16), 0);

    const auto started = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("CUPS_SERVER", path.c_str(), 1);
        setenv("TMP", folder.c_str(), 1);
        setenv("HOME", folder.c_str(), 1);
        setenv("XDG_STATE_HOME", (folder + "/state").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(ZEM_EDITOR_PROGRAM, ZEM_EDITOR_PROGRAM, static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    // The editor listens for later starts as soon as its window is shown.
    bool shown = false;
    while (!shown && std::chrono::steady_clock::now() - started < std::chrono::seconds(2)) {
        shown = HasFileEnding(folder, ".socket");
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // It did ask the stand-in server, which has not answered.
    pollfd asked{server, POLLIN, 0};
    const bool contacted = poll(&asked, 1, 10000) == 1;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    close(server);
    EXPECT_TRUE(shown) << "no window within 2 s (" << seconds << " s)";
    EXPECT_TRUE(contacted) << "the editor never asked the print server";
}

}  // namespace
