#pragma once
// A byte stream, plain TCP or TLS over it, behind one non-template face. Beast's WebSocket and HTTP
// operations over a TLS stream took 20-50 s each to compile, as every operation instantiated the TLS
// machinery again for its own handler: over this stream the real stream's few operations are compiled
// once (AnyStreamOver.h, in one file for each kind in each library) and every WebSocket and HTTP
// exchange, plain or TLS, is one instantiation.

#include <utility>  // before asio: its awaitable uses std::exchange

#include <array>
#include <cstddef>
#include <memory>
#include <type_traits>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/ssl/stream_base.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/core/tcp_stream.hpp>

namespace sdk::nakama::detail {

// A move-only completion handler of one signature.
template <class... Args>
class ErasedHandler {
public:
    template <class Handler, class = std::enable_if_t<!std::is_same_v<std::decay_t<Handler>, ErasedHandler>>>
    explicit ErasedHandler(Handler&& handler)
        : held_(std::make_unique<Holder<std::decay_t<Handler>>>(std::forward<Handler>(handler))) {}

    // Frees the handler's memory before it runs, as asio expects of a completion.
    void operator()(Args... args) { held_.release()->CallAndFree(args...); }

private:
    struct Base {
        virtual ~Base() = default;
        virtual void CallAndFree(Args... args) = 0;
    };
    template <class Handler>
    struct Holder : Base {
        explicit Holder(Handler&& h) : handler(std::move(h)) {}
        explicit Holder(const Handler& h) : handler(h) {}
        void CallAndFree(Args... args) override {
            Handler local(std::move(handler));
            delete this;
            std::move(local)(args...);
        }
        Handler handler;
    };
    std::unique_ptr<Base> held_;
};

// Up to kMax pieces of a buffer sequence; an operation on fewer bytes than asked is within a
// read_some's or write_some's contract, and Beast's sequences have two or three pieces.
template <class Buffer>
struct BufferPieces {
    static constexpr std::size_t kMax = 16;
    using value_type = Buffer;
    using const_iterator = const Buffer*;

    template <class Sequence>
    explicit BufferPieces(const Sequence& sequence) {
        for (auto it = boost::asio::buffer_sequence_begin(sequence);
             it != boost::asio::buffer_sequence_end(sequence) && count < kMax; ++it)
            pieces[count++] = Buffer(*it);
    }
    const_iterator begin() const { return pieces.data(); }
    const_iterator end() const { return pieces.data() + count; }

    std::array<Buffer, kMax> pieces{};
    std::size_t count = 0;
};

using MutablePieces = BufferPieces<boost::asio::mutable_buffer>;
using ConstPieces = BufferPieces<boost::asio::const_buffer>;
using IoHandler = ErasedHandler<boost::beast::error_code, std::size_t>;
using DoneHandler = ErasedHandler<boost::beast::error_code>;

class AnyStream {
public:
    using executor_type = boost::asio::any_io_executor;

    // The real stream under it.
    class Layer {
    public:
        virtual ~Layer() = default;
        virtual void ReadSome(const MutablePieces& buffers, IoHandler handler) = 0;
        virtual void WriteSome(const ConstPieces& buffers, IoHandler handler) = 0;
        // The TLS handshake; a plain layer completes at once.
        virtual void Handshake(boost::asio::ssl::stream_base::handshake_type type, DoneHandler handler) = 0;
        // The TLS close; a plain layer completes at once.
        virtual void Shutdown(DoneHandler handler) = 0;
        // What a WebSocket does once the close frames are exchanged.
        virtual void Teardown(boost::beast::role_type role, DoneHandler handler) = 0;
        virtual boost::beast::tcp_stream& Tcp() = 0;
        // The TLS connection's SSL*, null on a plain layer.
        virtual void* NativeHandle() = 0;
    };

    explicit AnyStream(std::unique_ptr<Layer> layer, executor_type executor)
        : layer_(std::move(layer)), executor_(std::move(executor)) {}

    executor_type get_executor() const noexcept { return executor_; }
    boost::beast::tcp_stream& Tcp() { return layer_->Tcp(); }
    void* NativeHandle() { return layer_->NativeHandle(); }

    template <class MutableBufferSequence, class Token>
    auto async_read_some(const MutableBufferSequence& buffers, Token&& token) {
        return boost::asio::async_initiate<Token, void(boost::beast::error_code, std::size_t)>(
            [this](auto handler, const MutablePieces& pieces) { layer_->ReadSome(pieces, IoHandler(std::move(handler))); },
            token, MutablePieces(buffers));
    }

    template <class ConstBufferSequence, class Token>
    auto async_write_some(const ConstBufferSequence& buffers, Token&& token) {
        return boost::asio::async_initiate<Token, void(boost::beast::error_code, std::size_t)>(
            [this](auto handler, const ConstPieces& pieces) { layer_->WriteSome(pieces, IoHandler(std::move(handler))); },
            token, ConstPieces(buffers));
    }

    template <class Token>
    auto async_handshake(boost::asio::ssl::stream_base::handshake_type type, Token&& token) {
        return boost::asio::async_initiate<Token, void(boost::beast::error_code)>(
            [this](auto handler, boost::asio::ssl::stream_base::handshake_type t) {
                layer_->Handshake(t, DoneHandler(std::move(handler)));
            },
            token, type);
    }

    template <class Token>
    auto async_shutdown(Token&& token) {
        return boost::asio::async_initiate<Token, void(boost::beast::error_code)>(
            [this](auto handler) { layer_->Shutdown(DoneHandler(std::move(handler))); }, token);
    }

    // Found by Beast's WebSocket close and its time-outs.
    template <class Handler>
    friend void async_teardown(boost::beast::role_type role, AnyStream& stream, Handler&& handler) {
        stream.layer_->Teardown(role, DoneHandler(std::forward<Handler>(handler)));
    }
    friend void beast_close_socket(AnyStream& stream) { boost::beast::close_socket(stream.Tcp()); }

private:
    std::unique_ptr<Layer> layer_;
    executor_type executor_;
};

}  // namespace sdk::nakama::detail
