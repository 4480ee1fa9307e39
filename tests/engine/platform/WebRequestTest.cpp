/*
 * Drives engine::WebRequest::Get over real loopback sockets and checks the status, text and error
 * it reports. The simple tests talk to a server that takes one connection on its own thread, so a
 * test needs a fresh server for a further request. The larger table feeds raw scripted bytes to
 * the client to pin down its handling of lengths, chunks, interim answers and slow bodies. Success
 * is expected with status 200 and the body, failure with an error, and the failures whose text is
 * checked must leave it empty.
 */
#include "engine/platform/WebRequest.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <gtest/gtest.h>

#include "tests/engine/platform/ScriptedHttpServer.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

// Answers one connection on 127.0.0.1: "/missing" with 404, "/silent" never, anything else with the
// request target as the body.
class OneShotServer {
public:
    // Port 0 lets the system pick a free port, which Url() reads back. The acceptor is already
    // bound and listening when its constructor returns, so a client may connect before the thread
    // has reached accept.
    OneShotServer() : acceptor_(io_, tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), 0)) {
        thread_ = std::thread([this] { Serve(); });
    }
    ~OneShotServer() {
        // The flag must be set before the connection below. Serve() would otherwise take that
        // connection for a real client and wait in http::read for a request, while this destructor
        // waits in join with the socket still open.
        stop_ = true;
        // Wake the accept if nobody connected.
        beast::error_code ignored;
        tcp::socket poke(io_);
        // If Serve() has already had its one client, this connection is not accepted by anyone.
        // The error is dropped because join() works in either case.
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
        // Checked after accept, since the connection may be the one the destructor makes just to
        // end the wait.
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
        // Sets Content-Length from the body, so it must come after the body is assigned; the
        // client learns from it where the answer ends.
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
    // No status line ever arrived, so the status stays 0, in contrast to the 404 case, where the
    // failure keeps the number the server sent.
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.error, "timed out");
}

TEST(WebRequestTest, UnreachableOrUnsupportedAddressesFail) {
    std::string refused;
    {
        OneShotServer closed;
        refused = closed.Url("/x");
    }  // the port is free again: nothing listens there now
    // Three ways to fail before any answer: a port with no listener, an https address, and an
    // address without a scheme.
    for (const std::string& url : {refused, std::string("https://127.0.0.1/x"), std::string("127.0.0.1/x")}) {
        auto result = engine::WebRequest::Get(url, std::chrono::milliseconds(500));
        EXPECT_FALSE(result.ok()) << url;
        EXPECT_TRUE(result.text.empty()) << url;
    }
}

// What a hostile or broken server may answer; each ends in a clear error (or the real answer) and never
// in an allocation of what the server announced.
TEST(WebRequestTest, HostileAnswersEndInAClearErrorOrTheRealAnswer) {
    struct Case {
        const char* name;
        test_http::Script script;
        std::uint64_t maxBody;
        // 0 for the failing cases although most of their scripts begin with a 200 line: a body
        // that can't be taken in full voids the status too.
        int status;
        std::string error;  // empty: ok; else contained in the error
        std::string text;
    };
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    // The lengths sit on edges. 69 GiB is far above the limit of 1 << 20 = 1048576; 2^63 is one
    // more than a signed 64-bit number holds, yet still fits an unsigned one and counts as too
    // long; 2^64 fits neither and is unreadable. The chunk size 400 is hexadecimal, 1024 bytes, so
    // the fifth chunk passes the limit of 4096.
    const std::vector<Case> cases = {
        {"69 GiB announced", {ok + "Content-Length: 74088185856\r\n\r\nab", 0, {}, true}, 1 << 20, 0,
         "longer than 1048576 bytes", ""},
        {"2^63 announced", {ok + "Content-Length: 9223372036854775808\r\n\r\n", 0, {}, true}, 1 << 20, 0, "longer than", ""},
        {"2^64 announced", {ok + "Content-Length: 18446744073709551616\r\n\r\n", 0, {}, true}, 1 << 20, 0,
         "unreadable length", ""},
        {"endless chunks", {ok + "Transfer-Encoding: chunked\r\n\r\n", 0, {}, false, "400\r\n" + std::string(1024, 'a') + "\r\n"},
         4096, 0, "longer than 4096 bytes", ""},
        {"endless body without a length", {ok + "Connection: close\r\n\r\n", 0, {}, false, std::string(1024, 'b')}, 4096, 0,
         "longer than 4096 bytes", ""},
        {"interim answers first", {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Processing\r\n\r\n" + ok +
                                       "Content-Length: 4\r\n\r\ndone"}, 1 << 20, 200, "", "done"},
        {"interim answer split across reads", {"HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 4\r\n\r\ndone", 3,
                                                  std::chrono::milliseconds(1)}, 1 << 20, 200, "", "done"},
        {"dribbling body", {ok + "Content-Length: 1000\r\n\r\n", 0, std::chrono::milliseconds(20), false, "x"}, 1 << 20, 0,
         "timed out", ""},
    };
    for (const Case& c : cases) {
        test_http::ScriptedHttpServer server(c.script);
        // One time limit serves the whole table. The dribbling body is the case expected to reach
        // it; the others must end by their own error or answer before that.
        auto result = engine::WebRequest::Get(server.Url(), std::chrono::milliseconds(400), c.maxBody);
        EXPECT_EQ(result.status, c.status) << c.name;
        if (c.error.empty()) {
            EXPECT_TRUE(result.ok()) << c.name << ": " << result.error;
            EXPECT_EQ(result.text, c.text) << c.name;
        } else {
            // A substring match, so a case may give just the part of the message it cares about,
            // such as "longer than" without the number.
            EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": [" << result.error << "]";
            // Holds also where body bytes did arrive, like the "ab" after the 69 GiB header: a
            // partial body isn't handed out.
            EXPECT_TRUE(result.text.empty()) << c.name;
        }
    }
}

}  // namespace
