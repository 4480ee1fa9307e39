/*
 * Runs HTTP calls to one server as coroutines on a network thread that the constructor starts and
 * the destructor joins. ExchangeWithRetries passes each try to Exchange, which opens a new
 * connection, talks over it and shuts it down. Network trouble comes back in the result's Failure,
 * while an HTTP error status is an ordinary result, so a caller has to look at both. One mutex
 * guards the retry policy, the clock, the random generator and the remembered sessions, since
 * calls on the network thread read what other threads may set.
 */
#include "sdk/nakama/detail/Core.h"
#include "sdk/nakama/detail/CoreTalk.h"
#include "sdk/nakama/detail/Streams.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/http/field.hpp>
#include <boost/beast/http/message.hpp>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"

namespace sdk::nakama::detail {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;

namespace {

// Larger answers than this are refused rather than held in memory.
constexpr std::uint64_t kMaxBody = 8 * 1024 * 1024;

// Makes an awaited operation store its error in `ec` instead of throwing. It keeps a reference, so
// `ec` must live until the await ends.
auto Checked(beast::error_code& ec) { return asio::redirect_error(asio::use_awaitable, ec); }

}  // namespace

// Only the exact text "https" turns TLS on; any other scheme gives a plain connection. The work
// guard keeps run() from returning while no call is under way.
Core::Core(std::string scheme, std::string host, int port, std::string serverKey)
    : host_(std::move(host)),
      port_(std::to_string(port)),
      tls_(scheme == "https"),
      serverKey_(std::move(serverKey)),
      tlsContext_(asio::ssl::context::tls_client),
      random_(std::random_device{}()),
      work_(asio::make_work_guard(io_)) {
    tlsContext_.set_default_verify_paths();
    // Without verify_peer a client handshake would accept a certificate that fails its checks, and
    // the name set in PrepareTls would decide nothing.
    tlsContext_.set_verify_mode(asio::ssl::verify_peer);
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        main_ = runtime->mainThreadQueue();
    } else {
        // No engine runs: answers wait in a queue nobody drains, rather than arriving on another thread.
        main_ = std::make_shared<engine::MainThreadQueue>();
        engine::Debug::LogWarning("Nakama: client made without a running engine; its answers will not arrive");
    }
    // Started last, so that the network thread finds main_ and the TLS settings already in place.
    thread_ = std::thread([this] { io_.run(); });
}

Core::~Core() {
    work_.reset();
    // Stopping makes run() return without finishing the waiting coroutines. The join has to follow
    // before any member is destroyed, because the thread uses them until it ends.
    io_.stop();
    if (thread_.joinable()) thread_.join();
}

void Core::SetRetryPolicy(const RetryPolicy& policy) {
    std::lock_guard lock(mutex_);
    retry_ = policy;
}

RetryPolicy Core::retryPolicy() {
    std::lock_guard lock(mutex_);
    return retry_;
}

bool Core::AddCertificateAuthority(const std::string& pem) {
    std::lock_guard lock(mutex_);
    beast::error_code ec;
    tlsContext_.add_certificate_authority(asio::buffer(pem), ec);
    return !ec;
}

void Core::SetClock(std::function<std::int64_t()> unixSeconds) {
    std::lock_guard lock(mutex_);
    clock_ = std::move(unixSeconds);
}

// Gives Unix time in seconds, from the clock that was set or else from the system's.
std::int64_t Core::Now() {
    std::function<std::int64_t()> clock;
    {
        std::lock_guard lock(mutex_);
        // Copied so that the callback runs without the lock: mutex_ is not recursive, and a clock
        // that called back into a locking method here would deadlock.
        clock = clock_;
    }
    if (clock) return clock();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Session Core::Latest(const Session& session) {
    std::lock_guard lock(mutex_);
    auto found = latest_.find(session.UserId);
    // The remembered session wins only when it expires strictly later: with 2000 remembered, a
    // session expiring at 1000 is replaced, while one expiring at 2000 is returned as given.
    if (found != latest_.end() && found->second.ExpireTime > session.ExpireTime) return found->second;
    return session;
}

void Core::Remember(const Session& session) {
    std::lock_guard lock(mutex_);
    latest_[session.UserId] = session;
}

void Core::ToMain(std::function<void()> task) { main_->Post(std::move(task)); }

std::chrono::milliseconds Core::RetryDelay(int attempt) {
    std::lock_guard lock(mutex_);
    // The lock covers random_ as well as the policy, since drawing a number changes the
    // generator's state.
    return retry_.DelayBefore(attempt, random_);
}

asio::awaitable<void> Core::Sleep(std::chrono::milliseconds wait) {
    asio::steady_timer timer(co_await asio::this_coro::executor, wait);
    beast::error_code ec;
    // The error is ignored, so a cancelled wait simply ends early.
    co_await timer.async_wait(Checked(ec));
}

// Must run before the handshake, which sends the server name and checks the certificate against
// what is set here. False means the check could not be set up, and the caller must then give up
// the connection.
bool Core::PrepareTls(void* sslHandle) {
    auto* ssl = static_cast<SSL*>(sslHandle);
    beast::error_code ec;
    asio::ip::make_address(host_, ec);
    if (!ec) return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host_.c_str()) == 1;
    if (SSL_set_tlsext_host_name(ssl, host_.c_str()) != 1) return false;
    return SSL_set1_host(ssl, host_.c_str()) == 1;
}

std::string Core::BasicAuthorization() const {
    const std::string plain = serverKey_ + ":";
    // Base64 turns each started group of 3 bytes into 4 characters: a 10-character key plus the
    // colon is 11 bytes, giving 4 * (13 / 3) = 16. EVP_EncodeBlock also writes a closing NUL,
    // which falls on the string's own terminator.
    std::string encoded(4 * ((plain.size() + 2) / 3), '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()),
                                       reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size()));
    encoded.resize(static_cast<std::size_t>(length));
    return "Basic " + encoded;
}

// Status 0 tells these failures from those of ReadError, which carry the HTTP status of an answer
// that did arrive.
ApiResponseError Core::TransportError(const std::string& what, bool timedOut) {
    if (timedOut) return ApiResponseError{0, 4, "Request timed out: " + what};
    return ApiResponseError{0, 14, "Game server unreachable: " + what};
}

// Makes one try on a connection of its own. `call` is held by reference across every suspension,
// so the caller must keep it alive until the result is there.
asio::awaitable<HttpResult> Core::Exchange(const HttpRequest& call) {
    auto executor = co_await asio::this_coro::executor;
    const std::chrono::milliseconds deadline{timeoutMs.load()};
    const auto start = std::chrono::steady_clock::now();

    http::request<http::string_body> request{call.Method, call.Target, 11};
    request.set(http::field::host, host_ + ":" + port_);
    request.set(http::field::user_agent, "sc-nakama");
    request.set(http::field::accept, "application/json");
    if (!call.Authorization.empty()) request.set(http::field::authorization, call.Authorization);
    if (!call.Body.empty()) {
        request.set(http::field::content_type, "application/json");
        request.body() = call.Body;
    }
    request.keep_alive(false);
    // Sets Content-Length from the body, so it has to come after the body is filled in.
    request.prepare_payload();

    HttpResult result;
    auto fail = [&](const beast::error_code& ec, const char* step) {
        // An error that arrives once the deadline has passed counts as a time-out too, whatever
        // its own code says.
        const bool timedOut = ec == beast::error::timeout || std::chrono::steady_clock::now() - start >= deadline;
        result.Failure = TransportError(std::string(step) + ": " + ec.message(), timedOut);
    };

    beast::error_code ec;
    tcp::resolver resolver(executor);
    auto endpoints = co_await resolver.async_resolve(host_, port_, Checked(ec));
    if (ec) {
        fail(ec, "resolve");
        co_return result;
    }
    http::response_parser<http::string_body> parser;
    // A body over the limit makes the read fail, so it is reported as a failed exchange and not as
    // a cut-off answer.
    parser.body_limit(kMaxBody);
    AnyStream stream = tls_ ? MakeTlsStream(executor, tlsContext_) : MakePlainStream(executor);
    if (tls_ && !PrepareTls(stream.NativeHandle())) {
        result.Failure = TransportError("cannot check the server's certificate name", false);
        co_return result;
    }
    // Set once and not renewed between steps, so connect, handshake and exchange share this one
    // allowance.
    stream.Tcp().expires_after(deadline);
    co_await stream.Tcp().async_connect(endpoints, Checked(ec));
    if (ec) {
        fail(ec, "connect");
        co_return result;
    }
    if (tls_) {
        co_await stream.async_handshake(asio::ssl::stream_base::client, Checked(ec));
        if (ec) {
            fail(ec, "TLS handshake");
            co_return result;
        }
    }
    ec = co_await Talk(stream, request, parser);
    if (ec) {
        fail(ec, "exchange");
        co_return result;
    }
    if (tls_) {
        // The answer is already complete, so the TLS goodbye gets a second at most, and an error
        // from either kind of shutdown does not spoil the result.
        stream.Tcp().expires_after(std::chrono::seconds(1));
        co_await stream.async_shutdown(Checked(ec));
    } else {
        stream.Tcp().socket().shutdown(tcp::socket::shutdown_both, ec);
    }
    result.Status = static_cast<int>(parser.get().result_int());
    result.Body = std::move(parser.get().body());
    co_return result;
}

asio::awaitable<HttpResult> Core::ExchangeWithRetries(const HttpRequest& call) {
    // Other methods are sent once: after a lost answer the server may already have acted, and a
    // repeat could apply the change twice.
    if (call.Method != http::verb::get) co_return co_await Exchange(call);
    const int retries = retryPolicy().MaxRetries;
    for (int attempt = 0;; ++attempt) {
        HttpResult result = co_await Exchange(call);
        const bool unavailable = result.Failure || result.Status == 502 || result.Status == 503 || result.Status == 504;
        // `attempt` counts from 0, so with MaxRetries 3 there are at most four exchanges and three
        // waits. The last result is returned even if it is still a failure.
        if (!unavailable || attempt >= retries) co_return result;
        co_await Sleep(RetryDelay(attempt));
    }
}

// Keeps letters, digits and - _ . ~ and writes every other byte as % and two hex digits: "a b/c"
// becomes "a%20b%2Fc". As slashes are escaped too, encode path segments one by one, not a whole
// path.
std::string UrlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would be invalid for isalnum and would index outside the
    // hex table.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace sdk::nakama::detail
