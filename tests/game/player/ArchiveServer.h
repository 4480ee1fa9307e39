#pragma once
// A local HTTP server for the update-data tests: each request (counted from 1) is closed, held until
// the server stops, or answered with a status and a body. Its HTTP code is compiled once, in
// ArchiveServer.cpp.

#include <functional>
#include <memory>
#include <string>

namespace sc::test {

// What the archive server does with its n-th request (from 1).
struct Answer {
    enum class Kind { Close, Hold, Reply } kind = Kind::Reply;
    int status = 200;
    std::string body;
};

class ArchiveServer {
public:
    explicit ArchiveServer(std::function<Answer(int request)> answer);
    ~ArchiveServer();
    ArchiveServer(const ArchiveServer&) = delete;
    ArchiveServer& operator=(const ArchiveServer&) = delete;

    std::string Url() const;
    int requests() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sc::test
