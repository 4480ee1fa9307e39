/*
 * Carries AnyStream's virtual calls to a concrete TCP or TLS stream. MakeAnyStream builds the
 * stream inside a heap-allocated LayerOver and wraps it; each operation then passes its
 * type-erased handler to the stream, which calls it once on completion. Where plain TCP has no
 * such step, the handler is posted with success.
 */
#pragma once
// An AnyStream's layer over a real stream: the one place its operations are instantiated. Each library
// includes this in one file, which makes the streams it needs.

#include "sdk/nakama/detail/AnyStream.h"

#include <type_traits>

#include <boost/asio/post.hpp>
#include <boost/beast/core/stream_traits.hpp>
#include <boost/beast/websocket/teardown.hpp>

namespace sdk::nakama::detail {

template <class Stream>
class LayerOver final : public AnyStream::Layer {
public:
    // Any stream other than tcp_stream counts as TLS and must offer async_handshake,
    // async_shutdown and native_handle.
    static constexpr bool kTls = !std::is_same_v<Stream, boost::beast::tcp_stream>;

    template <class... Args>
    explicit LayerOver(Args&&... args) : stream_(std::forward<Args>(args)...) {}

    void ReadSome(const MutablePieces& buffers, IoHandler handler) override {
        // The lambda is mutable because calling the handler gives up what it holds, so it can run
        // only once. The buffer list may be copied, but the memory it points to must last until
        // then.
        stream_.async_read_some(buffers, [h = std::move(handler)](boost::beast::error_code ec, std::size_t n) mutable {
            h(ec, n);
        });
    }
    void WriteSome(const ConstPieces& buffers, IoHandler handler) override {
        stream_.async_write_some(buffers, [h = std::move(handler)](boost::beast::error_code ec, std::size_t n) mutable {
            h(ec, n);
        });
    }
    void Handshake(boost::asio::ssl::stream_base::handshake_type type, DoneHandler handler) override {
        if constexpr (kTls) {
            stream_.async_handshake(type, Done(std::move(handler)));
        } else {
            (void)type;
            // Posted rather than called directly, because an asio handler must not run inside the
            // call that starts its operation.
            boost::asio::post(stream_.get_executor(), [h = std::move(handler)]() mutable { h({}); });
        }
    }
    void Shutdown(DoneHandler handler) override {
        if constexpr (kTls) {
            stream_.async_shutdown(Done(std::move(handler)));
        } else {
            boost::asio::post(stream_.get_executor(), [h = std::move(handler)]() mutable { h({}); });
        }
    }
    void Teardown(boost::beast::role_type role, DoneHandler handler) override {
        using boost::beast::websocket::async_teardown;
        // Unqualified on purpose, so that overloads found through the stream's own type compete
        // with Beast's general ones.
        async_teardown(role, stream_, Done(std::move(handler)));
    }
    boost::beast::tcp_stream& Tcp() override { return boost::beast::get_lowest_layer(stream_); }
    void* NativeHandle() override {
        if constexpr (kTls) {
            return stream_.native_handle();
        } else {
            return nullptr;
        }
    }

private:
    static auto Done(DoneHandler handler) {
        return [h = std::move(handler)](boost::beast::error_code ec) mutable { h(ec); };
    }

    Stream stream_;
};

template <class Stream, class... Args>
AnyStream MakeAnyStream(Args&&... args) {
    auto layer = std::make_unique<LayerOver<Stream>>(std::forward<Args>(args)...);
    // Taken before the layer is moved away in the next line.
    auto executor = layer->Tcp().get_executor();
    return AnyStream(std::move(layer), std::move(executor));
}

}  // namespace sdk::nakama::detail
