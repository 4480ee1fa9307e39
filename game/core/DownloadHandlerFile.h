#pragma once
// Streams a download straight into a file and reports its progress. The bytes go to a temporary
// file beside the target, which takes the target's name only once the whole body has arrived (and
// matched the announced length): an aborted or failed download leaves nothing behind and an earlier
// file at the target stays as it was until the new one replaces it. Counts are 64-bit.
// Main thread; the completion callback comes on the main thread too.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/platform/WebDownload.h"

class DownloadHandlerFile {
public:
    using OnComplete = std::function<void(const engine::WebDownload::Result& result)>;

    // Receives `bufferSize` bytes at a time into localFilePath; its folder is made when missing.
    DownloadHandlerFile(std::string localFilePath, int bufferSize);
    // Dispose.
    ~DownloadHandlerFile();
    DownloadHandlerFile(const DownloadHandlerFile&) = delete;
    DownloadHandlerFile& operator=(const DownloadHandlerFile&) = delete;

    // Starts the download of `url`; a running one is aborted first.
    void Send(std::string url, OnComplete onComplete = {});

    // The larger of the announced length and the bytes received.
    std::int64_t contentLength() const;
    std::uint64_t received() const;
    // 0 while contentLength is below 1, else received ÷ contentLength within [0, 1].
    float GetProgress() const;
    bool isDone() const;
    // Status Running until done (and before Send).
    engine::WebDownload::Result result() const;

    // Aborts a download that is not done; its partial bytes are removed.
    void Dispose();

    const std::string filePath;
    // For the next Send: the longest the whole download may take, and a check of the finished file (a
    // non-empty answer fails the download with that text and leaves no file).
    std::chrono::milliseconds timeout{60000};
    std::function<std::string(const std::filesystem::path& file)> verify;

private:
    std::size_t bufferSize_;
    std::unique_ptr<engine::WebDownload> download_;
};
