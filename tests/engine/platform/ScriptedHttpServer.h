#pragma once
// A peer on 127.0.0.1 that answers every connection with the same raw bytes, for answers a well-behaved
// server would never give: huge announced lengths, interim answers, bodies that never end. The bytes go
// out in pieces of `piece` bytes with `pause` between them; after the script the connection is held
// open (`hold`) or closed.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include <boost/asio/write.hpp>

#include "tests/engine/platform/LocalHttpPeer.h"

namespace test_http {

struct Script {
    Script(std::string bytes, std::size_t piece = 0, std::chrono::milliseconds pause = {}, bool hold = false,
           std::string endless = {})
        : bytes(std::move(bytes)), piece(piece), pause(pause), hold(hold), endless(std::move(endless)) {}

    std::string bytes;
    std::size_t piece = 0;  // 0: all at once
    std::chrono::milliseconds pause{0};
    bool hold = false;
    // After the script, repeat `endless` until the client goes away (a body that never ends).
    std::string endless;
};

class ScriptedHttpServer {
public:
    explicit ScriptedHttpServer(Script script)
        : script_(std::move(script)),
          peer_([this](boost::asio::ip::tcp::socket& socket, const LocalHttpPeer::Request&,
                       const std::atomic<bool>& stopping) { Play(socket, stopping); }) {}

    std::string Url(const std::string& target = "/x") const { return peer_.Url(target); }

private:
    void Play(boost::asio::ip::tcp::socket& socket, const std::atomic<bool>& stopping) const {
        boost::beast::error_code ec;
        const std::size_t piece = script_.piece ? script_.piece : script_.bytes.size();
        for (std::size_t at = 0; at < script_.bytes.size() && !ec && !stopping; at += piece) {
            boost::asio::write(socket, boost::asio::buffer(script_.bytes.data() + at, std::min(piece, script_.bytes.size() - at)), ec);
            if (script_.pause.count() > 0) std::this_thread::sleep_for(script_.pause);
        }
        while (!script_.endless.empty() && !ec && !stopping) {
            boost::asio::write(socket, boost::asio::buffer(script_.endless), ec);
            if (script_.pause.count() > 0) std::this_thread::sleep_for(script_.pause);
        }
        while (script_.hold && !stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    Script script_;
    // Last, so that it closes (and its connections end) before the script goes.
    LocalHttpPeer peer_;
};

}  // namespace test_http
