#include "engine/platform/WebRequest.h"

#include "engine/platform/HttpConnection.h"

#include <functional>
#include <optional>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace engine {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

WebRequest::Result WebRequest::Get(std::string_view url, std::chrono::milliseconds timeout, std::uint64_t maxBody) {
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
        std::optional<http::response_parser<http::string_body>> parser;
        beast::error_code failure;

        // An interim answer ("100 Continue") is not the answer: read on into a fresh parser.
        std::function<void()> readAnswer = [&] {
            parser.emplace();
            parser->body_limit(maxBody);
            http::async_read_header(stream, buffer, *parser, [&](beast::error_code ec, std::size_t) {
                if (ec) {
                    failure = ec;
                    return;
                }
                if (http_detail::IsInterim(parser->get().result_int())) {
                    readAnswer();
                    return;
                }
                // The parser has checked the announced length against the limit; the string reserves
                // no more than the limit, and a body without a length is held to it as it arrives.
                http::async_read(stream, buffer, *parser, [&](beast::error_code ec, std::size_t) { failure = ec; });
            });
        };

        // One deadline for the whole exchange: the stream's timer cancels whatever step is running.
        stream.expires_after(timeout);
        http_detail::AsyncSend(resolver, stream, *parsed, request, [&](beast::error_code ec) {
            if (ec) {
                failure = ec;
                return;
            }
            readAnswer();
        });
        // The resolver has no deadline of its own; bound it with the same time-out.
        io.run_for(timeout + std::chrono::milliseconds(100));
        if (!io.stopped()) {
            io.stop();
            result.error = "timed out";
            return result;
        }
        if (failure) {
            result.error = http_detail::Describe(failure, maxBody);
            return result;
        }
        beast::error_code ignored;
        stream.socket().shutdown(tcp::socket::shutdown_both, ignored);
        result.status = static_cast<int>(parser->get().result_int());
        result.text = std::move(parser->get().body());
        if (result.status < 200 || result.status >= 300) result.error = "HTTP " + std::to_string(result.status);
    } catch (const std::exception& error) {
        result.error = error.what();
    }
    return result;
}

}  // namespace engine
