// The game-server client on loopback: one remote procedure call from the call to its answer on the
// main thread (median), beside a bare blocking Beast exchange with the same server as its peer; and
// 1,000 pushed notifications from the server's send to the last handler call on the main thread.

#include "sdk/nakama/TestServer.h"  // first: asio needs <utility> ahead of it

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>
#include <boost/asio/connect.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "sdk/nakama/Client.h"
#include "sdk/nakama/Socket.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace sdk::nakama;

sc::test::ServerReply Answer(const sc::test::ServerRequest&) { return {200, R"({"payload":"{\"ok\":true}"})"}; }

Session BenchSession() {
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    auto token = [&](int seconds) {
        return sc::test::MakeToken(R"({"uid":"u1","usn":"p","exp":)" + std::to_string(now.count() + seconds) + "}");
    };
    return Session::Restore(token(86400), token(172800));
}

const std::string kPush =
    R"({"notifications":{"notifications":[{"id":"3f0e","subject":"mail","content":"{\"reward\":5}","code":10,)"
    R"("sender_id":"00000000-0000-0000-0000-000000000000","create_time":"2026-12-30T04:45:11Z","persistent":true}]}})";

double MedianMs(std::vector<double>& samples) {
    if (samples.empty()) return 0.0;
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

void BM_LoopbackRpc(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::Runtime runtime;
    sc::test::TestServer server(Answer);
    Client client("http", "127.0.0.1", server.port(), "defaultkey");
    const Session session = BenchSession();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        bool answered = false;
        client.RpcAsync(session, "user_login", std::string(R"({"a":1})"), [&](const RpcAnswer& a) {
            answered = !a.Error;
            if (a.Error) state.SkipWithError(a.Error->Message.c_str());
        });
        // The frame loop of a game that does nothing else.
        while (!answered && !state.error_occurred()) runtime.Step(0.0f);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = MedianMs(samples);
}
BENCHMARK(BM_LoopbackRpc)->Unit(benchmark::kMicrosecond);

// The peer: the same exchange made blocking on the calling thread, no client around it.
void BM_LoopbackRpcBareBeast(benchmark::State& state) {
    namespace beast = boost::beast;
    namespace http = beast::http;
    sc::test::TestServer server(Answer);
    boost::asio::io_context io;
    boost::asio::ip::tcp::resolver resolver(io);
    const auto endpoints = resolver.resolve("127.0.0.1", std::to_string(server.port()));
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        beast::tcp_stream stream(io);
        stream.connect(endpoints);
        http::request<http::string_body> request{http::verb::post, "/v2/rpc/user_login", 11};
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::authorization, "Bearer x");
        request.body() = R"("{\"a\":1}")";
        request.keep_alive(false);
        request.prepare_payload();
        http::write(stream, request);
        beast::flat_buffer buffer;
        http::response<http::string_body> response;
        http::read(stream, buffer, response);
        benchmark::DoNotOptimize(response.body().data());
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["median_ms"] = MedianMs(samples);
}
BENCHMARK(BM_LoopbackRpcBareBeast)->Unit(benchmark::kMicrosecond);

// A client's socket connected to the server, counting the notifications its handler gets.
struct PushSetup {
    engine::LogCapture quiet;
    engine::Runtime runtime;
    sc::test::TestServer server{Answer};
    Client client{"http", "127.0.0.1", server.port(), "defaultkey"};
    Socket socket{client};
    int received = 0;

    bool Connect() {
        socket.ReceivedNotification.Add([this](const Notification& n) { received += n.Code > 0 ? 1 : 0; });
        std::optional<std::optional<ApiResponseError>> connected;
        socket.ConnectAsync(BenchSession(), false, std::chrono::seconds(30), "en", [&](const auto& e) { connected = e; });
        while (!connected) runtime.Step(0.0f);
        // The server files its end of the socket a moment after the client sees the upgrade.
        while (!*connected && server.OpenSockets() == 0) std::this_thread::yield();
        return !*connected;
    }
};

void BM_Dispatch1000Pushes(benchmark::State& state) {
    PushSetup setup;
    if (!setup.Connect()) {
        state.SkipWithError("socket did not connect");
        return;
    }
    for (auto _ : state) {
        setup.received = 0;
        for (int i = 0; i < 1000; ++i) setup.server.Push(kPush);
        while (setup.received < 1000) setup.runtime.Step(0.0f);
    }
    state.counters["pushes"] = 1000;
}
BENCHMARK(BM_Dispatch1000Pushes)->Unit(benchmark::kMillisecond);

// The main thread's share: 1,000 pushes that arrived and wait in the main-thread queue, handed to the
// handler in one frame.
void BM_MainThreadDispatch1000Pushes(benchmark::State& state) {
    PushSetup setup;
    if (!setup.Connect()) {
        state.SkipWithError("socket did not connect");
        return;
    }
    long long extraFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        setup.received = 0;
        for (int i = 0; i < 1000; ++i) setup.server.Push(kPush);
        // Time for the network thread to read them all into the queue.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        state.ResumeTiming();
        setup.runtime.Step(0.0f);
        while (setup.received < 1000) {
            ++extraFrames;
            setup.runtime.Step(0.0f);
        }
    }
    state.counters["pushes"] = 1000;
    // Frames beyond the first that the pushes needed (0 when the sleep sufficed).
    state.counters["extra_frames"] = static_cast<double>(extraFrames);
}
// Each iteration waits for the network in paused time; a fixed count keeps the run short.
BENCHMARK(BM_MainThreadDispatch1000Pushes)->Unit(benchmark::kMillisecond)->Iterations(30);

// The peer: a bare blocking Beast WebSocket that only reads the same 1,000 frames from the same server.
void BM_Receive1000PushesBareBeast(benchmark::State& state) {
    namespace beast = boost::beast;
    sc::test::TestServer server(Answer);
    boost::asio::io_context io;
    boost::asio::ip::tcp::resolver resolver(io);
    beast::websocket::stream<beast::tcp_stream> ws(io);
    beast::get_lowest_layer(ws).connect(resolver.resolve("127.0.0.1", std::to_string(server.port())));
    ws.handshake("127.0.0.1", "/ws?token=x&format=json");
    while (server.OpenSockets() == 0) std::this_thread::yield();
    beast::flat_buffer buffer;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) server.Push(kPush);
        for (int i = 0; i < 1000; ++i) {
            buffer.clear();
            ws.read(buffer);
        }
    }
    state.counters["pushes"] = 1000;
}
BENCHMARK(BM_Receive1000PushesBareBeast)->Unit(benchmark::kMillisecond);

}  // namespace
