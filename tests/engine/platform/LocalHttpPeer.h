#pragma once
// The listening half of the tests' local HTTP servers: accepts on 127.0.0.1 (a free port), reads each
// connection's request on a thread of its own and hands it with the connection to `answer`, which
// writes what the test wants; closing wakes the accept, waits for the connections and shuts each down.

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace test_http {

class LocalHttpPeer {
public:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    // Writes the reply to the request read from the connection; `stopping` turns true when the peer
    // closes, for answers that hold the connection open until then.
    using Answer = std::function<void(boost::asio::ip::tcp::socket& socket, const Request& request,
                                      const std::atomic<bool>& stopping)>;

    explicit LocalHttpPeer(Answer answer)
        : answer_(std::move(answer)), acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        acceptThread_ = std::thread([this] { AcceptLoop(); });
    }
    ~LocalHttpPeer() {
        stop_ = true;
        boost::beast::error_code ignored;
        boost::asio::ip::tcp::socket poke(io_);
        poke.connect(acceptor_.local_endpoint(), ignored);
        acceptThread_.join();
        std::lock_guard lock(mutex_);
        for (auto& thread : connections_) thread.join();
    }
    LocalHttpPeer(const LocalHttpPeer&) = delete;
    LocalHttpPeer& operator=(const LocalHttpPeer&) = delete;

    std::string Url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + target;
    }

private:
    void AcceptLoop() {
        while (!stop_) {
            auto socket = std::make_shared<boost::asio::ip::tcp::socket>(io_);
            boost::beast::error_code ec;
            acceptor_.accept(*socket, ec);
            if (ec || stop_) return;
            std::lock_guard lock(mutex_);
            connections_.emplace_back([this, socket] { Serve(*socket); });
        }
    }

    void Serve(boost::asio::ip::tcp::socket& socket) {
        boost::beast::error_code ec;
        boost::beast::flat_buffer buffer;
        Request request;
        boost::beast::http::read(socket, buffer, request, ec);
        if (ec) return;
        answer_(socket, request, stop_);
        socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
    }

    Answer answer_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::atomic<bool> stop_{false};
    std::thread acceptThread_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

}  // namespace test_http
