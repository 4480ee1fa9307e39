/*
 * These tests pin where a data table is read from and what happens when a source is absent,
 * malformed or outside its folder. A read takes the update set of the current version if that is
 * enabled and holds the table, and the shipped resources otherwise; in data test mode a server is
 * asked first and the update set is passed over. Local files are written to and read from a data
 * folder, plain or as Base64. The switches are static, so the fixture resets them after each test
 * and gives each one a folder of its own. The last test covers the packing of battle records into
 * Base64 text.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "game/core/Base64.h"
#include "game/core/Lz4Block.h"
#include "game/data/DataFiles.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/server/TestDataServer.h"
#include "game/startup/GameStartup.h"

namespace {

namespace fs = std::filesystem;

// A minimal record with one plain and one optional field, enough to tell the sources apart and to
// show how absent values are stored.
struct Note {
    std::string Text;
    std::optional<int> Count;
};
SC_JSON_RECORD(Note, Text, Count)

// A resource root and a persistent folder of the test's own; one table "Datas/Note" in the resources.
class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameStartup::InstallLinks();
        // The random suffix keeps test processes that run at the same time out of each other's
        // files.
        base_ = fs::temp_directory_path() / ("datafiles-test-" + std::to_string(std::random_device{}()));
        Write(base_ / "resources/Datas/Note.json", R"({"Text":"shipped"})");
        engine::RuntimeOptions options;
        options.resourceRoot = base_ / "resources";
        options.persistentDataPath = base_ / "persistent";
        runtime_ = std::make_unique<engine::Runtime>(options);
    }
    void TearDown() override {
        // These statics outlive the fixture; left set, they would redirect the reads of later
        // tests.
        GameDataManager::SupportDataTest = false;
        GameDataManager::IsUpdateData = false;
        UserData::UpdateDataVersion.clear();
        StaticDatas::_DataBaseURL.reset();
        // Released before its folders are deleted.
        runtime_.reset();
        std::error_code ignored;
        // With the error code, a failed removal does not throw out of TearDown.
        fs::remove_all(base_, ignored);
    }

    static void Write(const fs::path& path, const std::string& text) {
        // Creates the missing parent folders first, as opening a stream does not.
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Update sets lie in one folder per version, with the same layout below it as the resources.
    void WriteUpdate(const std::string& version, const std::string& text) const {
        Write(base_ / "persistent/update_data" / version / "Datas/Note.json", text);
    }
    static std::string ReadNote() {
        auto note = DataFiles::ReadDataServiceRequest<Note>("Datas/Note");
        // The marker tells a missing table apart from a note whose text is empty.
        return note ? note->Text : "<none>";
    }

    fs::path base_;
    std::unique_ptr<engine::Runtime> runtime_;
};

TEST_F(DataFilesTest, UpdateSetReplacesOnlyTheTablesItHolds) {
    GameDataManager::IsUpdateData = true;
    WriteUpdate("202508010000", R"({"Text":"updated"})");

    struct Case {
        std::string version;
        std::string expected;
    };
    // The cases are no version, a version with the table, and a version without a folder. The last
    // falls back to the shipped table instead of failing.
    for (const auto& [version, expected] : {Case{"", "shipped"}, Case{"202508010000", "updated"},
                                            Case{"202509010000", "shipped"}}) {
        UserData::UpdateDataVersion = version;
        EXPECT_EQ(ReadNote(), expected) << "version \"" << version << "\"";
    }
    // A table that is in neither place gives an empty result and does not throw.
    EXPECT_FALSE(DataFiles::ReadDataServiceRequest<Note>("Datas/Missing"));

    GameDataManager::IsUpdateData = false;
    // The version does have an update, so the switch alone accounts for the shipped text.
    UserData::UpdateDataVersion = "202508010000";
    EXPECT_EQ(ReadNote(), "shipped");
}

TEST_F(DataFilesTest, VersionThatIsNoPlainFolderNameIgnoresTheUpdateSet) {
    // A set planted outside the update folder must never be reached through the version text.
    Write(base_ / "persistent/planted/Datas/Note.json", R"({"Text":"planted"})");
    // Gives "x" a real folder, so that "x/../../planted" climbs out from a place that exists.
    WriteUpdate("x", R"({"Text":"updated"})");
    GameDataManager::IsUpdateData = true;
    engine::LogCapture logs;
    for (const char* version : {"../planted", "..", "x/../../planted", "/tmp", "a\\b"}) {
        UserData::UpdateDataVersion = version;
        EXPECT_EQ(ReadNote(), "shipped") << version;
        // Here the version is passed directly, so the rule has to hold for the argument too and
        // not just for the stored version.
        EXPECT_FALSE(DataFiles::IsDataFileExist("Datas/Note.json", version)) << version;
    }
    EXPECT_GE(logs.Count(engine::LogLevel::Warning, "no plain folder name"), 1);
    // Dots, underscores and dashes are allowed within a name, although ".." as a whole is refused.
    EXPECT_TRUE(DataFiles::IsPlainVersion("1.2_rc-3"));
}

// A table name comes from other tables (a spawn table's name is a map row's text): with "../" it must not
// leave the update set, the data folder or the data server's folder, nor through a symlink.
TEST_F(DataFilesTest, FileNamesThatLeaveTheirFolderAreRefused) {
    Write(base_ / "persistent/planted/Datas/Note.json", R"({"Text":"planted"})");
    // The targets outside really exist, so an empty result below means a refusal and not merely a
    // missing file.
    Write(base_ / "persistent/Data/Datas/Note.json", R"({"Text":"planted"})");
    WriteUpdate("7", R"({"Text":"updated"})");
    fs::create_directories(base_ / "persistent/update_data/7/linked");
    // The name "linked/Datas/Note" contains no "..", so looking at the text alone would let it
    // through; the link has to be resolved.
    fs::create_directory_symlink(base_ / "persistent/planted/Datas", base_ / "persistent/update_data/7/linked/Datas");
    GameDataManager::IsUpdateData = true;
    UserData::UpdateDataVersion = "7";
    engine::LogCapture logs;
    // From update_data/7, two steps up lead to the persistent folder, where the planted files are.
    // The last name first goes down into Datas and so needs three.
    for (const char* name : {"../../planted/Datas/Note", "../../Data/Datas/Note", "linked/Datas/Note",
                             "/etc/passwd", "Datas/../../../planted/Datas/Note"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(DataFiles::ReadDataServiceRequest<Note>(name));
        EXPECT_FALSE(DataFiles::IsDataFileExist(std::string(name) + ".json", "7"));
        // The direct read throws, while the two calls above report the same refusal as an empty
        // result and as false.
        EXPECT_THROW(DataFiles::ReadDataFromUserData(std::string(name) + ".json", "7"), std::runtime_error);
    }
    EXPECT_GE(logs.Count(engine::LogLevel::Warning, "leaves its folder"), 1);
    // An ordinary name still reads the update, so the refusals have not switched off the whole
    // set.
    EXPECT_EQ(ReadNote(), "updated");

    // The local data files: nothing is read or written outside the data folder.
    EXPECT_FALSE(DataFiles::ReadUserDataServiceRequest<Note>("../planted/Datas/Note.json", false));
    // From the data folder this would resolve to escaped.dat directly below the persistent folder.
    // The refusal is logged and does not throw.
    DataFiles::WriteUserDataServiceRequest("../escaped.dat", Note{"x", 1}, false);
    EXPECT_FALSE(fs::exists(base_ / "persistent/escaped.dat"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "refused the file name \"../escaped.dat\""), 1);

    // Nor a path on the data server.
    GameDataManager::SupportDataTest = true;
    // Drops the earlier messages so that the count below concerns this one call.
    logs.Clear();
    EXPECT_FALSE(DataFiles::ReadDataFromURL("../admin.json"));
    // No server is running, so this message shows that the name was turned down as such, and not
    // that a connection failed.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "ReadDataFromURL: refused the file name"), 1);
}

// Errors name a file below the persistent folder, never the device's path with the user's folder name.
TEST_F(DataFilesTest, ErrorsNameFilesBelowTheDataFolder) {
    engine::LogCapture logs;
    try {
        DataFiles::ReadDataFromUserData("Datas/Absent.json", "7");
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ReadDataFromUserData: no file update_data/7/Datas/Absent.json");
    }
    // A plain file named blocked prevents a folder of that name from being created, which forces
    // the write to fail.
    Write(base_ / "persistent/Data/blocked", "a file where a folder should be");
    DataFiles::WriteUserDataServiceRequest("blocked/note.dat", Note{"x", 1}, false);
    ASSERT_EQ(logs.Count(engine::LogLevel::Error, "could not write blocked/note.dat"), 1);
    // Looks through the captured messages of both calls for the absolute base path.
    for (const auto& entry : logs.Entries()) EXPECT_EQ(entry.message.find(base_.string()), std::string::npos) << entry.message;
}

TEST_F(DataFilesTest, MalformedUpdateTableReachesTheCaller) {
    GameDataManager::IsUpdateData = true;
    UserData::UpdateDataVersion = "7";
    // The text breaks off after the colon, so it is not valid JSON. The error has to come out
    // rather than be covered up by the shipped table.
    WriteUpdate("7", R"({"Text":)");
    EXPECT_THROW(ReadNote(), json_record::DataError);
}

TEST_F(DataFilesTest, DataTestModeReadsTheServerAndFallsBackToTheResources) {
    Write(base_ / "server/Datas/Note.json", R"({"Text":"served"})");
    // Count holds an array where the record has an integer: valid JSON that does not fit the
    // record.
    Write(base_ / "server/Datas/Broken.json", R"({"Count":[1]})");
    Write(base_ / "resources/Datas/Broken.json", R"({"Text":"shipped broken"})");
    WriteUpdate("7", R"({"Text":"updated"})");
    GameDataManager::IsUpdateData = true;
    UserData::UpdateDataVersion = "7";
    GameDataManager::SupportDataTest = true;
    engine::LogCapture logs;
    {
        // The inner scope stops the server at its closing brace, so the reads after it meet an
        // address where nothing answers.
        TestDataServer server(base_ / "server");
        StaticDatas::SetDataBaseURL(server.BaseUrl());
        EXPECT_EQ(ReadNote(), "served");
        EXPECT_EQ(logs.Count(engine::LogLevel::Info, "ReadDataServiceRequest Datas/Note from url succees!"), 1);
        // A served table that does not fit its record is logged, and the shipped one is read.
        EXPECT_EQ(DataFiles::ReadDataServiceRequest<Note>("Datas/Broken")->Text, "shipped broken");
        // The failure may be logged at either level, but exactly once.
        EXPECT_EQ(logs.Count(engine::LogLevel::Exception) + logs.Count(engine::LogLevel::Error), 1);
        // One request per read, with the .json ending added to the table name.
        EXPECT_EQ(server.Targets(), (std::vector<std::string>{"/Datas/Note.json", "/Datas/Broken.json"}));
    }
    // The server is gone: the update set is still not consulted in this mode.
    logs.Clear();
    // Version 7 is still set and enabled, so "updated" would appear here if the update set were
    // used.
    EXPECT_EQ(ReadNote(), "shipped");
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "ReadDataFromURL:Datas/Note.json -> "), 1);
}

TEST_F(DataFilesTest, LocalFilesRoundTripPlainAndEncoded) {
    const Note note{"中文 text", 3};
    DataFiles::WriteUserDataServiceRequest("sub/plain.dat", note, false);
    DataFiles::WriteUserDataServiceRequest("coded.dat", note, true);

    std::ifstream coded(DataFiles::DataPath() + "coded.dat");
    const std::string stored((std::istreambuf_iterator<char>(coded)), std::istreambuf_iterator<char>());
    // The keys come out sorted by name, Count before Text, because nlohmann::json keeps its
    // objects ordered.
    EXPECT_EQ(Base64::Decode(stored), R"({"Count":3,"Text":"中文 text"})");

    // The third pair reads a plain file with decoding asked for: text that is not encoded must
    // still be accepted.
    for (auto [name, decode] : {std::pair{"sub/plain.dat", false}, std::pair{"coded.dat", true},
                                std::pair{"sub/plain.dat", true}}) {
        auto read = DataFiles::ReadUserDataServiceRequest<Note>(name, decode);
        ASSERT_TRUE(read) << name;
        EXPECT_EQ(read->Text, note.Text) << name;
        EXPECT_EQ(read->Count, note.Count) << name;
    }
    // The reverse does not work: without decoding, the Base64 text is parsed as JSON and throws.
    EXPECT_THROW(DataFiles::ReadUserDataServiceRequest<Note>("coded.dat", false), json_record::DataError);
    EXPECT_FALSE(DataFiles::ReadUserDataServiceRequest<Note>("absent.dat", true));

    // Null members are left out; a null value is written as null and read back as null.
    DataFiles::WriteUserDataServiceRequest("partial.dat", Note{"x", std::nullopt}, false);
    std::ifstream partial(DataFiles::DataPath() + "partial.dat");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(partial), std::istreambuf_iterator<char>()), R"({"Text":"x"})");
    DataFiles::WriteUserDataServiceRequest("null.dat", std::shared_ptr<Note>(), true);
    auto null = DataFiles::ReadUserDataServiceRequest<std::shared_ptr<Note>>("null.dat", true);
    // The outer result has a value and the pointer inside is null, which sets a stored null apart
    // from a missing file.
    ASSERT_TRUE(null);
    EXPECT_EQ(*null, nullptr);
}

TEST_F(DataFilesTest, ALocalFileWithATextThatIsNotUtf8IsSavedWithTheTextReplaced) {
    for (const bool encode : {false, true}) {
        // The literal is split because the hex escape would otherwise take the following b as
        // another digit.
        DataFiles::WriteUserDataServiceRequest("broken.dat", Note{"a\xFF" "b中", 1}, encode);
        const auto read = DataFiles::ReadUserDataServiceRequest<Note>("broken.dat", encode);
        ASSERT_TRUE(read);
        // The invalid byte becomes U+FFFD, three bytes in UTF-8, and the characters around it
        // survive.
        EXPECT_EQ(read->Text, "a\xEF\xBF\xBD" "b中");
        EXPECT_EQ(read->Count, 1);
    }
}

TEST_F(DataFilesTest, CompressToBase64PacksASizedLz4Block) {
    // Empty input gives no value rather than an empty block.
    EXPECT_FALSE(GameHelper::CompressToBase64(""));
    // A text too short to shrink still packs, and reads back.
    const auto tiny = GameHelper::CompressToBase64("abc");
    ASSERT_TRUE(tiny);
    const auto tinyBlock = Base64::Decode(*tiny);
    ASSERT_TRUE(tinyBlock);
    EXPECT_EQ(Lz4Block::Decompress(*tinyBlock), "abc");

    std::string json = "[";
    // The repeating numbers make the text easy to compress: 200 items of 11 characters after the
    // bracket, 2201 in all.
    for (int i = 0; i < 200; ++i) json += R"({"Kill":)" + std::to_string(i % 7) + "},";
    // Turns the comma after the last item into the closing bracket, which keeps the text valid
    // JSON.
    json.back() = ']';
    engine::LogCapture logs;
    auto packed = GameHelper::CompressToBase64(json);
    ASSERT_TRUE(packed);
    // Sizes only: the packed record itself stays out of the log.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "CompressedBattleRecord: " + std::to_string(json.size()) +
                                                     " bytes packed into " + std::to_string(packed->size()) +
                                                     " characters"),
              1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, *packed), 0);
    auto block = Base64::Decode(*packed);
    ASSERT_TRUE(block);
    // Compares the raw block, since Base64 makes the packed text a third longer than the block.
    ASSERT_LT(block->size(), json.size());
    EXPECT_EQ(Lz4Block::Decompress(*block), json);
}

}  // namespace
