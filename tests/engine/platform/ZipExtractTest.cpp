/*
 * Builds small zip archives in a private temporary folder, unpacks them with engine::ExtractZip
 * and looks at the disk afterwards. Besides the plain case it covers entry names that lead out of
 * the target folder, an archive without entries, and files that are not archives or do not exist.
 * The archive and the target "out" share one root folder, so whatever escapes from "out" by these
 * names still lands where the test can look for it and TearDown can delete it.
 */
#include "engine/platform/ZipExtract.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>
#include <zip.h>

#include <gtest/gtest.h>

#include "tests/engine/platform/ZipFixture.h"

namespace {

namespace fs = std::filesystem;
using Entries = sc::test::ZipEntries;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ZipExtractTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders. Clearing the folder first removes what an aborted run with the same id may have
        // left.
        root_ = fs::temp_directory_path() / ("zip-extract-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // The path is the same on each call, so a second archive in one test replaces the first.
    fs::path MakeZip(const Entries& entries) {
        const fs::path path = root_ / "fixture.zip";
        sc::test::WriteZip(path, entries);
        return path;
    }

    fs::path root_;
};

TEST_F(ZipExtractTest, ExtractsFilesAndFoldersBelowTheTarget) {
    const std::string big(100000, 'z');  // more than one read buffer
    const fs::path archive = MakeZip({{"a.txt", "alpha"}, {"deep/er/b.bin", big}, {"folder/", ""}});
    EXPECT_EQ(engine::ZipEntryCount(archive), 3);

    const engine::ZipExtractResult result = engine::ExtractZip(archive, root_ / "out");
    ASSERT_TRUE(result.ok()) << result.error;
    // The folder entry counts as an entry but adds no bytes: 3 entries, 5 + 100000 = 100005 bytes
    // written.
    EXPECT_EQ(result.entries, 3u);
    EXPECT_EQ(result.written, 5u + big.size());
    EXPECT_EQ(ReadFile(root_ / "out" / "a.txt"), "alpha");
    EXPECT_EQ(ReadFile(root_ / "out" / "deep" / "er" / "b.bin"), big);
    EXPECT_TRUE(fs::is_directory(root_ / "out" / "folder"));
}

// One entry that would land outside refuses the whole archive before anything is written.
TEST_F(ZipExtractTest, AnEntryOutsideTheTargetRefusesTheArchive) {
    fs::create_directories(root_ / "out");
    fs::create_directories(root_ / "elsewhere");
    fs::create_directory_symlink(root_ / "elsewhere", root_ / "out" / "link");
    // From root_/out, "../x" and "sub/../../x" both resolve to root_/x, the absolute name is that
    // path itself, and "link/x" ends in root_/elsewhere/x. The existence checks below look at
    // exactly these places.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"climbing", "../x"},
        {"climbing from a folder", "sub/../../x"},
        {"absolute", (root_ / "x").string()},
        {"through a symlink", "link/x"},
    };
    for (const auto& [why, name] : cases) {
        SCOPED_TRACE(why);
        // The harmless entry comes first on purpose of order: an extractor that checked names one
        // by one while writing would leave first.txt behind.
        const fs::path archive = MakeZip({{"first.txt", "written first if unchecked"}, {name, "escaped"}});
        const engine::ZipExtractResult result = engine::ExtractZip(archive, root_ / "out");
        EXPECT_FALSE(result.ok());
        EXPECT_NE(result.error.find(name), std::string::npos) << result.error;
        EXPECT_FALSE(fs::exists(root_ / "x"));
        EXPECT_FALSE(fs::exists(root_ / "elsewhere" / "x"));
        EXPECT_FALSE(fs::exists(root_ / "out" / "first.txt"));
    }
}

TEST_F(ZipExtractTest, EmptyAndUnreadableArchives) {
    const fs::path empty = root_ / "empty.zip";
    // A zip end record and nothing else, 4 + 18 = 22 bytes, is a valid archive with no entries.
    // The zeros are built by count because a literal would end at the first one.
    std::ofstream(empty, std::ios::binary) << std::string("PK\x05\x06", 4) + std::string(18, '\0');
    EXPECT_EQ(engine::ZipEntryCount(empty), 0);
    const engine::ZipExtractResult none = engine::ExtractZip(empty, root_ / "out");
    EXPECT_TRUE(none.ok()) << none.error;
    // With nothing to unpack, not even the target folder is created.
    EXPECT_FALSE(fs::exists(root_ / "out"));

    const fs::path junk = root_ / "junk.zip";
    std::ofstream(junk, std::ios::binary) << "not a zip archive";
    std::string error;
    // -1 tells an unreadable file from an empty archive, which gives 0; the message names the
    // file.
    EXPECT_EQ(engine::ZipEntryCount(junk, &error), -1);
    EXPECT_NE(error.find("junk.zip"), std::string::npos);
    EXPECT_FALSE(engine::ExtractZip(junk, root_ / "out").ok());
    EXPECT_FALSE(engine::ExtractZip(root_ / "missing.zip", root_ / "out").ok());
}

}  // namespace
