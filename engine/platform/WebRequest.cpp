#include "engine/platform/WebRequest.h"

#include <optional>

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

namespace engine {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

struct Url {
    std::string host;
    std::string port = "80";
    std::string target = "/";
};

std::optional<Url> ParseUrl(std::string_view url) {
    constexpr std::string_view scheme = "http://";
    if (url.substr(0, scheme.size()) != scheme) return std::nullopt;
    url.remove_prefix(scheme.size());
    const auto slash = url.find('/');
    std::string_view authority = url.substr(0, slash);
    Url result;
    if (slash != std::string_view::npos) result.target = std::string(url.substr(slash));
    const auto colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        result.port = std::string(authority.substr(colon + 1));
        authority = authority.substr(0, colon);
    }
    result.host = std::string(authority);
    if (result.host.empty() || result.port.empty()) return std::nullopt;
    return result;
}

}  // namespace

WebRequest::Result WebRequest::Get(std::string_view url, std::chrono::milliseconds timeout) {
    Result result;
    auto parsed = ParseUrl(url);
    if (!parsed) {
        result.error = "unsupported URL: " + std::string(url);
        return result;
    }
    try {
        boost::asio::io_context io;
        tcp::resolver resolver(io);
        beast::tcp_stream stream(io);
        beast::flat_buffer buffer;
        http::request<http::empty_body> request{http::verb::get, parsed->target, 11};
        request.set(http::field::host, parsed->host);
        request.set(http::field::user_agent, "survival-client");
        http::response<http::string_body> response;
        beast::error_code failure;

        // One deadline for the whole exchange: the stream's timer cancels whatever step is running.
        stream.expires_after(timeout);
        resolver.async_resolve(parsed->host, parsed->port, [&](beast::error_code ec, tcp::resolver::results_type hosts) {
            if (ec) {
                failure = ec;
                return;
            }
            stream.async_connect(hosts, [&](beast::error_code ec, const tcp::endpoint&) {
                if (ec) {
                    failure = ec;
                    return;
                }
                http::async_write(stream, request, [&](beast::error_code ec, std::size_t) {
                    if (ec) {
                        failure = ec;
                        return;
                    }
                    http::async_read(stream, buffer, response, [&](beast::error_code ec, std::size_t) { failure = ec; });
                });
            });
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
