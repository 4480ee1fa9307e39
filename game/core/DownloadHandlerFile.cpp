/*
 * Runs one engine download at a time: Send starts it, the getters answer from it or with fixed
 * defaults before the first Send, and Dispose stops it.
 */
#include "game/core/DownloadHandlerFile.h"

#include <algorithm>
#include <utility>

// Raised to at least 1 before the cast, as a negative size would wrap to a huge unsigned one.
DownloadHandlerFile::DownloadHandlerFile(std::string localFilePath, int bufferSize)
    : filePath(std::move(localFilePath)), bufferSize_(static_cast<std::size_t>(std::max(bufferSize, 1))) {}

DownloadHandlerFile::~DownloadHandlerFile() { Dispose(); }

void DownloadHandlerFile::Send(std::string url, OnComplete onComplete) {
    // Ends the earlier download first, since both would write to the same filePath.
    Dispose();
    engine::WebDownload::Options options;
    options.bufferSize = bufferSize_;
    options.timeout = timeout;
    options.verify = verify;
    options.onComplete = std::move(onComplete);
    download_ = std::make_unique<engine::WebDownload>(std::move(url), filePath, std::move(options));
}

std::int64_t DownloadHandlerFile::contentLength() const {
    if (!download_) return 0;
    return std::max<std::int64_t>(download_->contentLength(), static_cast<std::int64_t>(download_->bytesReceived()));
}

std::uint64_t DownloadHandlerFile::received() const { return download_ ? download_->bytesReceived() : 0; }

float DownloadHandlerFile::GetProgress() const { return download_ ? download_->progress() : 0.0f; }

bool DownloadHandlerFile::isDone() const { return download_ && download_->isDone(); }

engine::WebDownload::Result DownloadHandlerFile::result() const {
    return download_ ? download_->result() : engine::WebDownload::Result{};
}

void DownloadHandlerFile::Dispose() {
    if (!download_) return;
    // The download's end removes its temporary file; waiting for it leaves nothing half-written.
    download_->Abort();
    // The ended download is kept, so the getters still answer from it until the next Send replaces
    // it.
    download_->Wait();
}
