/*
 * Tests the preferences layer that keeps a JSON mirror of the user's values beside the engine's
 * own store. Ordinary reads and writes fill both, restore mode answers from the mirror and copies
 * it into the store, and after a wipe the setters write nothing. The tests work through UserPrefsX
 * and then look at PlayerPrefs and the mirror separately to see which side changed. Both sides and
 * the mode flags are static, so the fixture cleans them before and after each test. The remaining
 * tests cover text forms of arrays and objects, packed backups and the raw export.
 */
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "game/core/StaticsRegistry.h"
#include "game/player/UserPrefsXObject.h"

namespace {

using engine::LogLevel;
using engine::PlayerPrefs;

// A small record with a number and a list, enough to send an object through SetObject and
// GetObject.
struct Snapshot {
    int Level = 0;
    std::vector<int> Ids;
};
// Lists the fields that take part in the JSON conversion; a field added to the struct has to be
// named here too.
SC_JSON_RECORD(Snapshot, Level, Ids)

// An empty store in memory and an empty mirror, modes off.
class Prefs : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
    static void Clean() {
        // The registry entry resets the mirror and the mode flags, while closing the store drops
        // its values. Doing only one would leave the two sides disagreeing.
        StaticsRegistry::Reset("UserPrefsX");
        PlayerPrefs::Close();
    }
    // Returns a reference to the live mirror, so each call shows the current state.
    static const nlohmann::ordered_json& Mirror() { return UserPrefsX::UserStore(); }
};

TEST_F(Prefs, RestoreModeAnswersFromTheMirrorAndCopiesItIntoTheStore) {
    // The store differs from the backup on purpose: "seven" is 1 here and 7 there, and "gone" is
    // missing from the backup, so each answer tells which side it came from.
    PlayerPrefs::SetInt("seven", 1);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::SetFloat("rate", 9.0f);
    UserPrefsX::Load(R"({"seven":7,"rate":0.25,"name":"backup","nothing":null})");
    UserPrefsX::IsRestoreFromStore = true;

    EXPECT_EQ(UserPrefsX::GetInt("seven", 3), 7);
    EXPECT_EQ(UserPrefsX::GetFloat("rate"), 0.25f);
    EXPECT_EQ(UserPrefsX::GetString("name"), "backup");
    EXPECT_EQ(UserPrefsX::GetString("nothing", "d"), "") << "a null value is empty text";
    EXPECT_EQ(UserPrefsX::GetString("absent", "d"), "d");
    EXPECT_TRUE(UserPrefsX::HasKey("name"));
    EXPECT_FALSE(UserPrefsX::HasKey("gone"));
    EXPECT_TRUE(UserPrefsX::HasKey("gone", true)) << "ignoreStore asks the engine's store";

    // In restore mode a setter ignores the value it is given and uses the call to bring that one
    // key over: SetInt("seven", 5) leaves 7 in the store.
    UserPrefsX::SetInt("seven", 5);
    UserPrefsX::SetInt("gone", 5);
    UserPrefsX::SetFloat("rate", 5.0f);
    UserPrefsX::SetString("name", "new");
    EXPECT_EQ(PlayerPrefs::GetInt("seven"), 7);
    EXPECT_EQ(Mirror()["seven"], 7);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone")) << "a key the backup lacks is deleted";
    EXPECT_EQ(PlayerPrefs::GetFloat("rate"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "backup");

    // ignoreStore bypasses the mode: the default is returned and mirrored for an integer, not for a text.
    EXPECT_EQ(UserPrefsX::GetInt("token", 3, true), 3);
    EXPECT_EQ(Mirror()["token"], 3);
    EXPECT_EQ(UserPrefsX::GetString("session", true), "");
    EXPECT_FALSE(Mirror().contains("session"));
    UserPrefsX::SetString("session", "kept", true);
    EXPECT_EQ(PlayerPrefs::GetString("session"), "kept");

    engine::LogCapture log;
    // Loading replaces the whole mirror. Text where an integer is asked for gives the caller's
    // default and one error naming the key.
    UserPrefsX::Load(R"({"seven":"seven"})");
    EXPECT_EQ(UserPrefsX::GetInt("seven", 3), 3);
    EXPECT_EQ(log.Count(LogLevel::Error, "seven"), 1);
}

TEST_F(Prefs, OutsideRestoreModeReadsAndWritesFillTheMirror) {
    // Written straight to the store, so the mirror can learn the name only from the read that
    // follows.
    PlayerPrefs::SetString("name", "stored");
    EXPECT_EQ(UserPrefsX::GetString("name"), "stored");
    // Reading an absent integer also mirrors its default, which is why "count" appears below
    // although nothing set it.
    EXPECT_EQ(UserPrefsX::GetInt("count", 4), 4);
    UserPrefsX::SetFloat("rate", 0.1f);
    UserPrefsX::SetString("quote", "a\"b");
    EXPECT_EQ(UserPrefsX::GetString("secret", true), "");
    // Keys stay in the order in which they were first mirrored, and the float is written as 0.1,
    // without the digits a widening to double would show. "secret" is absent because it was read
    // past the mirror.
    EXPECT_EQ(UserPrefsX::ToJson(Mirror()), R"({"name":"stored","count":4,"rate":0.1,"quote":"a\"b"})");
    UserPrefsX::DeleteKey("count");
    EXPECT_FALSE(Mirror().contains("count"));
    EXPECT_FALSE(PlayerPrefs::HasKey("count"));
}

TEST_F(Prefs, AfterAWipeNoSetterWrites) {
    // Written before the wipe, so the loop below also proves that old keys were deleted and not
    // only that new ones were refused.
    UserPrefsX::SetInt("kept", 1);
    UserPrefsX::DeleteAll();
    UserPrefsX::IsDeleteUserData = true;
    EXPECT_TRUE(Mirror().empty());
    UserPrefsX::SetString("s", "x");
    UserPrefsX::SetInt("i", 1);
    UserPrefsX::SetFloat("f", 1.0f);
    UserPrefsX::SetVector3("v", {1, 2, 3});
    // Array and object setters report the refusal by returning false; the plain ones above return
    // nothing and just skip the write.
    EXPECT_FALSE(UserPrefsX::SetIntArray("ia", {1}));
    EXPECT_FALSE(UserPrefsX::SetFloatArray("fa", {1}));
    EXPECT_FALSE(UserPrefsX::SetBoolArray("ba", {true}));
    EXPECT_FALSE(UserPrefsX::SetStringArray("sa", {"x"}));
    EXPECT_FALSE(UserPrefsX::SetObject("o", Snapshot{}));
    for (const char* key : {"kept", "s", "i", "f", "v", "ia", "fa", "ba", "sa", "o"}) {
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        EXPECT_FALSE(UserPrefsX::HasKey(key, true)) << key;
    }
    EXPECT_TRUE(Mirror().empty());
}

TEST_F(Prefs, ArraysJoinAndSplit) {
    // An empty array is refused and leaves no key, so it later reads back as absent.
    EXPECT_FALSE(UserPrefsX::SetIntArray("empty", {}));
    EXPECT_FALSE(PlayerPrefs::HasKey("empty"));
    // For an absent key the default is repeated as often as the size says, here 9 three times;
    // without a size the result is empty.
    EXPECT_EQ(UserPrefsX::GetIntArray("absent", 9, 3), (std::vector<int>{9, 9, 9}));
    EXPECT_TRUE(UserPrefsX::GetIntArray("absent").empty());

    EXPECT_TRUE(UserPrefsX::SetIntArray("ints", {-1, 0, 2147483647}));
    EXPECT_EQ(PlayerPrefs::GetString("ints"), "-1|0|2147483647");
    EXPECT_EQ(UserPrefsX::GetIntArray("ints", 9, 3), (std::vector<int>{-1, 0, 2147483647}));
    EXPECT_TRUE(UserPrefsX::SetBoolArray("bools", {true, false}));
    // Booleans are written with a capital letter but read in any case, as the next lines show.
    EXPECT_EQ(PlayerPrefs::GetString("bools"), "True|False");
    UserPrefsX::SetString("mixedCase", "TRUE|false");
    EXPECT_EQ(UserPrefsX::GetBoolArray("mixedCase"), (std::vector<bool>{true, false}));
    // With a comma as separator a "|" inside a text survives, and the empty middle element keeps
    // its place.
    EXPECT_TRUE(UserPrefsX::SetStringArray("texts", ',', {"a", "", "b|c"}));
    EXPECT_EQ(UserPrefsX::GetStringArray("texts", ','), (std::vector<std::string>{"a", "", "b|c"}));

    UserPrefsX::SetVector3("position", {1.5f, -2, 0.1f});
    EXPECT_EQ(PlayerPrefs::GetString("position"), "1.5|-2|0.1");
    EXPECT_EQ(UserPrefsX::GetVector3("position"), engine::Vector3(1.5f, -2, 0.1f));
    // Two numbers are too few for a vector, so the read gives the default vector instead of a
    // partly filled one.
    UserPrefsX::SetFloatArray("two", {1, 2});
    EXPECT_EQ(UserPrefsX::GetVector3("two"), engine::Vector3());

    engine::LogCapture log;
    // One unreadable part rejects the whole array: the result is the default twice, not 1, 9, 3.
    UserPrefsX::SetString("broken", "1|x|3");
    EXPECT_EQ(UserPrefsX::GetIntArray("broken", 9, 2), (std::vector<int>{9, 9}));
    EXPECT_EQ(log.Count(LogLevel::Error, "broken"), 1);
}

TEST_F(Prefs, LoadGivesUntypedValues) {
    UserPrefsX::Load("");
    EXPECT_TRUE(Mirror().empty());
    UserPrefsX::Load(R"({"a":1,"b":1.5,"c":"x","d":[true,null],"e":{"f":-2}})");
    EXPECT_TRUE(Mirror()["a"].is_number_integer());
    EXPECT_TRUE(Mirror()["b"].is_number_float());
    EXPECT_TRUE(Mirror()["c"].is_string());
    EXPECT_EQ(UserPrefsX::ToJson(Mirror()), R"({"a":1,"b":1.5,"c":"x","d":[true,null],"e":{"f":-2}})");

    engine::LogCapture log;
    for (const char* bad : {"[1]", "{\"a\":", "not json"}) {
        // A good load comes first so that there is something to lose; the bad one has to empty the
        // mirror. "[1]" is valid JSON but no object, and it is refused like broken text.
        UserPrefsX::Load(R"({"a":1})");
        UserPrefsX::Load(bad);
        EXPECT_TRUE(Mirror().empty()) << bad;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST_F(Prefs, ObjectsAndPackedBackupsComeBack) {
    EXPECT_TRUE(UserPrefsX::SetObject("snap", Snapshot{4, {1, 2}}));
    const Snapshot back = UserPrefsX::GetObject<Snapshot>("snap");
    EXPECT_EQ(back.Level, 4);
    EXPECT_EQ(back.Ids, (std::vector<int>{1, 2}));
    engine::LogCapture log;
    // The level is text where a number belongs, so the whole default object comes back, with Level
    // 7.
    UserPrefsX::SetString("bad", "{\"Level\":\"high\"}");
    EXPECT_EQ(UserPrefsX::GetObject<Snapshot>("bad", Snapshot{7, {}}).Level, 7);
    EXPECT_EQ(log.Count(LogLevel::Error, "GetObject:bad"), 1);

    UserPrefsX::SetString("text", "中文 \"quoted\"");
    const std::vector<std::uint8_t> packed = UserPrefsX::GetUserDatas();
    ASSERT_GE(packed.size(), 2u);
    // The bytes 0x1f and 0x8b open every gzip stream.
    EXPECT_EQ(packed[0], 0x1f);
    EXPECT_EQ(packed[1], 0x8b);
    const std::string before = UserPrefsX::ToJson(Mirror());
    // The mirror is reset first so that the text compared afterwards can only come from the packed
    // bytes.
    UserPrefsX::Reset();
    UserPrefsX::SetUserDatas(packed);
    EXPECT_EQ(UserPrefsX::ToJson(Mirror()), before);
    // A gzip stream ends in 8 bytes of checksum and length. Cutting 6 leaves the compressed data
    // whole, so the error must come from the incomplete ending.
    std::vector<std::uint8_t> cut(packed.begin(), packed.end() - 6);
    EXPECT_THROW(UserPrefsX::Decompress(cut), std::runtime_error);
    EXPECT_THROW(UserPrefsX::Decompress({1, 2, 3}), std::runtime_error);
}

TEST_F(Prefs, RawExportOverlaysTheListedKeysWithoutTouchingTheMirror) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / ("sc-raw-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    // The stream is a temporary and closes with this statement, so the list is complete on disk
    // before the runtime gets this folder as its resource root.
    std::ofstream(root / "PlayerPrefs.json")
        << R"([{"Key":"level","Value":"Int32"},{"Key":"name","Value":"String"},{"Key":"rate","Value":"Single"},)"
        << R"({"Key":"odd","Value":"Vector3"}])";
    engine::RuntimeOptions options;
    options.resourceRoot = root;
    engine::Runtime runtime(options);
    UserPrefsX::SetInt("kept", 1);
    // "level" and "rate" go straight to the store, past the mirror, so they can appear in the
    // export only through the key list.
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::SetFloat("rate", 0.5f);
    engine::LogCapture log;
    // "name" is listed but not stored and is exported as empty text; "odd" has an unknown type and
    // is left out with one error.
    EXPECT_EQ(UserPrefsX::ReadRawUserData(), R"({"kept":1,"level":12,"name":"","rate":0.5})");
    EXPECT_EQ(log.Count(LogLevel::Error, "Unknown type: Vector3"), 1);
    // The listed keys were laid over a copy, so the mirror still holds only "kept".
    EXPECT_EQ(UserPrefsX::ToJson(Mirror()), R"({"kept":1})");
    std::filesystem::remove_all(root);
}

}  // namespace
