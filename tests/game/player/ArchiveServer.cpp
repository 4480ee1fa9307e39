/*
 * Runs a local HTTP peer whose behaviour for each request is decided by a callback. The peer hands
 * an accepted socket to Reply, which numbers the request, asks the callback, and then writes a
 * response, waits for the stop flag, or returns without writing. The public class only forwards
 * the address and the atomic request count.
 */
#include "tests/game/player/ArchiveServer.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include <boost/beast/http.hpp>

#include "tests/engine/platform/LocalHttpPeer.h"

namespace sc::test {

using tcp = boost::asio::ip::tcp;

struct ArchiveServer::State {
    explicit State(std::function<Answer(int)> answer)
        : answer_(std::move(answer)),
          peer_([this](tcp::socket& socket, const test_http::LocalHttpPeer::Request&, const std::atomic<bool>& stopping) {
              Reply(socket, stopping);
          }) {}

    void Reply(tcp::socket& socket, const std::atomic<bool>& stopping) {
        namespace http = boost::beast::http;
        // Incrementing first makes the first request number 1, and the callback gets the value
        // from that same step.
        const Answer answer = answer_(++requests_);
        if (answer.kind == Answer::Kind::Hold) {
            while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } else if (answer.kind == Answer::Kind::Reply) {
            http::response<http::string_body> response{static_cast<http::status>(answer.status), 11};
            response.body() = answer.body;
            // Sets the content length, so the client knows where the body ends.
            response.prepare_payload();
            // A client that hung up early gives an error code here instead of an exception.
            boost::beast::error_code ec;
            http::write(socket, response, ec);
        }
    }

    std::function<Answer(int)> answer_;
    std::atomic<int> requests_{0};
    // Last, so that it closes (and its connections end) before what they read goes.
    test_http::LocalHttpPeer peer_;
};

ArchiveServer::ArchiveServer(std::function<Answer(int request)> answer)
    : state_(std::make_unique<State>(std::move(answer))) {}

// Defined here because the unique_ptr needs the complete State to delete it.
ArchiveServer::~ArchiveServer() = default;

std::string ArchiveServer::Url() const {
    return state_->peer_.Url("/data.zip");
}

int ArchiveServer::requests() const { return state_->requests_; }

}  // namespace sc::test
