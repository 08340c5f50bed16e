// One editor per user and display: a later start of the program hands its files to the running
// editor (this test's window) and ends; with --new-window, or when the socket is stale, it runs
// its own window. The later start is the real program.
#include "ZemApplication.h"
#include "ZemRunRecord.h"
#include "files_testing.h"

#include <csignal>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zem;

namespace {

enum class Running { ThisWindow, NoOne, StaleSocket };

struct Case {
    const char* name;
    Running running;
    bool newWindow;
    bool handedOver;  // else the start runs a window of its own
};

class Instances : public FilesFixture, public ::testing::WithParamInterface<Case> {
protected:
    void TearDown() override {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        FilesFixture::TearDown();
    }

    // Starts the program in the test's folder with these arguments.
    void StartProgram(std::vector<std::string> args) {
        const std::string folder = dir.path().toStdString();
        pid = fork();
        if (pid == 0) {
            if (chdir(folder.c_str()) != 0) _exit(126);
            std::vector<char*> argv{const_cast<char*>(ZEM_EDITOR_PROGRAM)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(ZEM_EDITOR_PROGRAM, argv.data());
            _exit(127);
        }
    }
    bool Ended(int& status) {
        if (waitpid(pid, &status, WNOHANG) != pid) return false;
        pid = -1;
        return true;
    }
    // The program's own run record: it runs a window of its own.
    bool Recorded() const {
        for (const auto& entry : std::filesystem::directory_iterator(dir.path().toStdString()))
            if (entry.path().filename().string().ends_with("-" + std::to_string(pid) + ".run")) return true;
        return false;
    }

    pid_t pid = -1;
};

TEST_P(Instances, ALaterStartHandsItsFilesToTheRunningEditor) {
    const Case& c = GetParam();
    const std::string socket = platform::InstanceSocketPath("ZemEdit32");
    ASSERT_FALSE(socket.empty());
    if (c.running == Running::ThisWindow) {
        ASSERT_TRUE(platform::ListenForLaterStarts(
            socket, form.get(), [this](std::vector<std::string> names) { form->OpenHandedFiles(std::move(names)); }));
    } else if (c.running == Running::StaleSocket) {  // left by an editor that is gone
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socket.copy(address.sun_path, sizeof address.sun_path - 1);
        ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        close(fd);
    }
    WriteBytes(Path("eka.txt"), "eka\r\n");
    WriteBytes(Path("toka.txt"), "toka\r\n");
    std::vector<std::string> args{"eka.txt", Path("toka.txt")};  // a relative name is the start's own
    if (c.newWindow) args.insert(args.begin(), "--new-window");
    StartProgram(args);
    int status = -1;
    if (c.handedOver) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return Ended(status); }, 30000));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->Kielekkeet->count() == 2; }, 30000));
        form->SelectDocument(0);
        EXPECT_EQ(form->FFileName, Path("eka.txt"));  // into the untouched first tab
        form->SelectDocument(1);
        EXPECT_EQ(form->FFileName, Path("toka.txt"));
        return;
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return Recorded() || Ended(status); }, 30000));
    EXPECT_EQ(pid > 0, true) << "the start ended, status " << status;
    QApplication::processEvents();
    EXPECT_EQ(form->Kielekkeet->count(), 1);
    EXPECT_TRUE(form->FFileName.empty());
    // Without a running editor the start became it: a start after it hands over to it.
    if (c.running != Running::ThisWindow && !c.newWindow) {
        EXPECT_EQ(platform::HandToRunningEditor(socket, {Path("toka.txt")}), platform::THandOver::Taken);
    }
}

INSTANTIATE_TEST_SUITE_P(Starts, Instances,
                         ::testing::Values(Case{"HandedOver", Running::ThisWindow, false, true},
                                           Case{"NewWindow", Running::ThisWindow, true, false},
                                           Case{"NoEditorRunning", Running::NoOne, false, false},
                                           Case{"StaleSocket", Running::StaleSocket, false, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
