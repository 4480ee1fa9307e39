#include "engine/platform/WebRequest.h"

#include <atomic>
#include <string>
#include <thread>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <gtest/gtest.h>

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

// Answers one connection on 127.0.0.1: "/missing" with 404, "/silent" never, anything else with the
// request target as the body.
class OneShotServer {
public:
    OneShotServer() : acceptor_(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        stop_ = true;
        // Wake the accept if nobody connected.
        beast::error_code ignored;
        tcp::socket poke(io_);
        poke.connect(acceptor_.local_endpoint(), ignored);
        thread_.join();
    }

    std::string Url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + target;
    }

private:
    void Serve() {
        beast::error_code ec;
        tcp::socket socket(io_);
        acceptor_.accept(socket, ec);
        if (ec || stop_) return;
        beast::flat_buffer buffer;
        http::request<http::string_body> request;
        http::read(socket, buffer, request, ec);
        if (ec) return;
        if (request.target() == "/silent") {
            // Hold the connection open without answering until the test ends.
            while (!stop_) std::this_thread::yield();
            return;
        }
        http::response<http::string_body> response{
            request.target() == "/missing" ? http::status::not_found : http::status::ok, request.version()};
        response.body() = std::string(request.target());
        response.prepare_payload();
        http::write(socket, response, ec);
    }

    boost::asio::io_context io_;
    tcp::acceptor acceptor_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(WebRequestTest, GetReturnsTheBodyOfAnOkAnswer) {
    OneShotServer server;
    auto result = engine::WebRequest::Get(server.Url("/Datas/Shop/ProductDesc.json"));
    EXPECT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.text, "/Datas/Shop/ProductDesc.json");
}

TEST(WebRequestTest, ErrorStatusIsAFailureWithTheStatus) {
    OneShotServer server;
    auto result = engine::WebRequest::Get(server.Url("/missing"));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.status, 404);
    EXPECT_EQ(result.error, "HTTP 404");
}

TEST(WebRequestTest, SilentServerEndsWithATimeOut) {
    OneShotServer server;
    auto result = engine::WebRequest::Get(server.Url("/silent"), std::chrono::milliseconds(200));
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.error, "timed out");
}

TEST(WebRequestTest, UnreachableOrUnsupportedAddressesFail) {
    std::string refused;
    {
        OneShotServer closed;
        refused = closed.Url("/x");
    }  // the port is free again: nothing listens there now
    for (const std::string& url : {refused, std::string("https://127.0.0.1/x"), std::string("127.0.0.1/x")}) {
        auto result = engine::WebRequest::Get(url, std::chrono::milliseconds(500));
        EXPECT_FALSE(result.ok()) << url;
        EXPECT_TRUE(result.text.empty()) << url;
    }
}

}  // namespace
