#pragma once
// A peer on 127.0.0.1 that answers every connection with the same raw bytes, for answers a well-behaved
// server would never give: huge announced lengths, interim answers, bodies that never end. The bytes go
// out in pieces of `piece` bytes with `pause` between them; after the script the connection is held
// open (`hold`) or closed.

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace test_http {

struct Script {
    Script(std::string bytes, std::size_t piece = 0, std::chrono::milliseconds pause = {}, bool hold = false,
           std::string endless = {})
        : bytes(std::move(bytes)), piece(piece), pause(pause), hold(hold), endless(std::move(endless)) {}

    std::string bytes;
    std::size_t piece = 0;  // 0: all at once
    std::chrono::milliseconds pause{0};
    bool hold = false;
    // After the script, repeat `endless` until the client goes away (a body that never ends).
    std::string endless;
};

class ScriptedHttpServer {
public:
    explicit ScriptedHttpServer(Script script)
        : script_(std::move(script)), acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        acceptThread_ = std::thread([this] { AcceptLoop(); });
    }
    ~ScriptedHttpServer() {
        stop_ = true;
        boost::beast::error_code ignored;
        boost::asio::ip::tcp::socket poke(io_);
        poke.connect(acceptor_.local_endpoint(), ignored);
        acceptThread_.join();
        std::lock_guard lock(mutex_);
        for (auto& thread : connections_) thread.join();
    }

    std::string Url(const std::string& target = "/x") const {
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
        namespace http = boost::beast::http;
        boost::beast::error_code ec;
        boost::beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::read(socket, buffer, request, ec);
        if (ec) return;
        const std::size_t piece = script_.piece ? script_.piece : script_.bytes.size();
        for (std::size_t at = 0; at < script_.bytes.size() && !ec && !stop_; at += piece) {
            boost::asio::write(socket, boost::asio::buffer(script_.bytes.data() + at, std::min(piece, script_.bytes.size() - at)), ec);
            if (script_.pause.count() > 0) std::this_thread::sleep_for(script_.pause);
        }
        while (!script_.endless.empty() && !ec && !stop_) {
            boost::asio::write(socket, boost::asio::buffer(script_.endless), ec);
            if (script_.pause.count() > 0) std::this_thread::sleep_for(script_.pause);
        }
        while (script_.hold && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        socket.shutdown(boost::asio::ip::tcp::socket::shutdown_both, ec);
    }

    Script script_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::atomic<bool> stop_{false};
    std::thread acceptThread_;
    std::mutex mutex_;
    std::vector<std::thread> connections_;
};

}  // namespace test_http
