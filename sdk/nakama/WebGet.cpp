/*
 * Fetches one address with a Core made for that exchange alone. Start splits the address, builds
 * the Core and spawns the exchange on it; the answer goes to the main thread through ToMain.
 * Abort, which the destructor and Start also call, lets go of the Core and the live flag.
 */
#include "sdk/nakama/WebGet.h"

#include <utility>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

#include "sdk/nakama/detail/Core.h"

namespace sdk::nakama {

namespace asio = boost::asio;

WebGet::WebGet() = default;

WebGet::~WebGet() { Abort(); }

// Only stored here; Start reads the PEM text, again for each new Core.
void WebGet::AddCertificateAuthority(std::string pem) { authorities_.push_back(std::move(pem)); }

bool WebGet::Start(const std::string& url, std::chrono::milliseconds timeout, std::function<void(const Answer&)> done) {
    // Even an address refused below ends the exchange before it.
    Abort();
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) return false;
    const std::string scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https") return false;
    const std::string rest = url.substr(schemeEnd + 3);
    const auto slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    // "host:8080/a?x=1" gives the authority "host:8080" and the target "/a?x=1"; without a slash
    // the target is "/".
    const std::string target = slash == std::string::npos ? "/" : rest.substr(slash);
    std::string host = authority;
    int port = scheme == "https" ? 443 : 80;
    if (const auto colon = authority.rfind(':'); colon != std::string::npos) {
        host = authority.substr(0, colon);
        const std::string digits = authority.substr(colon + 1);
        // The five-digit limit keeps stoi from overflowing; 99999 passes here and fails the range
        // check below.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
        port = std::stoi(digits);
    }
    if (host.empty() || port <= 0 || port > 65535) return false;

    auto core = std::make_shared<detail::Core>(scheme, host, port, std::string());
    for (const std::string& pem : authorities_) {
        if (!core->AddCertificateAuthority(pem)) return false;
    }
    core->timeoutMs = timeout.count();
    core_ = core;
    live_ = std::make_shared<bool>(true);
    // The Core comes as a plain pointer, since a shared one in the frame would keep it alive past
    // Abort.
    auto run = [](detail::Core* core, detail::HttpRequest request, std::weak_ptr<bool> live,
                  std::function<void(const Answer&)> done) -> asio::awaitable<void> {
        detail::HttpResult result = co_await core->Exchange(request);
        Answer answer;
        answer.Status = result.Status;
        answer.Body = std::move(result.Body);
        if (result.Failure) {
            answer.Error = result.Failure->Message;
        } else if (answer.Status < 200 || answer.Status >= 300) {
            answer.Error = "HTTP " + std::to_string(answer.Status);
        }
        core->ToMain([live, done = std::move(done), answer = std::move(answer)] {
            // An answer may already be queued here when Abort runs; the expired flag then drops
            // it.
            if (live.lock() && done) done(answer);
        });
    };
    asio::co_spawn(core->io(), run(core.get(), {boost::beast::http::verb::get, target, {}, {}}, live_, std::move(done)),
                   asio::detached);
    return true;
}

void WebGet::Abort() {
    live_.reset();
    // The core stops its thread and drops the exchange's frame.
    core_.reset();
}

}  // namespace sdk::nakama
