#pragma once
// A tiny HTTP server on 127.0.0.1 for tests: answers GET <target> with the file <root>/<target>, 404
// when there is none, and records every target in arrival order.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

class TestDataServer {
public:
    explicit TestDataServer(std::filesystem::path root)
        : root_(std::move(root)), acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~TestDataServer() {
        stop_ = true;
        boost::beast::error_code ignored;
        boost::asio::ip::tcp::socket poke(io_);
        poke.connect(acceptor_.local_endpoint(), ignored);
        thread_.join();
    }

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }

    std::vector<std::string> Targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }

private:
    void Serve() {
        namespace http = boost::beast::http;
        while (!stop_) {
            boost::beast::error_code ec;
            boost::asio::ip::tcp::socket socket(io_);
            acceptor_.accept(socket, ec);
            if (ec || stop_) return;
            boost::beast::flat_buffer buffer;
            http::request<http::string_body> request;
            http::read(socket, buffer, request, ec);
            if (ec) continue;
            std::string target(request.target());
            {
                std::lock_guard lock(mutex_);
                targets_.push_back(target);
            }
            std::ifstream file(root_ / target.substr(1), std::ios::binary);
            http::response<http::string_body> response{file ? http::status::ok : http::status::not_found, 11};
            if (file) response.body().assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            response.prepare_payload();
            http::write(socket, response, ec);
        }
    }

    std::filesystem::path root_;
    boost::asio::io_context io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> targets_;
    std::thread thread_;
};
