/*
 * Checks that a PlayerPrefs store saved to disk loads back with its values and types, and what
 * happens when the file is damaged or cannot be written. The fixture opens a store in a folder of
 * its own, fills it and saves it, so a test starts with the same entries in memory and on disk.
 * The store is reached through static calls, so Open and Close decide which file those calls work
 * on, and the teardown closes it before deleting the folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "engine/base/Debug.h"
#include "engine/platform/PlayerPrefs.h"

namespace enginetest {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;
using engine::PlayerPrefs;

// A store file in a folder of the test's own, holding one entry of each type.
class PrefsFile : public ::testing::Test {
protected:
    fs::path folder = fs::temp_directory_path() / ("sc-prefs-" + std::to_string(::getpid()));
    fs::path file = folder / "PlayerPrefs.dat";

    void SetUp() override {
        // A folder left by an earlier run with the same process id would hand its old store to
        // Open.
        fs::remove_all(folder);
        fs::create_directories(folder);
        PlayerPrefs::Open(file);
        PlayerPrefs::SetInt("count", -42);
        PlayerPrefs::SetFloat("rate", 0.65f);
        // Keys and texts may hold the bytes the file itself uses as separators.
        PlayerPrefs::SetString("odd key\n3 4", "line\nEND 1 0\n");
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    void TearDown() override {
        PlayerPrefs::Close();
        fs::remove_all(folder);
    }
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void Write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
};

TEST_F(PrefsFile, SavedEntriesComeBackWithTheirTypes) {
    // With the entries gone from memory, what the next Open shows can come from the file alone.
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("count"), -42);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("rate"), 0.65f);
    EXPECT_EQ(PlayerPrefs::GetString("odd key\n3 4"), "line\nEND 1 0\n");
    // Another type's getter answers its default, as an absent key does.
    EXPECT_EQ(PlayerPrefs::GetInt("rate", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetString("count", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("missing", 1.5f), 1.5f);

    PlayerPrefs::DeleteKey("count");
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
    EXPECT_TRUE(PlayerPrefs::HasKey("rate"));
    // Nothing is left over beside the store file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(PrefsFile, DeleteAllEmptiesTheFileToo) {
    PlayerPrefs::DeleteAll();
    // No Save comes before this, so DeleteAll itself must have emptied the file; had it cleared
    // memory alone, the saved entries would load again here.
    PlayerPrefs::Open(file);
    EXPECT_FALSE(PlayerPrefs::HasKey("rate"));
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
}

TEST_F(PrefsFile, ADamagedFileLoadsEmptyWithOneErrorAndIsKeptAside) {
    const std::string whole = Read(file);
    std::string flipped = whole;
    // Turns -42 into -52, still a number of the same length, so the load has to notice the change
    // by more than parsing.
    flipped[whole.find("-42") + 1] = '5';
    std::string longer = whole;
    // Turns count into coxunt, one byte longer than what was saved.
    longer.insert(whole.find("count") + 2, "x");
    // The cut before the end line searches backwards because the saved text holds an END of its
    // own.
    const struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"header only", whole.substr(0, 10)},
        {"cut inside an entry", whole.substr(0, whole.size() / 2)},
        {"cut before the end line", whole.substr(0, whole.rfind("END"))},
        {"cut inside the end line", whole.substr(0, whole.size() - 3)},
        {"a value changed", flipped},
        {"a length that no longer fits", longer},
        {"not a store file", "{\"count\": 1}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(file, c.bytes);
        engine::LogCapture log;
        PlayerPrefs::Open(file);
        EXPECT_FALSE(PlayerPrefs::HasKey("count"));
        EXPECT_FALSE(PlayerPrefs::HasKey("rate"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(log.Count(LogLevel::Error, "PlayerPrefs.dat"), 1);
        // The += works on a temporary copy, giving PlayerPrefs.dat.bad and leaving `file` as it
        // was. A later round must replace the copy kept by the one before.
        EXPECT_EQ(Read(fs::path(file) += ".bad"), c.bytes);
        // The store works on: what is saved now loads back.
        PlayerPrefs::SetInt("again", 1);
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Open(file);
        EXPECT_EQ(PlayerPrefs::GetInt("again"), 1);
    }
}

TEST_F(PrefsFile, AFailedSaveReportsAndKeepsTheEntries) {
    PlayerPrefs::Open(folder / "no-such-folder" / "PlayerPrefs.dat");
    PlayerPrefs::SetInt("kept", 3);
    // Started after Open, so the count covers what Save reports.
    engine::LogCapture log;
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count(LogLevel::Error, "could not save"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 3);
}

}  // namespace
}  // namespace enginetest
