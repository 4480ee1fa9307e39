#include "engine/platform/WebRequest.h"

#include "engine/platform/HttpConnection.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace engine {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

WebRequest::Result WebRequest::Get(std::string_view url, std::chrono::milliseconds timeout) {
    Result result;
    auto parsed = http_detail::ParseHttpUrl(url);
    if (!parsed) {
        result.error = "unsupported URL: " + std::string(url);
        return result;
    }
    try {
        boost::asio::io_context io;
        tcp::resolver resolver(io);
        beast::tcp_stream stream(io);
        beast::flat_buffer buffer;
        const auto request = http_detail::MakeGet(*parsed);
        http::response<http::string_body> response;
        beast::error_code failure;

        // One deadline for the whole exchange: the stream's timer cancels whatever step is running.
        stream.expires_after(timeout);
        http_detail::AsyncSend(resolver, stream, *parsed, request, [&](beast::error_code ec) {
            if (ec) {
                failure = ec;
                return;
            }
            http::async_read(stream, buffer, response, [&](beast::error_code ec, std::size_t) { failure = ec; });
        });
        // The resolver has no deadline of its own; bound it with the same time-out.
        io.run_for(timeout + std::chrono::milliseconds(100));
        if (!io.stopped()) {
            io.stop();
            result.error = "timed out";
            return result;
        }
        if (failure) {
            result.error = failure == beast::error::timeout ? "timed out" : failure.message();
            return result;
        }
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        result.status = static_cast<int>(response.result_int());
        result.text = std::move(response.body());
        if (result.status < 200 || result.status >= 300) result.error = "HTTP " + std::to_string(result.status);
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    return result;
}

}  // namespace engine
