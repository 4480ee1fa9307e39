// The configuration-data update: the table set the login reply offers, downloaded as a zip and unpacked
// below the persistent data folder.

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <openssl/evp.h>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/ZipExtract.h"
#include "engine/routine/Waits.h"
#include "game/core/Base64.h"
#include "game/core/DownloadHandlerFile.h"
#include "game/player/UserData.h"

namespace {

namespace fs = std::filesystem;

// Bytes per read, both for the download handler and for hashing the finished archive.
constexpr int kBufferSize = 4096;
constexpr int kDefaultTimeoutSeconds = 60;
// The doubling would pass the range of the time-out after some 25 retries; no server wait is worth more.
constexpr std::int64_t kMaxTimeoutSeconds = 600;
// Counts the first try as well, so at most three retries follow it.
constexpr int kMaxAttempts = 4;

fs::path DataFolder() { return fs::path(engine::Application::persistentDataPath()); }

// Names the installed version in Base64. It lies beside the version folders, so replacing one of
// them leaves it in place.
fs::path CheckFilePath() { return DataFolder() / "update_data" / "update_data.crc"; }

// The version names a folder that is deleted and refilled: only digits, never a path.
bool IsVersionText(const std::string& version) {
    // "20240105" passes; "", "1.2", "../x" and a text of 20 digits do not. The cast to unsigned
    // char keeps isdigit defined for bytes above 127.
    return !version.empty() && version.size() <= 19 &&
           std::all_of(version.begin(), version.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// Turns the requested time-out into the one used: 0 or less gives 60, 45 stays 45, 5000 is held at
// 600.
int EffectiveTimeout(int timeout) {
    if (timeout < 1) return kDefaultTimeoutSeconds;
    return static_cast<int>(std::min<std::int64_t>(timeout, kMaxTimeoutSeconds));
}

// Multiplies in 64 bits so a large int cannot overflow before the cap. From 60 the attempts wait
// 60, 120, 240 and 480 seconds; from 400 they wait 400, then 600 each time. A value below 1 stays
// below 1 and so gets the default again.
int Doubled(int timeout) { return static_cast<int>(std::min<std::int64_t>(std::int64_t{timeout} * 2, kMaxTimeoutSeconds)); }

// Hashes the file in pieces, so its size does not matter for memory, and returns lowercase hex.
// Throws when the file cannot be opened or the digest cannot be set up.
std::string Sha256Hex(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("could not read " + file.filename().string());
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) throw std::runtime_error("SHA-256 unavailable");
    std::array<char, kBufferSize> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually falls short and sets the fail state, yet its bytes count: 10000
        // bytes arrive as 4096, 4096 and 1808. Testing the stream instead of gcount would drop the
        // tail.
        if (in.gcount() > 0) EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, then the low half: 0xA7 becomes "a7".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

// Sha256Hex writes lowercase, so an announced hash in capitals has to be folded before the two are
// compared.
std::string Lowercase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Written beside and renamed over, so a reader never sees half a record.
void WriteCheckFile(const fs::path& path, const std::string& version) {
    fs::create_directories(path.parent_path());
    // In the same folder as the final file, so the rename stays within one file system.
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << Base64::Encode(version);
        // Closed before the test, because a write error may show up only when the buffer is
        // flushed.
        out.close();
        if (!out) throw std::runtime_error("could not write " + temporary.filename().string());
    }
    fs::rename(temporary, path);
}

// Unpacks the downloaded archive as `version` and records it. The archive goes to a folder of its own
// first, so a refused or broken archive leaves the installed set and the old folder as they were.
void Install(const fs::path& archive, const std::string& version, const fs::path& checkFile) {
    std::string error;
    // A negative count reports an archive that cannot be read. Zero entries is logged and left at
    // that: nothing is replaced or recorded.
    const std::int64_t entries = engine::ZipEntryCount(archive, &error);
    if (entries < 0) throw std::runtime_error(error);
    if (entries == 0) {
        engine::Debug::LogError("Update data zip file is empty");
        return;
    }
    const fs::path target = DataFolder() / "update_data" / version;
    const fs::path staging = DataFolder() / "update_data" / (version + ".unpacking");
    std::error_code ignored;
    // Clears what an interrupted run may have left, so old files do not mix with the new set.
    fs::remove_all(staging, ignored);
    const engine::ZipExtractResult extracted = engine::ExtractZip(archive, staging);
    if (!extracted.ok()) {
        fs::remove_all(staging, ignored);
        throw std::runtime_error("Update data zip file refused: " + extracted.error);
    }
    // A folder cannot be renamed onto one that has content, so the old folder of this version goes
    // first, after the unpacking has succeeded.
    fs::remove_all(target);
    fs::rename(staging, target);
    // Recorded last. A run cut short before this point leaves the check file on its earlier
    // version, and the next DownloadUpdateData fetches the set again.
    WriteCheckFile(checkFile, version);
    fs::remove(archive, ignored);
}

}  // namespace

// Returns "default" when no check file exists or it cannot be read or decoded. That word is no
// digit text, so it never equals a version that IsVersionText accepts.
std::string UserData::GetUpdateDataVersion() {
    const fs::path path = CheckFilePath();
    try {
        std::error_code missing;
        if (!fs::exists(path, missing)) return "default";
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("could not read " + path.filename().string());
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        std::optional<std::string> version = Base64::Decode(text);
        if (!version) throw std::runtime_error("the check file is not Base64");
        return *version;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("Error GetUpdateDataVersion: ") + error.what());
        return "default";
    }
}

// Skips the download when the network is reported unreachable or the check file already names this
// version. The texts come by value because the coroutine outlives the caller's arguments across
// its waits.
engine::Routine UserData::DownloadUpdateData(std::string url, std::string version, int timeout, std::string sha256) {
    if (IsInternetReachable && !IsInternetReachable()) co_return;
    const fs::path checkFile = CheckFilePath();
    std::error_code missing;
    if (fs::exists(checkFile, missing) && GetUpdateDataVersion() == version) {
        engine::Debug::Log("Update data already exists" + checkFile.string());
        co_return;
    }
    co_await DoUpdateDataDownload(std::move(url), std::move(version), timeout, checkFile.string(), std::move(sha256));
}

// One attempt: send, poll until done or timed out, then install, give up, or await itself with a
// doubled time-out and the next attempt number.
engine::Routine UserData::DoUpdateDataDownload(std::string url, std::string version, int timeout,
                                               std::string checkFilePath, std::string sha256, int attempt) {
    if (!IsVersionText(version)) {
        engine::Debug::LogError("Update data version is not a number: \"" + version + "\"");
        co_return;
    }
    const fs::path archive = DataFolder() / "update_data.zip";
    std::error_code ignored;
    // A leftover archive from an earlier attempt must not be taken for this one's result.
    fs::remove(archive, ignored);

    const int effective = EffectiveTimeout(timeout);
    auto request = std::make_unique<DownloadHandlerFile>(archive.string(), kBufferSize);
    request->timeout = std::chrono::seconds(effective);
    // Lets the loop tell a hash mismatch from a transfer error. The verify callback shares the
    // flag, so it stays valid for as long as the handler keeps that callback.
    auto refused = std::make_shared<bool>(false);
    // With no announced hash the archive is installed without this comparison.
    if (!sha256.empty()) {
        request->verify = [expected = Lowercase(sha256), refused](const fs::path& file) -> std::string {
            const std::string actual = Sha256Hex(file);
            // An empty text accepts the file; any other text is the reason for refusing it.
            if (actual == expected) return {};
            *refused = true;
            return "SHA-256 " + actual + " is not the announced " + expected;
        };
    }
    engine::Debug::Log("Update data download attempt " + std::to_string(attempt) + " of " + std::to_string(kMaxAttempts) +
               ", time-out " + std::to_string(effective) + " s");
    request->Send(url);
    const float sentAt = engine::Time::realtimeSinceStartup();

    bool retry = false;
    for (;;) {
        // Tested before the time-out, so a download that finished during the last wait still
        // counts.
        if (request->isDone()) {
            const engine::WebDownload::Result result = request->result();
            if (result.ok()) {
                if (result.received > 0) {
                    engine::Debug::Log("Update data downloaded successfully");
                    // Releases the handler before Install opens, unpacks and deletes the archive;
                    // the result was taken beforehand.
                    request.reset();
                    Install(archive, version, checkFilePath);
                } else {
                    engine::Debug::LogError("Failed to download update data: " + result.error);
                }
            } else if (*refused) {
                engine::Debug::LogError("Update data url: " + url + " error: " + result.error);
            } else if (result.httpStatus != 0 && (result.httpStatus < 200 || result.httpStatus >= 300)) {
                engine::Debug::Log("Update data url: " + url + " error: " + result.error);
            } else {
                engine::Debug::Log("Update data url: " + url + " error: " + result.error);
                retry = true;
            }
            break;
        }
        if (engine::Time::realtimeSinceStartup() - sentAt >= static_cast<float>(effective)) {
            engine::Debug::Log("请求超时");
            // Stops the transfer, then waits one poll interval before the next attempt removes and
            // rewrites the same archive path.
            request->Dispose();
            request.reset();
            co_await engine::WaitForSecondsRealtime(UpdateDataPollSeconds);
            retry = true;
            break;
        }
        co_await engine::WaitForSecondsRealtime(UpdateDataPollSeconds);
    }
    request.reset();
    if (!retry) co_return;
    if (attempt >= kMaxAttempts) {
        engine::Debug::LogError("Update data: no download after " + std::to_string(attempt) + " attempts");
        co_return;
    }
    // Passes on the doubled request value, not the effective one; the next attempt applies default
    // and cap itself.
    co_await DoUpdateDataDownload(std::move(url), std::move(version), Doubled(timeout), std::move(checkFilePath),
                                  std::move(sha256), attempt + 1);
}
