#include "tests/game/player/ArchiveServer.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace sc::test {

using tcp = boost::asio::ip::tcp;

struct ArchiveServer::State {
    explicit State(std::function<Answer(int)> answer)
        : answer_(std::move(answer)), acceptor_(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)) {}

    void AcceptLoop() {
        while (!stop_) {
            auto socket = std::make_shared<tcp::socket>(io_);
            boost::beast::error_code ec;
            acceptor_.accept(*socket, ec);
            if (ec || stop_) return;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, socket] { Serve(*socket); });
        }
    }
    void Serve(tcp::socket& socket) {
        namespace http = boost::beast::http;
        boost::beast::error_code ec;
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::read(socket, buffer, request, ec);
        if (ec) return;
        const Answer answer = answer_(++requests_);
        if (answer.kind == Answer::Kind::Hold) {
            while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } else if (answer.kind == Answer::Kind::Reply) {
            http::response<http::string_body> response{static_cast<http::status>(answer.status), 11};
            response.body() = answer.body;
            response.prepare_payload();
            http::write(socket, response, ec);
        }
        socket.shutdown(tcp::socket::shutdown_both, ec);
    }

    std::function<Answer(int)> answer_;
    std::atomic<int> requests_{0};
    boost::asio::io_context io_;
    tcp::acceptor acceptor_;
    std::atomic<bool> stop_{false};
    std::thread acceptThread_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

ArchiveServer::ArchiveServer(std::function<Answer(int request)> answer)
    : state_(std::make_unique<State>(std::move(answer))) {
    state_->acceptThread_ = std::thread([state = state_.get()] { state->AcceptLoop(); });
}

ArchiveServer::~ArchiveServer() {
    State& s = *state_;
    s.stop_ = true;
    boost::beast::error_code ignored;
    tcp::socket poke(s.io_);
    poke.connect(s.acceptor_.local_endpoint(), ignored);
    s.acceptThread_.join();
    std::lock_guard lock(s.mutex_);
    for (auto& thread : s.connections_) thread.join();
}

std::string ArchiveServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(state_->acceptor_.local_endpoint().port()) + "/data.zip";
}

int ArchiveServer::requests() const { return state_->requests_; }

}  // namespace sc::test
