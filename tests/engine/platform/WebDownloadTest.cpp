#include "engine/platform/WebDownload.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "tests/engine/platform/LocalHttpPeer.h"
#include "tests/engine/platform/ScriptedHttpServer.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace fs = std::filesystem;
using tcp = boost::asio::ip::tcp;
using engine::WebDownload;

// Byte i is i % 251, a period that does not divide the buffer and chunk sizes used here, so a
// lost, doubled or swapped piece changes the content. Byte 4096, for instance, is 80 where byte 0
// is 0.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i % 251);
    return bytes;
}

// Serves 127.0.0.1, one thread per connection:
//   /file/N     N bytes with their length
//   /chunked/N  N bytes in chunks, no length announced
//   /missing    404
//   /short      announces 1000 bytes, sends 400 and closes
//   /stall      announces 100000 bytes, sends 5000 and waits until the test ends
class TestServer {
public:
    std::string Url(const std::string& target) const { return peer_.Url(target); }

private:
    // Runs on the connection's thread and chooses the answer by the request's path. Returning lets
    // the peer shut the connection down, which is what cuts /short off after 400 bytes. The text
    // after /file/ (6 characters) and /chunked/ (9) must be a number, as std::stoul throws
    // otherwise.
    static void Serve(tcp::socket& socket, const test_http::LocalHttpPeer::Request& request,
                      const std::atomic<bool>& stopping) {
        // A client that aborts or times out closes the connection while the server may still be
        // writing. Taking the error as a code matters because an exception leaving a connection
        // thread would end the whole test process.
        beast::error_code ec;
        const std::string target(request.target());
        if (target.rfind("/file/", 0) == 0) {
            http::response<http::string_body> response{http::status::ok, 11};
            response.body() = Pattern(std::stoul(target.substr(6)));
            // Sets Content-Length from the body, which must therefore be filled in first.
            response.prepare_payload();
            http::write(socket, response, ec);
        } else if (target.rfind("/chunked/", 0) == 0) {
            const std::string body = Pattern(std::stoul(target.substr(9)));
            http::response<http::empty_body> head{http::status::ok, 11};
            head.chunked(true);
            http::response_serializer<http::empty_body> serializer{head};
            // Sends the head alone; the chunks are then framed and written by hand.
            http::write_header(socket, serializer, ec);
            // A body of 50000 bytes goes out as seven chunks of 7000 and one of 1000.
            for (std::size_t at = 0; at < body.size() && !ec; at += 7000) {
                boost::asio::write(socket, http::make_chunk(boost::asio::buffer(body.data() + at, std::min<std::size_t>(7000, body.size() - at))), ec);
            }
            // The empty last chunk marks the end of the body; without it the client could not tell
            // a finished transfer from a broken one.
            boost::asio::write(socket, http::make_chunk_last(), ec);
        } else if (target == "/short" || target == "/stall") {
            const bool stall = target == "/stall";
            // Written by hand because the announced length has to differ from the number of bytes
            // that follow.
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: " + std::string(stall ? "100000" : "1000") + "\r\n\r\n";
            boost::asio::write(socket, boost::asio::buffer(head), ec);
            // The buffer only points at the temporary pattern, which lives until this blocking
            // write returns.
            boost::asio::write(socket, boost::asio::buffer(Pattern(stall ? 5000 : 400)), ec);
            while (stall && !stopping) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        } else {
            http::response<http::string_body> response{http::status::not_found, 11};
            response.body() = "no such file";
            response.prepare_payload();
            http::write(socket, response, ec);
        }
    }

    test_http::LocalHttpPeer peer_{&TestServer::Serve};
};

class WebDownloadTest : public ::testing::Test {
protected:
    WebDownloadTest() {
        static std::atomic<int> counter{0};
        // The process id keeps parallel test processes apart, the counter the tests within one
        // process.
        folder = fs::temp_directory_path() / ("webdownload-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        fs::create_directories(folder);
    }
    // The downloads are locals of the test bodies and have ended by now. The server is still up
    // and closes afterwards, when the members are destroyed.
    ~WebDownloadTest() override { fs::remove_all(folder); }

    // A file that cannot be opened reads as an empty string.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Every file below the folder, by name relative to it.
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // Folders are left out, so one that a download created does not count as a leftover.
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).string());
        }
        return names;
    }
    // Polls without asserting on time; the bound only keeps a broken build from hanging.
    template <class Predicate>
    static bool Eventually(Predicate done) {
        // At most 2000 waits of 5 ms, about ten seconds; the condition is asked once more at the
        // end and that answer is returned.
        for (int i = 0; i < 2000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return done();
    }

    engine::LogCapture logs;
    TestServer server;
    fs::path folder;
};

TEST_F(WebDownloadTest, AFinishedDownloadAppearsWholeUnderItsName) {
    // A body with its length, one without, and an empty one. They share one target, which is why
    // the round removes the file at its end.
    for (const std::string route : {"/file/300000", "/chunked/50000", "/file/0"}) {
        // The update folder does not exist in the first round, so the download has to create it.
        const fs::path target = folder / "update" / "data.zip";
        std::vector<WebDownload::Result> completions;
        WebDownload::Options options;
        // Far smaller than the two large bodies, so they cannot pass through the buffer in one go.
        options.bufferSize = 4096;
        options.onComplete = [&](const WebDownload::Result& result) { completions.push_back(result); };
        WebDownload download(server.Url(route), target, options);
        download.Wait();
        download.DispatchCallbacks();
        // The second call must not deliver the completion again.
        download.DispatchCallbacks();

        const std::size_t size = std::stoul(route.substr(route.rfind('/') + 1));
        ASSERT_EQ(completions.size(), 1u) << route;
        EXPECT_TRUE(completions[0].ok()) << route << ": " << completions[0].error;
        EXPECT_EQ(completions[0].httpStatus, 200);
        EXPECT_EQ(completions[0].received, size);
        // A length of -1 stands for one the server did not announce.
        EXPECT_EQ(completions[0].contentLength, route.starts_with("/chunked") ? -1 : static_cast<std::int64_t>(size));
        // Comparing inside EXPECT_TRUE keeps a failure from printing up to 300000 bytes.
        EXPECT_TRUE(Read(target) == Pattern(size)) << route;
        EXPECT_EQ(Files(), std::vector<std::string>{"update/data.zip"});  // no temporary file left
        fs::remove(target);
    }
}

TEST_F(WebDownloadTest, ProgressIsReportedAndAnAbortLeavesNoFile) {
    const fs::path target = folder / "data.zip";
    // An earlier file under the target name, which an unfinished download must leave untouched.
    std::ofstream(target) << "the installed one";
    std::vector<std::pair<std::uint64_t, std::int64_t>> reports;
    std::vector<WebDownload::Result> completions;
    WebDownload::Options options;
    options.onProgress = [&](std::uint64_t received, std::int64_t total) { reports.emplace_back(received, total); };
    options.onComplete = [&](const WebDownload::Result& result) { completions.push_back(result); };
    WebDownload download(server.Url("/stall"), target, options);

    // The server sends exactly 5000 bytes and then goes quiet, so the values checked below hold
    // still while the download is running.
    ASSERT_TRUE(Eventually([&] { return download.bytesReceived() == 5000; }));
    EXPECT_FALSE(download.isDone());
    EXPECT_EQ(download.contentLength(), 100000);
    // 5000 of 100000 bytes.
    EXPECT_FLOAT_EQ(download.progress(), 0.05f);
    download.DispatchCallbacks();
    ASSERT_FALSE(reports.empty());
    // How many reports came before is left open; the last one has to carry the current state.
    EXPECT_EQ(reports.back(), (std::pair<std::uint64_t, std::int64_t>{5000, 100000}));
    EXPECT_EQ(Files().size(), 2u);  // the earlier file and the temporary one

    download.Abort();
    download.Wait();
    // An abort asked for by the caller still delivers a completion, unlike dropping the object.
    download.DispatchCallbacks();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].status, WebDownload::Status::Aborted);
    EXPECT_FALSE(completions[0].ok());
    EXPECT_EQ(Files(), std::vector<std::string>{"data.zip"});
    EXPECT_EQ(Read(target), "the installed one");
}

TEST_F(WebDownloadTest, FailuresAreReportedAndLeaveNoFile) {
    // One failing download. The status is the one the server sent, even if the body failed later,
    // so /short and /stall give 200; it is 0 for the URL that is refused as unsupported.
    struct Case {
        std::string url;
        std::string error;  // contained in the reported error
        int httpStatus;
        std::optional<std::uint64_t> expectedSize;
        std::string refusal;  // what the content check answers
        std::chrono::milliseconds timeout{5000};
    };
    const std::vector<Case> cases = {
        {server.Url("/missing"), "HTTP 404", 404, {}, {}},
        {server.Url("/short"), "closed after 400 of 1000 bytes", 200, {}, {}},
        {server.Url("/file/10"), "expected 11 bytes, received 10", 200, 11, {}},
        {server.Url("/file/10"), "checksum mismatch", 200, {}, "checksum mismatch"},
        {server.Url("/stall"), "timed out", 200, {}, {}, std::chrono::milliseconds(300)},
        {"https://127.0.0.1/file/10", "unsupported URL", 0, {}, {}},
    };
    for (const Case& c : cases) {
        WebDownload::Options options;
        options.expectedSize = c.expectedSize;
        options.timeout = c.timeout;
        // The text that the check returns is what the download reports as its error.
        if (!c.refusal.empty()) options.verify = [&](const fs::path&) { return c.refusal; };
        int completions = 0;
        // Runs inside DispatchCallbacks on the test's thread, so the counter needs no lock.
        options.onComplete = [&](const WebDownload::Result& result) {
            ++completions;
            EXPECT_EQ(result.status, WebDownload::Status::Failed) << c.url;
            EXPECT_NE(result.error.find(c.error), std::string::npos) << c.url << ": [" << result.error << "]";
            EXPECT_EQ(result.httpStatus, c.httpStatus) << c.url;
        };
        WebDownload download(c.url, folder / "data.zip", options);
        download.Wait();
        download.DispatchCallbacks();
        // Counted outside the callback, because the checks inside it would pass unnoticed if it
        // were not called.
        EXPECT_EQ(completions, 1) << c.url;
        EXPECT_TRUE(Files().empty()) << c.url;
    }
}

TEST_F(WebDownloadTest, TheRuntimeFrameDeliversTheCallbacksOnItsThread) {
    engine::Runtime runtime;
    std::vector<std::thread::id> calledOn;
    WebDownload::Options options;
    options.onComplete = [&](const WebDownload::Result&) { calledOn.push_back(std::this_thread::get_id()); };
    WebDownload download(server.Url("/file/1000"), folder / "a.bin", options);
    download.Wait();
    EXPECT_TRUE(calledOn.empty());  // nothing runs on the download's own thread
    // The test does not dispatch by hand here; the runtime's frames do it. Two frames with one
    // expected call also show that the later frame does not repeat it.
    runtime.StepFrames(2, 0.1f);
    ASSERT_EQ(calledOn.size(), 1u);
    EXPECT_EQ(calledOn[0], std::this_thread::get_id());
}

TEST_F(WebDownloadTest, DroppingARunningDownloadAbortsItAndDeliversNothing) {
    // Declared outside the block so that it outlives the download whose callback refers to it.
    int completions = 0;
    {
        WebDownload::Options options;
        options.onComplete = [&](const WebDownload::Result&) { ++completions; };
        WebDownload download(server.Url("/stall"), folder / "data.zip", options);
        // Waits until bytes have arrived, so that the end of the block drops a transfer that is
        // under way.
        ASSERT_TRUE(Eventually([&] { return download.bytesReceived() > 0; }));
    }
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Files().empty());
}

// A server must not fill the disk nor pass an interim answer off as the download.
TEST_F(WebDownloadTest, HostileAnswersFailWithinTheirLimitOrYieldTheRealBody) {
    // One scripted answer with the limits the download runs under; expectedSize and maxSize both
    // bound what may be received.
    struct Case {
        const char* name;
        test_http::Script script;
        std::optional<std::uint64_t> expectedSize;
        std::uint64_t maxSize;
        std::string error;  // empty: succeeds with the body "done"
    };
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    // The two endless bodies repeat 1024 bytes of content (400 in the chunk header is
    // hexadecimal), so eight repeats fill the 8192 allowed and the ninth goes over. The announced
    // lengths come with a connection held open, so they must fail on the header without waiting
    // for a body. 2^63 is one more than a signed 64-bit length can hold, and its maxSize is the
    // largest possible so that the ordinary limit does not catch it first.
    const std::vector<Case> cases = {
        {"endless body without a length", {ok + "Connection: close\r\n\r\n", 0, {}, false, std::string(1024, 'b')}, {}, 8192,
         "longer than 8192 bytes"},
        {"endless chunks", {ok + "Transfer-Encoding: chunked\r\n\r\n", 0, {}, false, "400\r\n" + std::string(1024, 'a') + "\r\n"},
         {}, 8192, "longer than 8192 bytes"},
        {"announced beyond the limit", {ok + "Content-Length: 74088185856\r\n\r\nab", 0, {}, true}, {}, 8192, "longer than"},
        {"announced beyond the expected size", {ok + "Content-Length: 1000\r\n\r\n", 0, {}, true}, 100, 8192,
         "longer than 100 bytes"},
        {"2^63 announced", {ok + "Content-Length: 9223372036854775808\r\n\r\n", 0, {}, true}, {}, ~0ull, "announces"},
        {"interim answer first", {"HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 4\r\n\r\ndone"}, {}, 8192, ""},
    };
    for (const Case& c : cases) {
        // Declared before the download, so it is destroyed after it and the server outlasts the
        // client.
        test_http::ScriptedHttpServer peer(c.script);
        WebDownload::Options options;
        options.expectedSize = c.expectedSize;
        options.maxSize = c.maxSize;
        // Running into this would report another error than the expected one, so a limit that did
        // not work shows up as a mismatch.
        options.timeout = std::chrono::milliseconds(2000);
        WebDownload download(peer.Url(), folder / "data.zip", options);
        download.Wait();
        // The result can be read directly after Wait, without dispatching callbacks.
        const auto result = download.result();
        if (c.error.empty()) {
            EXPECT_TRUE(result.ok()) << c.name << ": " << result.error;
            EXPECT_EQ(result.httpStatus, 200) << c.name;
            EXPECT_EQ(Read(folder / "data.zip"), "done") << c.name;
            // The failing cases expect an empty folder, so a finished file must not stay for a
            // later round.
            fs::remove(folder / "data.zip");
        } else {
            EXPECT_EQ(result.status, WebDownload::Status::Failed) << c.name;
            EXPECT_NE(result.error.find(c.error), std::string::npos) << c.name << ": [" << result.error << "]";
            EXPECT_LE(result.received, c.maxSize) << c.name;
            EXPECT_TRUE(Files().empty()) << c.name;
        }
    }
}

TEST_F(WebDownloadTest, AFileErrorNamesTheFileButNotTheDevicesFolders) {
    // A regular file takes the place of the target's parent folder, so the target cannot be
    // created.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    WebDownload download(server.Url("/file/10"), folder / "blocker" / "data.zip");
    download.Wait();
    const auto result = download.result();
    EXPECT_EQ(result.status, WebDownload::Status::Failed);
    EXPECT_NE(result.error.find("data.zip"), std::string::npos) << result.error;
    // The error may name the file but must not contain the path of the folder it was meant for.
    EXPECT_EQ(result.error.find(folder.string()), std::string::npos) << result.error;
}

}  // namespace
