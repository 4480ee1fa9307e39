/*
 * Serves files over loopback HTTP from one background thread, which accepts, answers and drops one
 * connection at a time. The constructor binds the port before it starts the thread; the destructor
 * sets the stop flag, wakes the blocked accept with a connection of its own and joins. The serving
 * thread and the callers share the atomic flag and the target list, which the mutex guards.
 */
#include "game/server/TestDataServer.h"

#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

struct TestDataServer::Impl {
    explicit Impl(std::filesystem::path r)
        : root(std::move(r)), acceptor(io, {boost::asio::ip::make_address("127.0.0.1"), 0}) {}

    void Serve() {
        namespace http = boost::beast::http;
        while (!stop) {
            boost::beast::error_code ec;
            boost::asio::ip::tcp::socket socket(io);
            acceptor.accept(socket, ec);
            // The flag is read again after accept returns, because the connection may be the
            // destructor's, on which no request comes.
            if (ec || stop) return;
            boost::beast::flat_buffer buffer;
            http::request<http::string_body> request;
            http::read(socket, buffer, request, ec);
            if (ec) continue;
            std::string target(request.target());
            {
                std::lock_guard lock(mutex);
                targets.push_back(target);
            }
            // Dropping the leading slash keeps the path relative; an absolute right-hand side
            // would replace root.
            std::ifstream file(root / target.substr(1), std::ios::binary);
            http::response<http::string_body> response{file ? http::status::ok : http::status::not_found, 11};
            if (file) response.body().assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            response.prepare_payload();
            http::write(socket, response, ec);
        }
    }

    std::filesystem::path root;
    boost::asio::io_context io;
    // Declared after io, since it is constructed from it.
    boost::asio::ip::tcp::acceptor acceptor;
    std::atomic<bool> stop{false};
    mutable std::mutex mutex;
    std::vector<std::string> targets;
    std::thread thread;
};

TestDataServer::TestDataServer(std::filesystem::path root) : impl_(std::make_unique<Impl>(std::move(root))) {
    impl_->thread = std::thread([impl = impl_.get()] { impl->Serve(); });
}

TestDataServer::~TestDataServer() {
    impl_->stop = true;
    boost::beast::error_code ignored;
    boost::asio::ip::tcp::socket poke(impl_->io);
    // Port 0 let the system choose, so the real port is read back from the acceptor.
    poke.connect(impl_->acceptor.local_endpoint(), ignored);
    impl_->thread.join();
}

std::string TestDataServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(impl_->acceptor.local_endpoint().port());
}

std::vector<std::string> TestDataServer::Targets() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->targets;
}
