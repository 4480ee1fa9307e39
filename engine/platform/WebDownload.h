#pragma once
// Streams a plain-http URL into a file on a thread of its own. The bytes go to a temporary file
// beside the target, which is renamed to the target only once the whole body has arrived (and
// passed the optional size and content checks): an aborted or failed download leaves no file
// behind, and an earlier file at the target stays as it was. An answer other than 2xx, a body
// shorter than announced, a body longer than allowed, a time-out or an abort is a failure, never a
// success. Interim 1xx answers are skipped.
//
// Progress and completion callbacks run on the main thread: each frame of the runtime that was
// current when the download started, or whenever the caller calls DispatchCallbacks.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace engine {

namespace detail {
struct WebDownloadState;
}

class WebDownload {
public:
    enum class Status { Running, Succeeded, Failed, Aborted };

    struct Result {
        Status status = Status::Running;
        int httpStatus = 0;  // 0 when no answer arrived
        std::string error;   // empty on success
        std::uint64_t received = 0;
        std::int64_t contentLength = -1;  // -1 when the server announced none

        bool ok() const { return status == Status::Succeeded; }
    };

    struct Options {
        // For the whole download, from connecting to the last byte.
        std::chrono::milliseconds timeout{60000};
        std::size_t bufferSize = 16 * 1024;
        // The download fails unless exactly this many bytes arrive.
        std::optional<std::uint64_t> expectedSize;
        // Without an expected size, a body (announced or not) longer than this fails the download, so
        // that a server cannot fill the disk.
        std::uint64_t maxSize = 256ull * 1024 * 1024;
        // Checks the finished temporary file (a checksum, say) on the download's thread; a non-empty
        // answer fails the download with that text.
        std::function<std::string(const std::filesystem::path& file)> verify;
        // Main thread. Progress comes at most once per dispatch, with the latest counts.
        std::function<void(std::uint64_t received, std::int64_t contentLength)> onProgress;
        std::function<void(const Result& result)> onComplete;
    };

    // Starts at once.
    WebDownload(std::string url, std::filesystem::path file);
    WebDownload(std::string url, std::filesystem::path file, Options options);
    // Aborts a running download and waits for its thread; callbacks not yet delivered are dropped.
    ~WebDownload();
    WebDownload(const WebDownload&) = delete;
    WebDownload& operator=(const WebDownload&) = delete;

    // Stops the download; it ends as Aborted unless it had already finished.
    void Abort();

    bool isDone() const;
    std::uint64_t bytesReceived() const;
    std::int64_t contentLength() const;
    // Received ÷ the larger of the announced length and the received bytes, 0 before any of either.
    float progress() const;
    // Status Running until done.
    Result result() const;
    // Blocks until done (for tools and tests; the game polls or waits for onComplete).
    void Wait() const;

    // Runs the callbacks that are due on the calling thread.
    void DispatchCallbacks();

    const std::string& url() const { return url_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::string url_;
    std::filesystem::path file_;
    std::shared_ptr<detail::WebDownloadState> shared_;
    std::thread thread_;
};

}  // namespace engine
