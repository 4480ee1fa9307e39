/*
 * Runs a download handler against a small HTTP server on the loopback address and checks the
 * status it reports and the files it leaves. The server answers on its own thread, and the request
 * path picks how the answer behaves: complete, without a length, stalled halfway or cut short. The
 * tests send a request, then either step the engine runtime until the handler is done or watch its
 * counters while the connection is held open. They share a per-process temporary folder, whose
 * listing shows whether partial data was left beside the target.
 */
#include "game/core/DownloadHandlerFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read_until.hpp>
#include <boost/asio/streambuf.hpp>
#include <boost/asio/write.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"

namespace {

namespace fs = std::filesystem;
using tcp = boost::asio::ip::tcp;
using Status = engine::WebDownload::Status;

// The byte depends on its position, so index 0 is 'a', 25 is 'z' and 26 is 'a' again. A block lost
// or written twice shows up in a comparison, which a body of one repeated byte would show by
// length alone.
std::string Body(std::size_t size) {
    std::string body(size, '\0');
    for (std::size_t i = 0; i < size; ++i) body[i] = static_cast<char>('a' + i % 26);
    return body;
}

// 127.0.0.1, one connection at a time:
//   /whole/N  N bytes with their length      /open/N  N bytes, no length, then closes
//   /half     announces 2000, sends 1000 and holds the line until released or stopped
//   /short    announces 1000, sends 400 and closes
class OneShotServer {
public:
    // Port 0 lets the system choose a free port, and the acceptor is already listening when the
    // thread starts, so a client may connect before Serve reaches accept.
    OneShotServer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        thread_ = std::thread([this] { Serve(); });
    }
    // Serve may be blocked in accept, so a throwaway connection wakes it. The flag has to be set
    // first: poke stays open until after the join, and a Serve that took it for a client would
    // wait for a request that never comes.
    ~OneShotServer() {
        stop_ = true;
        boost::system::error_code ignored;
        tcp::socket poke(io_);
        poke.connect(acceptor_.local_endpoint(), ignored);
        thread_.join();
    }
    std::string Url(const std::string& target) const {
        return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + target;
    }

private:
    void Serve() {
        while (!stop_) {
            boost::system::error_code ec;
            tcp::socket socket(io_);
            acceptor_.accept(socket, ec);
            if (ec || stop_) return;
            boost::asio::streambuf request;
            boost::asio::read_until(socket, request, "\r\n\r\n", ec);
            std::string line(boost::asio::buffers_begin(request.data()), boost::asio::buffers_end(request.data()));
            // For "GET /whole/5 HTTP/1.1" the next space after index 4 is at 12, so 12 - 4 = 8
            // characters give "/whole/5".
            const std::string target = line.substr(4, line.find(' ', 4) - 4);
            std::string answer;
            bool hold = false;
            if (target.rfind("/whole/", 0) == 0) {
                const std::string body = Body(std::stoul(target.substr(7)));
                answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
            } else if (target.rfind("/open/", 0) == 0) {
                // With no Content-Length the client learns the end of the body from the connection
                // closing, which the shutdown at the bottom of the loop brings about.
                answer = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + Body(std::stoul(target.substr(6)));
            } else if (target == "/half") {
                answer = "HTTP/1.1 200 OK\r\nContent-Length: 2000\r\n\r\n" + Body(1000);
                hold = true;
            } else if (target == "/short") {
                answer = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + Body(400);
            } else {
                answer = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";
            }
            boost::asio::write(socket, boost::asio::buffer(answer), ec);
            // Until the client goes away (its abort) or the server stops.
            while (hold && !stop_ && !ec) {
                char byte = 0;
                // A blocking read would not notice stop_. Here would_block is cleared and retried
                // after 2 ms, while another error, such as end of file when the client closes,
                // stays in ec and ends the loop.
                socket.non_blocking(true);
                socket.read_some(boost::asio::buffer(&byte, 1), ec);
                if (ec == boost::asio::error::would_block) {
                    ec = {};
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            }
            socket.shutdown(tcp::socket::shutdown_both, ec);
        }
    }

    boost::asio::io_context io_;
    tcp::acceptor acceptor_;
    // Written by the thread that destroys the server and read by the serving thread, hence atomic.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class DownloadHandlerFileTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    engine::Runtime runtime;
    OneShotServer server;
    // The process id keeps test processes running at the same time out of one another's folders.
    fs::path folder = fs::temp_directory_path() / ("core9a-download-" + std::to_string(::getpid()));
    fs::path target = folder / "update_data" / "tables.zip";

    void TearDown() override { fs::remove_all(folder); }

    // A missing file reads as an empty string, the same as an empty file.
    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> FilesBesideTarget() const {
        std::vector<std::string> names;
        // directory_iterator throws on a missing folder, so a folder never created counts as
        // holding no files.
        if (fs::exists(target.parent_path())) {
            for (const auto& entry : fs::directory_iterator(target.parent_path())) names.push_back(entry.path().filename());
        }
        return names;
    }
    // Frames until the download is done, or a generous bound for a broken one.
    void RunUntilDone(DownloadHandlerFile& handler) {
        // The sleeps alone bound this at 2000 * 2 ms, about 4 seconds. The step after the loop
        // runs even if the handler was done on entry, so the runtime gets at least one frame.
        for (int i = 0; i < 2000 && !handler.isDone(); ++i) {
            runtime.Step(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        runtime.Step(0.016f);
    }
    void WriteEarlierFile() {
        fs::create_directories(target.parent_path());
        std::ofstream(target, std::ios::binary) << "earlier";
    }
};

TEST_F(DownloadHandlerFileTest, AFinishedDownloadReplacesTheFileWhole) {
    WriteEarlierFile();
    DownloadHandlerFile handler(target.string(), 4096);
    // Nothing is sent yet, so progress has to come out as 0 although the length it is measured
    // against is also 0.
    EXPECT_EQ(handler.GetProgress(), 0.0f);
    EXPECT_EQ(handler.contentLength(), 0);

    // Collecting the statuses in a list shows that the callback ran exactly once, which a flag
    // would not.
    std::vector<Status> completions;
    handler.Send(server.Url("/whole/300000"), [&](const engine::WebDownload::Result& result) {
        completions.push_back(result.status);
    });
    RunUntilDone(handler);
    ASSERT_EQ(completions, std::vector<Status>{Status::Succeeded});
    EXPECT_EQ(Read(target), Body(300000));
    EXPECT_EQ(FilesBesideTarget(), std::vector<std::string>{"tables.zip"});
    EXPECT_EQ(handler.contentLength(), 300000);
    EXPECT_EQ(handler.received(), 300000u);
    EXPECT_EQ(handler.GetProgress(), 1.0f);
}

TEST_F(DownloadHandlerFileTest, ProgressIsReportedAndAnAbortLeavesNoPartialFile) {
    WriteEarlierFile();
    {
        DownloadHandlerFile handler(target.string(), 256);
        handler.Send(server.Url("/half"));
        // No frame is stepped here, so received() has to advance without the runtime.
        for (int i = 0; i < 5000 && handler.received() < 1000; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(handler.received(), 1000u);
        EXPECT_EQ(handler.contentLength(), 2000);
        // 1000 of the announced 2000 bytes gives 0.5.
        EXPECT_FLOAT_EQ(handler.GetProgress(), 0.5f);
        EXPECT_FALSE(handler.isDone());
        EXPECT_EQ(Read(target), "earlier");  // the half-received bytes are elsewhere

        // The server still holds the connection, so the transfer can end only through this call,
        // and the status must read Aborted without a further frame.
        handler.Dispose();
        EXPECT_EQ(handler.result().status, Status::Aborted);
    }
    // Checked after the handler's scope has closed, so its destructor has run as well.
    EXPECT_EQ(FilesBesideTarget(), std::vector<std::string>{"tables.zip"});
    EXPECT_EQ(Read(target), "earlier");
}

TEST_F(DownloadHandlerFileTest, LengthChecksAndUnannouncedLengths) {
    {
        DownloadHandlerFile handler(target.string(), 4096);
        handler.Send(server.Url("/short"));
        RunUntilDone(handler);
        // 400 of 1000 announced bytes must count as a failure, although the connection closed in
        // an orderly way.
        EXPECT_EQ(handler.result().status, Status::Failed);
        EXPECT_TRUE(FilesBesideTarget().empty());
    }
    {
        DownloadHandlerFile handler(target.string(), 4096);
        handler.Send(server.Url("/open/512"));
        RunUntilDone(handler);
        EXPECT_TRUE(handler.result().ok());
        // No length was announced, so once the transfer ends the length is the 512 bytes that
        // arrived. The update_data folder did not exist in this test either; the handler had to
        // create it.
        EXPECT_EQ(handler.contentLength(), 512);
        EXPECT_EQ(handler.GetProgress(), 1.0f);
        EXPECT_EQ(Read(target), Body(512));
    }
}

}  // namespace
