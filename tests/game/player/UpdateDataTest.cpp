/*
 * Drives the download and installation of update data against a local archive server and inspects
 * the files, logs and version left behind. Each test gets its own temporary folder as the
 * persistent data path. Run wraps the update coroutine, steps the engine one simulated second per
 * frame until it ends, and passes its exception on to the test. An installed set is a folder named
 * after its version plus a check file that records the version in Base64, and most tests compare
 * both. The last test goes through the whole login instead of calling the download directly.
 */
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>
#include <zip.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/engine/platform/ZipFixture.h"
#include "tests/game/player/ArchiveServer.h"
#include <openssl/evp.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/platform/Application.h"
#include "game/core/Base64.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"
#include "sdk/nakama/InProcessClient.h"
#include "game/player/LoginData.h"

namespace {

namespace fs = std::filesystem;

using sc::test::Answer;
using sc::test::ArchiveServer;

using Entries = sc::test::ZipEntries;

// A file that is missing reads as an empty string, so comparing the contents also fails when the
// file was never written. Binary mode keeps archive bytes unchanged.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& text) {
    // Parent folders are made first because a stream does not create them. The temporary stream
    // closes at the end of its statement, so the text is on disk when the function returns.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A zip archive of the entries, names as given; none makes the bare end record of an empty archive
// (libzip writes no file for an archive without entries).
std::string MakeZip(const fs::path& scratch, const Entries& entries) {
    // Four signature bytes and 18 zeros make up the 22 bytes of an end record that counts no
    // entries and has no comment.
    if (entries.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    const fs::path path = scratch / "fixture.zip";
    sc::test::WriteZip(path, entries);
    // The bytes are taken into memory before the file goes, so no fixture archive is left among
    // the files a test checks.
    std::string bytes = ReadFile(path);
    fs::remove(path);
    return bytes;
}

// Gives upper-case hex, two digits per byte with the high half first: the byte 0xAB becomes "AB",
// and a whole digest 64 characters.
std::string Sha256(const std::string& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_sha256(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0xF];
    }
    return hex;
}

// Turns the end of a routine into something a plain loop can poll. An exception is stored instead
// of leaving the coroutine, and done is set last on both paths, so whoever sees it true can
// already read the failure. The routine is taken by value so that it lives in the coroutine's own
// frame across suspensions.
engine::Routine Finish(engine::Routine routine, bool& done, std::exception_ptr& failure) {
    try {
        co_await std::move(routine);
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
}

class UpdateDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders; the removal clears what an aborted run with the same id may have left.
        root_ = fs::temp_directory_path() / ("update-data-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        data_ = root_ / "persistent";
        fs::create_directories(data_);
        engine::Application::SetPersistentDataPath(data_.string());
    }
    void TearDown() override {
        // The reachability hook is static, so the offline test would otherwise change the tests
        // after it.
        UserData::IsInternetReachable = nullptr;
        fs::remove_all(root_);
    }

    // Runs the routine on stepped frames of one simulated second each until it ends.
    void Run(engine::Routine routine) {
        bool done = false;
        std::exception_ptr failure;
        runtime_.routines().Start(Finish(std::move(routine), done, failure));
        // The limit of 4000 frames is 4000 simulated seconds, well above the longest wait here.
        // The 2 ms of real sleep give the server time to answer, since simulated time alone would
        // run ahead of it.
        for (int frame = 0; frame < 4000 && !done; ++frame) {
            runtime_.Step(1.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done) << "the update never finished";
        // Rethrown on the test's own stack, where EXPECT_THROW can catch it.
        if (failure) std::rethrow_exception(failure);
    }

    std::vector<std::string> LogsContaining(const std::string& part) {
        std::vector<std::string> found;
        for (const auto& entry : logs_.Entries())
            if (entry.message.find(part) != std::string::npos) found.push_back(entry.message);
        return found;
    }

    void ClearLogs() { logs_.Clear(); }

    // The time-out each attempt announced, in order.
    std::vector<int> AttemptTimeouts() {
        std::vector<int> seconds;
        for (const auto& line : LogsContaining("Update data download attempt")) {
            // The searched text "time-out " is 9 characters long, so the substring starts at the
            // digits, and stoi stops at the first character after them.
            seconds.push_back(std::stoi(line.substr(line.find("time-out ") + 9)));
        }
        return seconds;
    }

    // The check file lies beside the version folders, not inside one, so replacing a folder leaves
    // the record alone.
    fs::path CheckFile() const { return data_ / "update_data" / "update_data.crc"; }
    fs::path Folder(const std::string& version) const { return data_ / "update_data" / version; }

    // A recorded version 5 with its folder, as an earlier install leaves it.
    void InstallPrevious() {
        // The record holds the version in Base64. Both parts are needed to show later that a
        // refused update has changed neither the recorded version nor the files.
        WriteFile(CheckFile(), Base64::Encode("5"));
        WriteFile(Folder("5") / "Items.json", "old");
    }
    void ExpectPreviousKept() {
        EXPECT_EQ(UserData::GetUpdateDataVersion(), "5");
        EXPECT_EQ(ReadFile(Folder("5") / "Items.json"), "old");
    }

    engine::Runtime runtime_;
    fs::path root_;
    fs::path data_;
    // Collects messages for the whole test; loops over cases clear it so that counts apply to one
    // case.
    engine::LogCapture logs_;
};

TEST_F(UpdateDataTest, InstallsTheArchiveAndRecordsItsVersion) {
    // Covers a file at the top, a file in a folder that has no entry of its own, and a folder
    // entry with nothing in it, which must still appear on disk.
    const std::string zip = MakeZip(root_, {{"Items.json", "[1,2]"}, {"lang/Texts.json", "{}"}, {"empty/", ""}});
    ArchiveServer server([&](int) { return Answer{Answer::Kind::Reply, 200, zip}; });
    EXPECT_EQ(UserData::GetUpdateDataVersion(), "default");

    Run(UserData::DownloadUpdateData(server.Url(), "42", 30));

    EXPECT_EQ(ReadFile(Folder("42") / "Items.json"), "[1,2]");
    EXPECT_EQ(ReadFile(Folder("42") / "lang" / "Texts.json"), "{}");
    EXPECT_TRUE(fs::is_directory(Folder("42") / "empty"));
    EXPECT_EQ(ReadFile(CheckFile()), Base64::Encode("42"));
    EXPECT_EQ(UserData::GetUpdateDataVersion(), "42");
    // The downloaded archive is only a temporary file and must be gone once it is unpacked.
    EXPECT_FALSE(fs::exists(data_ / "update_data.zip"));
    EXPECT_EQ(LogsContaining("Update data downloaded successfully").size(), 1u);

    // The same version again: nothing is fetched.
    Run(UserData::DownloadUpdateData(server.Url(), "42", 30));
    // Still the one request of the first run: the recorded version equals the one asked for, so
    // the second run ends before any download.
    EXPECT_EQ(server.requests(), 1);
    ASSERT_EQ(LogsContaining("Update data already exists").size(), 1u);
    EXPECT_EQ(LogsContaining("Update data already exists")[0], "Update data already exists" + CheckFile().string());
}

TEST_F(UpdateDataTest, AnUnreadableCheckFileReadsAsDefaultAndTheSetIsFetchedAgain) {
    // The percent signs are outside the Base64 alphabet, so decoding fails. The error is logged,
    // not thrown, and "default" differs from "7", which is why the download goes ahead.
    WriteFile(CheckFile(), "%%% not base64 %%%");
    EXPECT_EQ(UserData::GetUpdateDataVersion(), "default");
    EXPECT_EQ(LogsContaining("Error GetUpdateDataVersion: ").size(), 1u);

    const std::string zip = MakeZip(root_, {{"Items.json", "new"}});
    ArchiveServer server([&](int) { return Answer{Answer::Kind::Reply, 200, zip}; });
    Run(UserData::DownloadUpdateData(server.Url(), "7", 30));
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(UserData::GetUpdateDataVersion(), "7");
}

TEST_F(UpdateDataTest, AnExistingVersionFolderIsReplacedWhole) {
    // The folder exists but no check file names it, so version 9 does not count as installed. The
    // stale files, one of them nested, would survive if the new set were merely unpacked over
    // them.
    WriteFile(Folder("9") / "stale.json", "from an interrupted attempt");
    WriteFile(Folder("9") / "sub" / "stale.json", "also stale");
    const std::string zip = MakeZip(root_, {{"Items.json", "fresh"}});
    ArchiveServer server([&](int) { return Answer{Answer::Kind::Reply, 200, zip}; });

    Run(UserData::DownloadUpdateData(server.Url(), "9", 30));

    EXPECT_EQ(ReadFile(Folder("9") / "Items.json"), "fresh");
    EXPECT_FALSE(fs::exists(Folder("9") / "stale.json"));
    EXPECT_FALSE(fs::exists(Folder("9") / "sub"));
}

// Retries: each network error or time-out tries again with twice the time-out, four attempts at most,
// never more than 600 s; an HTTP error status is final.
TEST_F(UpdateDataTest, RetriesDoubleTheTimeOutUpToFourAttempts) {
    struct Case {
        const char* name;
        int timeout;
        // Requests are counted from 1: with 3 failures, requests 1 to 3 are closed and the fourth
        // gets the answer.
        int failures;   // closed connections before a good answer
        int status;     // of the answer after them
        std::vector<int> timeouts;
        bool installed;
    };
    const std::vector<Case> cases = {
        {"three failures then success", 60, 3, 200, {60, 120, 240, 480}, true},
        {"a time-out of 0 means 60", 0, 1, 200, {60, 60}, true},
        {"attempts stop at four", 10, 100, 200, {10, 20, 40, 80}, false},
        {"the time-out stops at 600 s", 500, 100, 200, {500, 600, 600, 600}, false},
        {"an HTTP error is not retried", 60, 0, 404, {60}, false},
    };
    const std::string zip = MakeZip(root_, {{"Items.json", "x"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the version 3 installed by one case would make the next one end without a
        // request.
        fs::remove_all(data_ / "update_data");
        ClearLogs();
        ArchiveServer server([&](int request) {
            if (request <= c.failures) return Answer{Answer::Kind::Close, 0, {}};
            return Answer{Answer::Kind::Reply, c.status, c.status == 200 ? zip : "missing"};
        });
        Run(UserData::DownloadUpdateData(server.Url(), "3", c.timeout));
        EXPECT_EQ(AttemptTimeouts(), c.timeouts);
        // Each announced attempt must have reached the server exactly once.
        EXPECT_EQ(server.requests(), static_cast<int>(c.timeouts.size()));
        EXPECT_EQ(UserData::GetUpdateDataVersion(), c.installed ? "3" : "default");
        EXPECT_EQ(LogsContaining("Update data downloaded successfully").size(), c.installed ? 1u : 0u);
    }
}

TEST_F(UpdateDataTest, ASilentServerTimesOutOnTheEngineClockAndIsAskedAgain) {
    // The server takes the request and never answers, so only the time-out can end an attempt.
    ArchiveServer server([](int) { return Answer{Answer::Kind::Hold, 0, {}}; });
    Run(UserData::DownloadUpdateData(server.Url(), "3", 0));
    EXPECT_EQ(AttemptTimeouts(), (std::vector<int>{60, 60, 60, 60}));
    EXPECT_EQ(LogsContaining("请求超时").size(), 4u);
    EXPECT_EQ(server.requests(), 4);
    // Four 60 s waits and their pauses, not the real clock's.
    EXPECT_GE(engine::Time::realtimeSinceStartup(), 240.0f);
    EXPECT_FALSE(fs::exists(data_ / "update_data.zip"));
}

// Refused sets: nothing is written and the installed set stays.
TEST_F(UpdateDataTest, RefusedArchivesAndVersionsLeaveTheInstalledSet) {
    struct Case {
        const char* name;
        Entries entries;
        std::string version;
        bool wrongSha;
        // True where the update must throw; the other refusals end the routine normally.
        bool failsTheLogin = false;  // a refused archive is an error the login step logs
    };
    // The good entry comes before the escaping one in two cases, so a set that is unpacked until
    // the bad name turns up would leave a folder behind and fail the checks below.
    const std::vector<Case> cases = {
        {"an entry climbing out", {{"Items.json", "x"}, {"../x", "escaped"}}, "6", false, true},
        {"an entry climbing out of a folder", {{"a/../../x", "escaped"}}, "6", false, true},
        {"an absolute entry", {{"Items.json", "x"}, {(fs::path(root_) / "x").string(), "escaped"}}, "6", false, true},
        {"a version that is a path", {{"Items.json", "x"}}, "../5", false},
        {"a version with letters", {{"Items.json", "x"}}, "6a", false},
        {"a SHA-256 mismatch", {{"Items.json", "x"}}, "6", true},
        {"an archive without entries", {}, "6", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Everything is rebuilt for each case, including the place outside the data folder that
        // the absolute entry aims at, so an escaped file is blamed on the right case.
        fs::remove_all(data_);
        fs::remove_all(root_ / "x");
        fs::create_directories(data_);
        ClearLogs();
        InstallPrevious();
        const std::string zip = MakeZip(root_, c.entries);
        ArchiveServer server([&](int) { return Answer{Answer::Kind::Reply, 200, zip}; });
        // The wrong value is a real digest of other bytes, so it is refused for not matching and
        // not for its form.
        const std::string sha = c.wrongSha ? Sha256(zip + "tampered") : Sha256(zip);

        if (c.failsTheLogin) {
            EXPECT_THROW(Run(UserData::DownloadUpdateData(server.Url(), c.version, 30, sha)), std::runtime_error);
        } else {
            Run(UserData::DownloadUpdateData(server.Url(), c.version, 30, sha));
        }

        ExpectPreviousKept();
        // These are the places an escaped "x" could reach: the absolute target, the data folder,
        // and the folder above the version, where "../x" from "update_data/6" would land.
        EXPECT_FALSE(fs::exists(root_ / "x"));
        EXPECT_FALSE(fs::exists(data_ / "x"));
        EXPECT_FALSE(fs::exists(data_ / "update_data" / "x"));
        EXPECT_FALSE(fs::exists(Folder("6")));
        // Neither the final folder nor the one used while unpacking may remain.
        EXPECT_FALSE(fs::exists(data_ / "update_data" / "6.unpacking"));
        // A malformed version is refused before any download, hence no attempt. A bad archive
        // takes one attempt, which shows that a refusal is not retried the way a network error is.
        EXPECT_EQ(LogsContaining("Update data download attempt").size(), c.version == "6" ? 1u : 0u);
    }
}

TEST_F(UpdateDataTest, TheAnnouncedSha256AdmitsTheRightBytesInAnyCase) {
    const std::string zip = MakeZip(root_, {{"Items.json", "x"}});
    ArchiveServer server([&](int) { return Answer{Answer::Kind::Reply, 200, zip}; });
    Run(UserData::DownloadUpdateData(server.Url(), "8", 30, Sha256(zip)));  // upper-case hex
    EXPECT_EQ(UserData::GetUpdateDataVersion(), "8");
}

TEST_F(UpdateDataTest, NothingIsFetchedWithoutTheInternet) {
    // The answer's content does not matter, as no request may arrive.
    ArchiveServer server([](int) { return Answer{}; });
    UserData::IsInternetReachable = [] { return false; };
    Run(UserData::DownloadUpdateData(server.Url(), "8", 30));
    EXPECT_EQ(server.requests(), 0);
    // Not even the folder is created when the update stops at the reachability check.
    EXPECT_FALSE(fs::exists(data_ / "update_data"));
}

TEST_F(UpdateDataTest, AnUnreadableArchiveFailsTheUpdateForTheLogin) {
    InstallPrevious();
    // The text arrives with status 200 and no SHA-256 is passed, so it has to fail as an archive.
    ArchiveServer server([](int) { return Answer{Answer::Kind::Reply, 200, "not a zip at all"}; });
    EXPECT_THROW(Run(UserData::DownloadUpdateData(server.Url(), "6", 30)), std::runtime_error);
    ExpectPreviousKept();
}

// The login downloads a newer set only, checks it against the reply's SHA-256 and names the version in
// use; an older or unreadable install falls back to the shipped one.
TEST_F(UpdateDataTest, TheLoginFetchesOnlyANewerSetAndNamesTheVersionInUse) {
    const std::string zip = MakeZip(root_, {{"Items.json", "new"}});
    const std::string shipped = StaticDatas::DataVersion;
    // Derived from the shipped version so that the test keeps working when that number changes; it
    // relies on the version being a plain decimal number.
    const std::string newer = std::to_string(std::stoll(shipped) + 1);
    struct Case {
        const char* name;
        std::string offered;
        std::string sha256;
        bool enabled;
        int requests;
        std::string inUse;
    };
    // The last digest has the right length but belongs to other bytes: the set is fetched,
    // refused, and the login goes on with the shipped data.
    for (const Case& c : {Case{"same version", shipped, "", true, 0, shipped},
                          Case{"updates off", newer, "", false, 0, shipped},
                          Case{"newer, its SHA-256", newer, Sha256(zip), true, 1, newer},
                          Case{"newer, another SHA-256", newer, std::string(64, 'a'), true, 1, shipped}}) {
        fs::remove_all(data_ / "update_data");
        // Version 5 is on disk in every case yet never the expected version in use, since an older
        // install gives way to the shipped data.
        InstallPrevious();
        ArchiveServer archives([&](int) { return Answer{Answer::Kind::Reply, 200, zip}; });
        auto server = std::make_shared<sdk::nakama::InProcessClient>();
        const std::string reply = nlohmann::json{{"UpdateDataUrl", archives.Url()}, {"UpdateDataCrc", c.offered},
                                                 {"UpdateDataTimeout", 30}, {"UpdateDataSha256", c.sha256}}
                                      .dump();
        // The handler refers to this pass's reply. The next pass installs a client of its own, and
        // the connection is cleared after the loop, so it does not outlive its use.
        server->Register("user_login", [&](const std::string&) { return reply; });
        UserData::Connection.Init(server, sdk::nakama::Session{"token", "", "user", "name", {}});
        GameDataManager::IsUpdateData = c.enabled;
        std::vector<UserData::LoginLoadingState> progress;
        bool done = false;
        // Done is set only when login data arrives, so a refused archive must still end in a
        // successful login.
        UserData::Login(std::nullopt, false, "1", "u", [&](std::optional<LoginData> got) { done = got.has_value(); },
                        [&](UserData::LoginLoadingState state) { progress.push_back(state); });
        // Login reports through callbacks and returns no routine to hand to Run, so the frames are
        // stepped here.
        for (int frame = 0; frame < 400 && !done; ++frame) {
            runtime_.Step(1.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(done) << c.name;
        EXPECT_EQ(archives.requests(), c.requests) << c.name;
        // The loading state is reported once per download and not at all when nothing is fetched.
        EXPECT_EQ(progress.size(), static_cast<std::size_t>(c.requests)) << c.name;
        if (!progress.empty()) {
            EXPECT_EQ(progress[0], UserData::LoginLoadingState::UpdatingData);
        }
        EXPECT_EQ(UserData::UpdateDataVersion, c.inUse) << c.name;
        EXPECT_FALSE(UserData::isRpcRequest) << c.name;
        // Falling back to the shipped data does not delete the older set; its files and record
        // stay.
        if (c.inUse != newer) ExpectPreviousKept();
    }
    // TearDown does not touch these statics, so they are put back here.
    GameDataManager::IsUpdateData = false;
    UserData::Connection = {};
}

}  // namespace
