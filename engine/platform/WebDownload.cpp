/*
 * Runs an HTTP download on a worker thread and hands its outcome to the thread that dispatches
 * callbacks. The constructor creates a shared state, starts a per-frame dispatch routine if a
 * runtime is current, then starts the worker. The worker streams the body to a temporary file,
 * checks it, renames it and publishes the result under the state's mutex. Worker, routine and
 * WebDownload each hold the state by shared_ptr, so it outlives whichever ends first. Abort
 * reaches the worker through a flag and a cancel function that exists only while the network loop
 * may run.
 */
#include "engine/platform/WebDownload.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <limits>
#include <mutex>
#include <optional>
#include <vector>

#include <unistd.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/platform/HttpConnection.h"
#include "engine/routine/Waits.h"

namespace engine {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

namespace detail {

// The counters and the abort flag are atomic, so they are read without the mutex; the result, the
// delivery flags and `cancel` are guarded by it. The options are filled in before the worker
// starts and only read afterwards.
struct WebDownloadState {
    using Options = WebDownload::Options;
    using Result = WebDownload::Result;

    Options options;
    std::atomic<std::uint64_t> received{0};
    std::atomic<std::int64_t> contentLength{-1};
    std::atomic<bool> abortRequested{false};

    mutable std::mutex mutex;
    mutable std::condition_variable finished;
    Result result;  // status Running until done
    bool progressDue = false;
    bool completionDue = false;
    bool completionDelivered = false;
    bool detached = false;  // the WebDownload is gone: deliver nothing more
    // Set while the download's io loop runs, so that Abort can cancel what is pending.
    std::function<void()> cancel;

    // Runs what is due; true once nothing more will ever be due.
    static bool Dispatch(const std::shared_ptr<WebDownloadState>& shared) {
        bool progress = false;
        bool completion = false;
        Result outcome;
        {
            // Held only while the flags are taken. The callbacks run unlocked because they may
            // call result(), isDone() or Abort(), which lock this same non-recursive mutex.
            std::lock_guard lock(shared->mutex);
            if (shared->detached) return true;
            // Taking and clearing the flag in one step folds many chunks into one call: ten chunks
            // between two frames give one onProgress with the latest counts.
            progress = std::exchange(shared->progressDue, false);
            completion = std::exchange(shared->completionDue, false);
            if (completion) {
                // Marked before the callback runs, so a dispatch made from inside onComplete
                // cannot deliver it twice.
                shared->completionDelivered = true;
                outcome = shared->result;
            }
        }
        // The callbacks may destroy the WebDownload; `shared` keeps what they run on alive.
        if (progress && shared->options.onProgress) {
            SafeCallback([&] { shared->options.onProgress(shared->received.load(), shared->contentLength.load()); });
        }
        if (completion && shared->options.onComplete) {
            SafeCallback([&] { shared->options.onComplete(outcome); });
        }
        // Locked afresh, since a callback may have destroyed the WebDownload and set `detached`
        // meanwhile.
        std::lock_guard lock(shared->mutex);
        return shared->detached || shared->completionDelivered;
    }

    template <class F>
    static void SafeCallback(F&& callback) {
        // An exception is logged and goes no further, so a throwing onProgress neither prevents
        // onComplete nor ends the frame routine.
        try {
            callback();
        } catch (...) {
            Debug::LogCurrentException();
        }
    }
};

}  // namespace detail

namespace {

using detail::WebDownloadState;

// Takes the pointer by value: the coroutine frame then owns a share of the state across its waits.
Routine DispatchEachFrame(std::shared_ptr<WebDownloadState> shared) {
    while (!WebDownloadState::Dispatch(shared)) co_await WaitForNextFrame();
}

// Beside the target, unique to this process and download, so parallel downloads never share one.
std::filesystem::path TemporaryPath(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    // For "level.bin" in process 4711 the first name is "level.bin.part-4711-1". Staying in the
    // target's folder lets the final rename work within one file system.
    return file.parent_path() / (file.filename().string() + ".part-" + std::to_string(::getpid()) + "-" +
                                 std::to_string(++counter));
}

// Errors reach logs and screens: name the file, not the device's folders (they carry the user's name).
std::string Shown(const std::filesystem::path& path) { return path.filename().string(); }

// One download attempt, run entirely on the worker thread. It holds the state by reference, which
// is valid because the thread's lambda owns a shared_ptr to it for longer.
class Transfer {
public:
    // A buffer size of 0 is raised to 1, since an empty buffer could never take in a byte.
    Transfer(WebDownloadState& shared, std::string url, std::filesystem::path file)
        : shared_(shared), url_(std::move(url)), file_(std::move(file)), buffer_(std::max<std::size_t>(shared.options.bufferSize, 1)) {}

    WebDownload::Result Run() {
        WebDownload::Result result;
        auto parsed = http_detail::ParseHttpUrl(url_);
        if (!parsed) return Fail(result, "unsupported URL: " + url_);

        std::error_code fileError;
        // A bare file name has no parent path, and there is no folder to create for it.
        if (!file_.parent_path().empty()) std::filesystem::create_directories(file_.parent_path(), fileError);
        if (fileError) return Fail(result, "could not create the folder of " + Shown(file_) + ": " + fileError.message());
        temporary_ = TemporaryPath(file_);
        out_.open(temporary_, std::ios::binary | std::ios::trunc);
        if (!out_) return Fail(result, "could not write " + Shown(temporary_));

        try {
            Exchange(*parsed, result);
        } catch (const std::exception& error) {
            // A reason already recorded by a handler is more specific than the exception's text,
            // so it is kept.
            if (result.error.empty()) result.error = error.what();
        }
        // Closing flushes what the stream still buffers, so verify sees the whole file, and a
        // write that fails only now shows in the fail() check below.
        out_.close();
        result.received = shared_.received;
        result.contentLength = shared_.contentLength;
        if (shared_.abortRequested && result.error.empty()) result.error = "aborted";
        if (!result.error.empty()) return Fail(result, result.error);
        if (out_.fail()) return Fail(result, "could not write " + Shown(temporary_));

        const auto& expected = shared_.options.expectedSize;
        // Catches a complete answer that is too short. With 1000 expected, a body of 999 bytes
        // ends up here, while one of 1001 is already stopped by the parser's body limit.
        if (expected && *expected != result.received) {
            return Fail(result, "expected " + std::to_string(*expected) + " bytes, received " +
                                    std::to_string(result.received));
        }
        if (shared_.options.verify) {
            std::string refusal;
            try {
                // An exception from the check counts as a refusal, with its message as the reason.
                refusal = shared_.options.verify(temporary_);
            } catch (const std::exception& error) {
                refusal = error.what();
            }
            if (!refusal.empty()) return Fail(result, refusal);
        }
        // Verification may take a while, so an abort made during it is honoured before the target
        // is touched.
        if (shared_.abortRequested) return Fail(result, "aborted");
        // The only step that changes the target; on POSIX it replaces an existing file in one go.
        std::filesystem::rename(temporary_, file_, fileError);
        if (fileError) return Fail(result, "could not move the download to " + Shown(file_) + ": " + fileError.message());
        result.status = WebDownload::Status::Succeeded;
        return result;
    }

private:
    // Drives the whole network exchange as a chain of handlers on a local io loop, all run by this
    // thread inside run_for. Handlers leave their outcome in `failure` or result.error and simply
    // return; with nothing further pending the loop ends, and the outcome is sorted out at the
    // bottom.
    void Exchange(const http_detail::HttpUrl& url, WebDownload::Result& result) {
        boost::asio::io_context io;
        tcp::resolver resolver(io);
        beast::tcp_stream stream(io);
        // Shared by successive parsers, so bytes read past an interim header are there for the
        // next one.
        beast::flat_buffer incoming;
        const auto request = http_detail::MakeGet(url);
        std::optional<http::response_parser<http::buffer_body>> parser;
        beast::error_code failure;
        const auto timeout = shared_.options.timeout;
        // An expected size takes the place of maxSize, even when it is larger.
        const std::uint64_t limit = shared_.options.expectedSize.value_or(shared_.options.maxSize);

        {
            std::lock_guard lock(shared_.mutex);
            shared_.cancel = [&io, &resolver, &stream] {
                // Abort comes from another thread, while the resolver and stream may be used only
                // from the loop's thread, so the cancelling is posted there.
                boost::asio::post(io, [&resolver, &stream] {
                    resolver.cancel();
                    stream.cancel();
                });
            };
        }
        std::function<void()> readBody = [&] {
            // Starting no further read leaves the loop without work, which ends it.
            if (shared_.abortRequested) return;
            // The body is pointed at the start of the buffer for each read; the parser then lowers
            // `size` to the space left over. With 16384 bytes offered and 12288 left, 4096
            // arrived.
            parser->get().body().data = buffer_.data();
            parser->get().body().size = buffer_.size();
            http::async_read_some(stream, incoming, *parser, [&](beast::error_code ec, std::size_t) {
                // Count what arrived before looking at the error: a body cut short still wrote some.
                const std::size_t got = buffer_.size() - parser->get().body().size;
                if (got > 0) {
                    out_.write(buffer_.data(), static_cast<std::streamsize>(got));
                    if (!out_) {
                        result.error = "could not write " + Shown(temporary_);
                        return;
                    }
                    shared_.received += got;
                    NoteProgress();
                }
                // Only says that the buffer is full, which is normal for a body larger than it;
                // the next read offers it empty again.
                if (ec == http::error::need_buffer) ec = {};
                if (ec) {
                    failure = ec;
                    return;
                }
                if (!parser->is_done()) readBody();
            });
        };
        // An interim answer ("100 Continue") is not the answer: read on into a fresh parser.
        std::function<void()> readHeader = [&] {
            parser.emplace();
            // Set on each new parser, before its header is read, because emplace discards the
            // previous parser's limit.
            parser->body_limit(limit);
            http::async_read_header(stream, incoming, *parser, [&](beast::error_code ec, std::size_t) {
                if (ec) {
                    failure = ec;
                    return;
                }
                // Stored before the status is judged, so a failed result still carries, say, 404.
                result.httpStatus = static_cast<int>(parser->get().result_int());
                if (http_detail::IsInterim(parser->get().result_int())) {
                    readHeader();
                    return;
                }
                if (result.httpStatus < 200 || result.httpStatus >= 300) {
                    result.error = "HTTP " + std::to_string(result.httpStatus);
                    return;
                }
                if (auto length = parser->content_length()) {
                    // The shared length is signed, with -1 for unknown, so a larger value would
                    // not fit.
                    if (*length > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                        result.error = "the answer announces " + std::to_string(*length) + " bytes";
                        return;
                    }
                    shared_.contentLength = static_cast<std::int64_t>(*length);
                    NoteProgress();
                }
                // With "Content-Length: 0" the parser is done after the header, and the empty file
                // goes on to the checks.
                if (!parser->is_done()) readBody();
            });
        };

        // One deadline for the whole download: the stream's timer cancels whatever step is running.
        stream.expires_after(timeout);
        http_detail::AsyncSend(resolver, stream, url, request, [&](beast::error_code ec) {
            // On an abort without an error `failure` stays clear; the abort flag decides the
            // message below.
            if (ec || shared_.abortRequested) {
                failure = ec;
                return;
            }
            readHeader();
        });
        // The resolver has no deadline of its own; bound it with the same time-out.
        io.run_for(timeout + std::chrono::milliseconds(100));
        // The loop stops by itself once it runs out of work; still not stopped means a step was
        // pending when time ran out.
        const bool overran = !io.stopped();
        {
            // Abort calls `cancel` under the same mutex, so after this it can no longer reach the
            // local loop, resolver and stream.
            std::lock_guard lock(shared_.mutex);
            shared_.cancel = nullptr;
        }
        if (!result.error.empty()) return;
        // Tested before `failure`, because cancelling makes the pending step report an error of
        // its own.
        if (shared_.abortRequested) {
            result.error = "aborted";
        } else if (overran || failure == beast::error::timeout) {
            result.error = "timed out";
        } else if (failure == http::error::partial_message || failure == http::error::end_of_stream) {
            result.error = "the connection closed after " + std::to_string(shared_.received.load()) + " of " +
                           (shared_.contentLength >= 0 ? std::to_string(shared_.contentLength.load()) : "?") + " bytes";
        } else if (failure) {
            result.error = http_detail::Describe(failure, limit);
        } else if (!parser || !parser->is_done()) {
            result.error = "the answer ended early";
        }
    }

    void NoteProgress() {
        std::lock_guard lock(shared_.mutex);
        shared_.progressDue = true;
    }

    // The common exit for failures: closes and removes the temporary file, if one was named, and
    // refreshes the counts. Once an abort was requested the status is Aborted, whatever the error
    // text says.
    WebDownload::Result& Fail(WebDownload::Result& result, std::string error) {
        if (out_.is_open()) out_.close();
        if (!temporary_.empty()) {
            std::error_code ignored;
            std::filesystem::remove(temporary_, ignored);
        }
        result.status = shared_.abortRequested ? WebDownload::Status::Aborted : WebDownload::Status::Failed;
        result.error = std::move(error);
        result.received = shared_.received;
        result.contentLength = shared_.contentLength;
        return result;
    }

    WebDownloadState& shared_;
    std::string url_;
    std::filesystem::path file_;
    std::filesystem::path temporary_;
    std::ofstream out_;
    std::vector<char> buffer_;
};

}  // namespace

WebDownload::WebDownload(std::string url, std::filesystem::path file)
    : WebDownload(std::move(url), std::move(file), Options()) {}

WebDownload::WebDownload(std::string url, std::filesystem::path file, Options options)
    : url_(std::move(url)), file_(std::move(file)), shared_(std::make_shared<WebDownloadState>()) {
    shared_->options = std::move(options);
    // Without a current runtime no routine is started, and callbacks run only through
    // DispatchCallbacks.
    if (Runtime* runtime = Runtime::Current()) runtime->routines().Start(DispatchEachFrame(shared_));
    // Captures copies and the shared state rather than `this`, so the worker never touches the
    // WebDownload itself.
    thread_ = std::thread([shared = shared_, url = url_, file = file_] {
        Transfer transfer(*shared, url, file);
        Result result = transfer.Run();
        // Result and completion flag change under one lock, so a dispatch that finds completion
        // due also finds the final result.
        std::lock_guard lock(shared->mutex);
        shared->result = std::move(result);
        shared->completionDue = true;
        shared->finished.notify_all();
    });
}

WebDownload::~WebDownload() {
    // Aborting first keeps the join short; a verify callback already running is still waited for.
    // `detached` then makes the frame routine finish at its next dispatch.
    Abort();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(shared_->mutex);
    shared_->detached = true;
}

void WebDownload::Abort() {
    std::lock_guard lock(shared_->mutex);
    if (shared_->result.status != Status::Running) return;
    shared_->abortRequested = true;
    // Called with the mutex held, which cannot deadlock because it only posts to the loop. Before
    // `cancel` is set, the flag alone stops the download at its next check.
    if (shared_->cancel) shared_->cancel();
}

bool WebDownload::isDone() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->result.status != Status::Running;
}

std::uint64_t WebDownload::bytesReceived() const { return shared_->received; }

std::int64_t WebDownload::contentLength() const { return shared_->contentLength; }

float WebDownload::progress() const {
    const auto received = static_cast<double>(shared_->received.load());
    // With 50 of 200 bytes this gives 0.25. With no announced length (-1) the received count is
    // the divisor, so progress is 1 from the first byte on.
    const double length = std::max(static_cast<double>(shared_->contentLength.load()), received);
    if (length < 1.0) return 0.0f;
    return static_cast<float>(std::clamp(received / length, 0.0, 1.0));
}

WebDownload::Result WebDownload::result() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->result;
}

void WebDownload::Wait() const {
    std::unique_lock lock(shared_->mutex);
    // The predicate makes this return at once when the download finished before the call, and go
    // back to sleep on a spurious wake-up.
    shared_->finished.wait(lock, [&] { return shared_->result.status != Status::Running; });
}

void WebDownload::DispatchCallbacks() { WebDownloadState::Dispatch(shared_); }

}  // namespace engine
