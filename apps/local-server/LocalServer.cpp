#include "apps/local-server/LocalServer.h"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <thread>

#include "apps/local-server/LocalServer.Serve.h"
#include "apps/local-server/TestCertificate.h"

namespace local_server {

namespace asio = boost::asio;
using asio::awaitable;
using asio::use_awaitable;
using tcp = asio::ip::tcp;

struct LocalServer::Impl {
    Impl(Settings settings, GameTables tables) : service(std::move(settings), std::move(tables)) {}

    asio::io_context ioc{1};
    GameService service;
    std::unique_ptr<tcp::acceptor> acceptor;
    std::unique_ptr<tcp::acceptor> tlsAcceptor;
    std::unique_ptr<asio::ssl::context> tls;
    std::thread thread;
    Sockets sockets;

    awaitable<void> Accept(tcp::acceptor& acceptor, bool secure) {
        for (;;) {
            boost::system::error_code ec;
            tcp::socket socket = co_await acceptor.async_accept(asio::redirect_error(use_awaitable, ec));
            if (ec == asio::error::operation_aborted || !acceptor.is_open()) co_return;
            if (ec) continue;
            if (secure) asio::co_spawn(ioc, ServeTls(std::move(socket), *tls, service), asio::detached);
            else asio::co_spawn(ioc, ServePlain(std::move(socket), service, sockets), asio::detached);
        }
    }

    std::unique_ptr<tcp::acceptor> Bind(const std::string& host, uint16_t port) {
        tcp::endpoint endpoint(asio::ip::make_address(host), port);
        auto a = std::make_unique<tcp::acceptor>(ioc);
        a->open(endpoint.protocol());
        a->set_option(asio::socket_base::reuse_address(true));
        a->bind(endpoint);
        a->listen();
        return a;
    }
};

LocalServer::LocalServer(Settings settings, GameTables tables)
    : impl_(std::make_unique<Impl>(std::move(settings), std::move(tables))) {}

LocalServer::~LocalServer() { Stop(); }

void LocalServer::Start() {
    const Settings& s = impl_->service.settings();
    try {
        impl_->acceptor = impl_->Bind(s.host, s.port);
        if (s.tlsEnabled) {
            auto files = EnsureTestCertificate(s.dataDir);
            impl_->tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
            impl_->tls->use_certificate_chain_file(files.certificate);
            impl_->tls->use_private_key_file(files.privateKey, asio::ssl::context::pem);
            impl_->tlsAcceptor = impl_->Bind(s.host, s.tlsPort);
        }
    } catch (const boost::system::system_error& e) {
        throw std::runtime_error(std::string("cannot listen: ") + e.what());
    }
    impl_->service.SetPublicUrl("http://" + s.host + ":" + std::to_string(Port()));
    Impl* impl = impl_.get();
    impl_->service.SetPushHook([impl](const Push& push) {
        nlohmann::json frame = {{"notifications", {{"notifications", nlohmann::json::array({push.notification})}}}};
        std::string text = frame.dump();
        asio::post(impl->ioc, [impl, user = push.userId, text] { impl->sockets.Send(user, text); });
    });
    asio::co_spawn(impl_->ioc, impl_->Accept(*impl_->acceptor, false), asio::detached);
    if (impl_->tlsAcceptor) asio::co_spawn(impl_->ioc, impl_->Accept(*impl_->tlsAcceptor, true), asio::detached);
    impl_->thread = std::thread([impl] { impl->ioc.run(); });
}

void LocalServer::Stop() {
    if (!impl_) return;
    impl_->service.SetPushHook(nullptr);
    impl_->ioc.stop();
    if (impl_->thread.joinable()) impl_->thread.join();
}

void LocalServer::Wait() {
    if (impl_->thread.joinable()) impl_->thread.join();
}

uint16_t LocalServer::Port() const { return impl_->acceptor ? impl_->acceptor->local_endpoint().port() : 0; }
uint16_t LocalServer::TlsPort() const { return impl_->tlsAcceptor ? impl_->tlsAcceptor->local_endpoint().port() : 0; }
GameService& LocalServer::Service() { return impl_->service; }

}  // namespace local_server
