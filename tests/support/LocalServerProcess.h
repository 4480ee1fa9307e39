#pragma once
// The local game server as its own process, on a free port with a database of its own, for tests that
// run the client (in process or as its executable) against a real server and stop or kill it midway.

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace sc::test {

class LocalServerProcess {
public:
    // Starts the server with its data in `dataDir` (kept between starts: a restart keeps the accounts);
    // `port` 0 takes a free one. Running() is false when it did not come up within ten seconds.
    explicit LocalServerProcess(std::filesystem::path dataDir, int port = 0, std::vector<std::string> extra = {})
        : dataDir_(std::move(dataDir)), extra_(std::move(extra)) {
        Start(port);
    }
    ~LocalServerProcess() { Stop(SIGTERM); }
    LocalServerProcess(const LocalServerProcess&) = delete;
    LocalServerProcess& operator=(const LocalServerProcess&) = delete;

    void Start(int port) {
        std::filesystem::create_directories(dataDir_);
        const std::filesystem::path out = dataDir_ / "listening";
        std::filesystem::remove(out);
        pid_ = ::fork();
        if (pid_ == 0) {
            const std::string portText = std::to_string(port);
            if (!std::freopen(out.c_str(), "w", stdout)) _exit(127);
            if (!std::freopen((dataDir_ / "server.log").c_str(), "a", stderr)) _exit(127);
            std::vector<std::string> words = {SC_LOCAL_SERVER_EXE, "--port", portText, "--tls-port", "-1", "--data",
                                              dataDir_.string()};
            words.insert(words.end(), extra_.begin(), extra_.end());
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            ::execv(SC_LOCAL_SERVER_EXE, argv.data());
            _exit(127);
        }
        for (int i = 0; i < 200 && port_ == 0; ++i) {
            std::ifstream in(out);
            std::string word;
            int served = 0;
            if (in >> word && word == "listening" && in >> word && word == "on" && in >> served) port_ = served;
            if (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // SIGKILL: the server ends mid-call, as a crash would.
    void Kill() { Stop(SIGKILL); }
    void Stop(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        port_ = 0;
    }
    // Starts again on the same port and data.
    void Restart(int port) { Start(port); }

    bool Running() const { return pid_ > 0 && port_ > 0; }
    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    const std::filesystem::path& DataDir() const { return dataDir_; }
    std::string Log() const {
        std::ifstream in(dataDir_ / "server.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path dataDir_;
    std::vector<std::string> extra_;
    pid_t pid_ = -1;
    int port_ = 0;
};

}  // namespace sc::test
