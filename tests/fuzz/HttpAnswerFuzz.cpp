// Any bytes as the answer of a server on 127.0.0.1, read by WebRequest and by WebDownload: each ends in
// a result (never a crash, a hang or an allocation of an announced length), and a failed download
// leaves no file.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include "engine/base/Debug.h"
#include "engine/platform/WebDownload.h"
#include "engine/platform/WebRequest.h"

namespace {

namespace beast = boost::beast;
using tcp = boost::asio::ip::tcp;

// Answers every connection with the current input, then closes it.
class Peer {
public:
    // Port 0 lets the system pick a free port, which Url() reads back from the acceptor. The
    // thread starts in the constructor body, when mutex_ and answer_ already exist.
    Peer() : acceptor_(io_, {boost::asio::ip::make_address("127.0.0.1"), 0}) {
        thread_ = std::thread([this] {
            for (;;) {
                tcp::socket socket(io_);
                beast::error_code ec;
                acceptor_.accept(socket, ec);
                if (ec) continue;
                beast::flat_buffer buffer;
                beast::http::request<beast::http::empty_body> request;
                // The request is read before answering; if that fails, the connection closes
                // without an answer.
                beast::http::read(socket, buffer, request, ec);
                if (ec) continue;
                std::string answer;
                {
                    // Copies the answer under the lock and sends it after release, so a slow
                    // client cannot hold up SetAnswer.
                    std::lock_guard lock(mutex_);
                    answer = answer_;
                }
                // The error is not looked at: a client may hang up early, for instance once its
                // size limit is passed.
                boost::asio::write(socket, boost::asio::buffer(answer), ec);
                socket.shutdown(tcp::socket::shutdown_both, ec);
            }
        });
        // The loop never ends, so the thread cannot be joined, and destroying a joinable
        // std::thread would terminate the program. The thread keeps using this object, which
        // therefore has to live as long as the process.
        thread_.detach();
    }

    // Call before starting the request that should receive this answer.
    void SetAnswer(std::string answer) {
        std::lock_guard lock(mutex_);
        answer_ = std::move(answer);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()) + "/x"; }

private:
    boost::asio::io_context io_;
    tcp::acceptor acceptor_;
    std::mutex mutex_;
    std::string answer_;
    std::thread thread_;
};

Peer* peer = nullptr;
std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEnabled(false);
    // Never deleted, because the detached thread goes on using it.
    peer = new Peer();
    // The process id keeps fuzzers running side by side out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("http-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The lowest bit of the first byte picks the client: 2 goes to WebRequest, 3 to WebDownload.
    // The remaining bytes are sent as they are, status line and headers included.
    const bool download = data[0] & 1;
    peer->SetAnswer(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    constexpr std::uint64_t limit = 64 * 1024;
    if (!download) {
        const auto result = engine::WebRequest::Get(peer->Url(), std::chrono::milliseconds(2000), limit);
        if (result.text.size() > limit) std::abort();
        return 0;
    }
    engine::WebDownload::Options options;
    options.maxSize = limit;
    options.timeout = std::chrono::milliseconds(2000);
    const auto target = folder / "data.bin";
    {
        // The inner scope destroys the transfer before the folder is checked for leftovers.
        engine::WebDownload transfer(peer->Url(), target, options);
        transfer.Wait();
        const auto result = transfer.result();
        if (result.received > limit) std::abort();
        std::error_code ec;
        if (!result.ok() && std::filesystem::exists(target, ec)) std::abort();
    }
    std::error_code ignored;
    // Clears away a finished download so that the next input starts with an empty folder; a
    // missing file is fine.
    std::filesystem::remove(target, ignored);
    // Only the target may be there: no temporary file is left behind.
    if (!std::filesystem::is_empty(folder, ignored)) std::abort();
    return 0;
}
