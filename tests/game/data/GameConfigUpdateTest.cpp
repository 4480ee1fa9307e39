/*
 * Checks how a JSON configuration block is applied to the game's static settings, and how its
 * saved copy is named, written and read back at start-up. The tests build a block from JSON text
 * with Block and hand it to DoUpdateConfig, whose second argument tells a server block (true) from
 * the saved one (false). They then read the static fields of StaticDatas, GameDataManager and
 * ByteDanceAD. Those fields are shared by the whole process, so a value set by one block stays
 * until something puts it back. Two derived fixtures add a fixed time zone and a start-up object
 * with a console template.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LocalFilesTest.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "game/data/DataFiles.h"
#include "game/data/GameConfigUpdate.h"
#include "game/data/JsonRecordIO.h"
#include "game/startup/GameLoader.h"
#include "game/startup/GameStartup.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

using engine::LogLevel;

// Configuration files in a fresh data folder; the activity answers `activityVersion`.
class GameConfigUpdateTest : public LocalFilesTest {
protected:
    GameConfigUpdateTest() {
        GameStartup::InstallLinks();
        // Once an instance has started, later ones skip the saved file. A flag left true by an
        // earlier test would make the first instance in the start-up test skip it as well.
        GameConfigUpdate::IsStarted = false;
        // The callback reads activityVersion through the captured pointer at each call, so a test
        // changes the answer by assigning the member. It must not be called once the fixture is
        // gone.
        GameConfigUpdate::ActivityConfigVersion = [this](const std::string& key, const std::string& defaultValue) {
            // Key and default are joined into one string, as in cfg_ver=A, so a single comparison
            // covers both arguments, and an empty string shows that no question was asked.
            askedKey = key + "=" + defaultValue;
            return activityVersion;
        };
    }

    // Members absent from the JSON are accepted, so a test spells out just the settings it is
    // about.
    static GameConfig Block(const char* json) {
        return json_record::ReadRecord<GameConfig>(json_record::ParseJson(json, "block"), "block");
    }

    std::string activityVersion = "A";
    std::string askedKey;
    // This snapshot and the next are member initialisers, so they are taken before the constructor
    // body runs and before a test applies a block. Tests compare with them to show that a setting
    // was left alone.
    const std::chrono::local_seconds startBefore = StaticDatas::ActivityStartDateTime;
    const int maxHealthBefore = StaticDatas::MaxHealth;
};

TEST_F(GameConfigUpdateTest, SavedFileNamePerChannelAndVersion) {
    struct Case {
        const char* channel;
        const char* activity;
        bool superGame;
        const char* version;
        const char* config;
        const char* translate;
    };
    // TAP ends the name with _TAP while jrtt adds nothing, and an empty version drops its own part
    // too, which leaves init_a20250527.dat. The answer control counts as version A in either
    // letter case.
    const Case cases[] = {
        {"TAP", "control", false, "A", "init_a20250527_A_TAP.dat", "translate_a20241115_TAP.dat"},
        {"TAP", "CONTROL", false, "A", "init_a20250527_A_TAP.dat", "translate_a20241115_TAP.dat"},
        {"jrtt", "B", false, "B", "init_a20250527_B.dat", "translate_a20241115.dat"},
        {"TAP", "B", true, "Z", "init_a20250527_Z_TAP.dat", "translate_a20241115_TAP.dat"},
        {"jrtt", "", false, "", "init_a20250527.dat", "translate_a20241115.dat"},
    };
    for (const Case& c : cases) {
        GameDataManager::channel = c.channel;
        GameDataManager::SuperGame = c.superGame;
        activityVersion = c.activity;
        // Without this the super game row, which asks nothing, would still see the question
        // recorded for the row before it.
        askedKey.clear();
        EXPECT_EQ(GameConfigUpdate::GetConfigFileName(), c.config) << c.channel << " " << c.activity;
        // GetConfigFileName also stores the version it settled on, so this check has to follow the
        // call above. In the super game row the stored version is Z although the activity would
        // answer B.
        EXPECT_EQ(ByteDanceAD::ConfigVersion, c.version);
        EXPECT_EQ(askedKey, c.superGame ? "" : "cfg_ver=A");
        // The translation file carries the channel but no configuration version, so its name is
        // the same for TAP under A and under Z.
        EXPECT_EQ(TextTranslateUpdate::GetTranslateFileName(), c.translate);
    }
}

// Each step of applying a block, on a block that carries only that step's members.
TEST_F(GameConfigUpdateTest, AppliesEveryStepOfABlock) {
    struct Case {
        const char* step;
        const char* json;
        // Takes no arguments because the result of a block lies in static fields. It has to run
        // while the case's state guard is still in scope.
        std::function<void()> check;
    };
    const Case cases[] = {
        {"1 copies, lists only when not empty",
         R"({"ConfigDate":"2025-06-01","MaxHealth":9,"DefaultAUTOFire":true,"AirDropAnchorIds":[],
             "LevelDropTimes":[2,3]})",
         [] {
             EXPECT_EQ(StaticDatas::ConfigDate, "2025-06-01");
             EXPECT_EQ(StaticDatas::MaxHealth, 9);
             EXPECT_TRUE(StaticDatas::DefaultAUTOFire);
             // The block's empty list is ignored and the six built-in anchors stay, while the
             // non-empty LevelDropTimes replaces its list.
             EXPECT_EQ(StaticDatas::AirDropAnchorIds.size(), 6u);
             EXPECT_EQ(StaticDatas::LevelDropTimes, (std::vector<int>{2, 3}));
         }},
        {"2 drop chances replace the whole map", R"({"LevelAirDropProbDic":{"HP":0.5,"RPG":2}})",
         [] {
             // Comparing the whole map shows that the built-in entries the block does not name are
             // gone, not merged. The JSON names HP and RPG become enum keys, and the integer 2 is
             // read as 2.0f.
             EXPECT_EQ(StaticDatas::LevelAirDropProbDic,
                       (std::unordered_map<DropType, float>{{DropType::HP, 0.5f}, {DropType::RPG, 2.0f}}));
         }},
        {"2 an empty map keeps the tunable", R"({"LevelAirDropProbDic":{}})",
         [] { EXPECT_EQ(StaticDatas::LevelAirDropProbDic.size(), 11u); }},
        {"3 push texts replace, retry times copy",
         R"({"PushTips":{"60":["x"]},"PushTipsDaily":{},"RewardRetryWaitTime":9,"IsLocalPush":true})",
         [] {
             EXPECT_EQ(StaticDatas::PushTips.size(), 1u);
             // JSON member names are text, so "60" has to be turned into the integer key 60.
             EXPECT_EQ(StaticDatas::PushTips.at(60), std::vector<std::string>{"x"});
             // An empty map does clear this setting, unlike the drop chances above, where an empty
             // map changes nothing.
             EXPECT_TRUE(StaticDatas::PushTipsDaily.empty());
             EXPECT_FLOAT_EQ(StaticDatas::RewardRetryWaitTime, 9.0f);
             EXPECT_TRUE(StaticDatas::IsLocalPush);
         }},
        {"4 assigned drops replace the whole map", R"({"LevelAssignAirDrop":{"3":"RPG"}})",
         [] {
             EXPECT_EQ(StaticDatas::LevelAssignAirDrop,
                       (std::unordered_map<int, DropType>{{3, DropType::RPG}}));
         }},
        {"5 touch factor under its tunable name", R"({"TouchMoveFactorInt":130,"IsBossGradeByTotal":false})",
         [] {
             EXPECT_EQ(StaticDatas::DefaultTouchMoveFactorInt, 130);
             EXPECT_FALSE(StaticDatas::IsBossGradeByTotal);
         }},
        {"6 activity dates", R"({"ActivityStartDateTime":"2025-07-01 08:30:00","ActivityEndDateTime":"2025/07/08"})",
         [] {
             using namespace std::chrono;
             // Dashes and slashes are both taken as date separators, and a date without a time
             // means midnight at the start of that day.
             EXPECT_EQ(StaticDatas::ActivityStartDateTime, local_days{year{2025} / 7 / 1} + hours{8} + minutes{30});
             EXPECT_EQ(StaticDatas::ActivityEndDateTime, local_days{year{2025} / 7 / 8});
         }},
        {"7 rename cost only when not empty", R"({"RenameCost":[],"RenameMonthlyTimes":4,"SkinToDiamond":10})",
         [] {
             EXPECT_EQ(StaticDatas::RenameCost, (std::vector<int>{300, 500}));
             EXPECT_EQ(StaticDatas::RenameMonthlyTimes, 4);
             EXPECT_EQ(StaticDatas::SkinToDiamond, 10);
         }},
        {"8 compliance and activity switches", R"({"LocationSeconds":60,"IsDataCfgVersion":true,"DataCfgVersion":"C",
              "AdSkillMaxTimes":[7],"SummerSurfAct":"2026-01-01-00:00:00"})",
         [] {
             EXPECT_EQ(StaticDatas::LocationRetrySeconds, 60);
             EXPECT_TRUE(StaticDatas::IsDataCfgVersion);
             EXPECT_EQ(StaticDatas::DataCfgVersion, "C");
             EXPECT_EQ(StaticDatas::AdSkillMaxTimes, std::vector<int>{7});
             // This one stays text exactly as sent; it is not turned into a time point like the
             // activity dates of step 6.
             EXPECT_EQ(StaticDatas::SummerSurfAct, "2026-01-01-00:00:00");
         }},
        {"9 ad facade", R"({"AndroidCSJRewardCodeIds":[11,12],"UseMediation":false})",
         [] {
             EXPECT_EQ(ByteDanceAD::rewardCodeIds, (std::vector<int>{11, 12}));
             EXPECT_FALSE(ByteDanceAD::UseMediation);
         }},
        {"10 wave growth under its tunable name", R"({"IsWaveEnemyGrowOpen":true,"WaveEnemyGrowStartWave":3})",
         [] {
             EXPECT_TRUE(StaticDatas::IsEnemyHPWaveFactorOpen);
             EXPECT_EQ(StaticDatas::WaveEnemyGrowStartWave, 3);
         }},
        {"11 manager switches", R"({"IsUpdateData":true,"IsAntiAddict":false,"AntiAddictionHolidays":"0101"})",
         [] {
             EXPECT_TRUE(GameDataManager::IsUpdateData);
             // The one member IsAntiAddict drives two fields, this one and its namesake in
             // StaticDatas, and the two have to agree.
             EXPECT_FALSE(GameDataManager::IsAntiAddiction);
             EXPECT_FALSE(StaticDatas::IsAntiAddict);
             EXPECT_EQ(GameDataManager::AntiAddictionHolidays, "0101");
         }},
        {"12 an empty data address keeps the current one", R"({"DataBaseURL":"","SupportAD":false,"ShowFPS":true})",
         [] {
             EXPECT_EQ(StaticDatas::_DataBaseURL, "http://10.0.0.9/Datas");
             EXPECT_FALSE(GameDataManager::SupportAD);
             EXPECT_TRUE(StaticDatas::ShowFPS);
         }},
        {"12 a data address replaces it", R"({"DataBaseURL":"http://10.0.0.1/Datas"})",
         [] { EXPECT_EQ(StaticDatas::_DataBaseURL, "http://10.0.0.1/Datas"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Lives for one iteration, so the settings go back before the next case. Without it the
        // case that expects 11 drop chances would find the two entries left by the case before it.
        ConfigStateGuard perCase;
        // Gives the cases a known address to start from, so that keeping it and replacing it can
        // be told apart. It must come after the guard and before the block.
        StaticDatas::SetDataBaseURL("http://10.0.0.9/Datas");
        // Applied as a server block, the less restricted source: a saved one could not switch
        // SupportAD or IsAntiAddict off.
        GameConfigUpdate::DoUpdateConfig(Block(c.json), true);
        c.check();
    }
}

// The same block is applied twice, first as the server's and then as the saved one. The second ad
// network's switch, the launcher's follow-up and the menu's FPS text react to the second call
// alone.
TEST_F(GameConfigUpdateTest, SecondAdNetworkAndFollowUpOnlyFromTheSavedBlock) {
    int followUps = 0;
    // The callback refers to a local counter, so it may be called only while this test body is
    // running.
    StaticDatas::links.LauncherOnUpdateConfig = [&] { ++followUps; };
    GameMenu* menu = engine::GameObject::Create("Menu")->AddComponent<GameMenu>();
    menu->GroupTextFps = engine::GameObject::Create("Fps", menu->transform());
    menu->GroupTextFps->SetActive(false);
    // Starts as true so that an ignored false in the server block can be seen.
    ByteDanceAD::UseGDTAds = true;

    GameConfigUpdate::DoUpdateConfig(Block(R"({"UseGDTAds":false,"ShowFPS":true})"), true);
    EXPECT_TRUE(ByteDanceAD::UseGDTAds);
    EXPECT_EQ(followUps, 0);
    EXPECT_FALSE(menu->GroupTextFps->activeSelf());

    GameConfigUpdate::DoUpdateConfig(Block(R"({"UseGDTAds":false,"ShowFPS":true})"), false);
    EXPECT_FALSE(ByteDanceAD::UseGDTAds);
    EXPECT_EQ(followUps, 1);
    EXPECT_TRUE(menu->GroupTextFps->activeSelf());
}

TEST_F(GameConfigUpdateTest, BadDateIsLoggedAndTheRestOfTheBlockApplies) {
    GameConfigUpdate::DoUpdateConfig(
        Block(R"({"ActivityStartDateTime":"soon","ActivityEndDateTime":"2025-07-08","SkinToDiamond":10,
                  "IsUpdateData":true})"),
        true);
    // The message has to carry both the member's name and the text that failed, so that the faulty
    // entry can be found from the log.
    EXPECT_EQ(logs.Count(LogLevel::Error, "ActivityStartDateTime \"soon\""), 1);
    EXPECT_EQ(StaticDatas::ActivityStartDateTime, startBefore);
    // The end date is parsed on its own, so a bad start date does not hold it back. The next two
    // checks do the same for later steps, 7 and 11 in the table above.
    EXPECT_EQ(StaticDatas::ActivityEndDateTime, std::chrono::local_days{std::chrono::year{2025} / 7 / 8});
    EXPECT_EQ(StaticDatas::SkinToDiamond, 10);
    EXPECT_TRUE(GameDataManager::IsUpdateData);
}

// With the clock of a zone four hours east of UTC, and the old zone put back afterwards.
class ZonedConfigTest : public GameConfigUpdateTest {
protected:
    ZonedConfigTest() {
        // Copied into a string before setenv runs, because the pointer from getenv may stop being
        // valid once the environment changes.
        if (const char* zone = std::getenv("TZ")) savedZone = zone;
        // POSIX counts these offsets westwards, so UTC-4 means a local clock four hours ahead of
        // UTC.
        setenv("TZ", "UTC-4", 1);
        // The C library caches the zone; tzset makes it read the changed variable.
        tzset();
    }
    ~ZonedConfigTest() override {
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    // Empty when TZ was not set at all, which differs from TZ set to an empty string: the
    // destructor removes the variable in the first case and writes it back in the second.
    std::optional<std::string> savedZone;
};

TEST_F(ZonedConfigTest, ActivityDatesTakeWhatAStandardDateParserTakes) {
    using namespace std::chrono;
    struct Case {
        const char* text;
        local_seconds expected;
    };
    const local_days july1 = local_days{year{2025} / 7 / 1};
    // The offset is taken off to reach UTC, then four hours are added. 08:30+08:00 is 00:30 UTC
    // and so 04:30 here; 08:30-0500 is 13:30 UTC and so 17:30; 22:30Z passes midnight to 02:30 on
    // July 2.
    const Case cases[] = {
        // A zone turns the instant into the device's local clock (UTC+4 here).
        {"2025-07-01T08:30:00Z", july1 + hours{12} + minutes{30}},
        {"2025-07-01T08:30:00+08:00", july1 + hours{4} + minutes{30}},
        {"2025-07-01T08:30:00-0500", july1 + hours{17} + minutes{30}},
        {"2025-07-01T22:30Z", july1 + days{1} + hours{2} + minutes{30}},
        // Fractions of a second are dropped; without a zone the clock is taken as it stands.
        {"2025-07-01T08:30:15.250", july1 + hours{8} + minutes{30} + seconds{15}},
        {"2025-07-01T08:30:15.5Z", july1 + hours{12} + minutes{30} + seconds{15}},
        {"2024-11-20-07:00:00", local_days{year{2024} / 11 / 20} + hours{7}},
    };
    for (const Case& c : cases) {
        const std::string block = std::string(R"({"ActivityStartDateTime":")") + c.text + "\"}";
        GameConfigUpdate::DoUpdateConfig(Block(block.c_str()), true);
        EXPECT_EQ(StaticDatas::ActivityStartDateTime, c.expected) << c.text;
    }
    // Has to stand before the bad texts: it shows the count starts from zero, so the 4 expected at
    // the end belongs to them alone.
    EXPECT_EQ(logs.Count(LogLevel::Error, "is not a date"), 0);
    // In order: a sign without an offset, a point without digits, an offset of 25 hours, and a
    // zone given by name. Each must cost exactly one logged error.
    for (const char* bad : {"2025-07-01T08:30:00+", "2025-07-01T08:30:00.Z", "2025-07-01T08:30:00+25:00",
                            "2025-07-01T08:30:00 UTC"}) {
        const std::string block = std::string(R"({"ActivityEndDateTime":")") + bad + "\"}";
        GameConfigUpdate::DoUpdateConfig(Block(block.c_str()), true);
    }
    EXPECT_EQ(logs.Count(LogLevel::Error, "is not a date"), 4);
}

// The saved file is device data: it may only switch the advertisements and the compliance checks on.
TEST_F(GameConfigUpdateTest, SavedBlockOnlySwitchesProtectionsOn) {
    const char* off = R"({"SupportAD":false,"IsOnlineLimit":false,"IsAntiAddict":false,"IsVerifyAlways":false,
                          "IsSdkVerify":false,"IsCodeVerify":false,"IsPrivateQuit":false,"IsServerVerify":false})";
    const char* on = R"({"SupportAD":true,"IsOnlineLimit":true,"IsAntiAddict":true,"IsVerifyAlways":true,
                         "IsSdkVerify":true,"IsCodeVerify":true,"IsPrivateQuit":true,"IsServerVerify":true})";
    // Reads the static fields afresh at each call. The blocks have eight members but there are
    // nine switches, because IsAntiAddict sets two; the vectors below must keep that length.
    const auto switches = [] {
        return std::vector<bool>{GameDataManager::SupportAD, StaticDatas::IsOnlineLimit, StaticDatas::IsAntiAddict,
                                 GameDataManager::IsAntiAddiction, StaticDatas::IsVerifyAlways,
                                 StaticDatas::IsSdkVerify, StaticDatas::IsCodeVerify, StaticDatas::IsPrivateQuit,
                                 StaticDatas::IsServerVerify};
    };
    const std::vector<bool> allOn(9, true), allOff(9, false);
    GameConfigUpdate::DoUpdateConfig(Block(off), false);
    // The saved block asked for everything off, yet the switches still stand on as they did at the
    // start.
    EXPECT_EQ(switches(), allOn);
    // The server may switch them off; a saved block then switches them on again, never off.
    GameConfigUpdate::DoUpdateConfig(Block(off), true);
    EXPECT_EQ(switches(), allOff);
    GameConfigUpdate::DoUpdateConfig(Block(on), false);
    EXPECT_EQ(switches(), allOn);
}

TEST_F(GameConfigUpdateTest, LogsTheBlocksNameAndSizeButNotItsContents) {
    GameConfigUpdate::DoUpdateConfig(
        Block(R"({"ConfigDate":"2025-07-01","DataBaseURL":"http://10.1.2.3:8080/d","AndroidCSJRewardCodeIds":[947731]})"),
        true);
    EXPECT_EQ(logs.Count(LogLevel::Info, "DoUpdateConfig: server configuration of 2025-07-01, "), 1);
    // Goes through the captured entries of every level, so a value that slipped into a warning or
    // error would be caught too.
    for (const auto& entry : logs.Entries()) {
        EXPECT_EQ(entry.message.find("10.1.2.3"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("947731"), std::string::npos) << entry.message;
    }
}

// The console's template sits on the start-up object.
class DebugConsoleTest : public GameConfigUpdateTest {
protected:
    DebugConsoleTest() {
        // The template must be on the loader before a block opens the console, since the tests
        // expect an instance right after DoUpdateConfig.
        GameObject* loaderObject = engine::GameObject::Create("Loader");
        loader = loaderObject->AddComponent<GameLoader>();
        loader->debugConsolePrefab = engine::GameObject::CreateTemplate("Console");
    }
    using GameObject = engine::GameObject;
    GameLoader* loader = nullptr;
};

TEST_F(DebugConsoleTest, ServerSwitchCreatesOneConsoleAndRemovesIt) {
    GameConfigUpdate::DoUpdateConfig(Block(R"({"OpenDebugConsole":true})"), true);
    // A second reference to the console, kept because the loader drops its own when the switch
    // goes off.
    engine::Ref<GameObject> first = loader->debugConsole;
    ASSERT_TRUE(first);
    GameConfigUpdate::DoUpdateConfig(Block(R"({"OpenDebugConsole":true})"), true);
    // Switching on twice must keep the same object, not stack a second console on the first.
    EXPECT_EQ(loader->debugConsole, first);

    GameConfigUpdate::DoUpdateConfig(Block(R"({"OpenDebugConsole":false})"), true);
    EXPECT_FALSE(loader->debugConsole);
    // The loader lets go at once, but the object's destruction is only expected after one more
    // frame. The reference then turns false.
    runtime->StepFrames(1, 0.1f);
    EXPECT_FALSE(first);
}

TEST_F(DebugConsoleTest, SavedFileCannotTurnTheConsoleOn) {
    GameConfigUpdate::DoUpdateConfig(Block(R"({"OpenDebugConsole":true})"), false);
    EXPECT_FALSE(StaticDatas::OpenDebugConsole);
    EXPECT_FALSE(loader->debugConsole);

    // It may still turn off a console the server opened.
    GameConfigUpdate::DoUpdateConfig(Block(R"({"OpenDebugConsole":true})"), true);
    // Stops here if no console was opened; the switch-off below would otherwise pass with nothing
    // to remove.
    ASSERT_TRUE(loader->debugConsole);
    GameConfigUpdate::DoUpdateConfig(Block(R"({"OpenDebugConsole":false})"), false);
    EXPECT_FALSE(loader->debugConsole);
}

TEST_F(GameConfigUpdateTest, SavedBlockIsAppliedByTheFirstInstanceAtStartUp) {
    GameConfigUpdate::DoSaveGameConfig(Block(R"({"MaxHealth":8,"UseGDTAds":false})"));
    EXPECT_EQ(logs.Count(LogLevel::Info, "use config :init_a20250527_A_TAP.dat"), 1);
    std::ifstream saved(DataFiles::DataPath() + "init_a20250527_A_TAP.dat");
    std::string text((std::istreambuf_iterator<char>(saved)), {});
    // An empty file would also contain no brace and would make the next check pass for nothing.
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('{'), std::string::npos);  // Base64, not plain JSON

    // No frame is stepped afterwards, so the saved block has to be read and applied while the
    // component is being added.
    engine::GameObject::Create("Config")->AddComponent<GameConfigUpdate>();
    EXPECT_TRUE(GameConfigUpdate::IsStarted);
    EXPECT_EQ(StaticDatas::MaxHealth, 8);
    EXPECT_FALSE(ByteDanceAD::UseGDTAds);
    EXPECT_EQ(ByteDanceAD::ConfigVersion, "A");

    // A later instance reads nothing.
    GameConfigUpdate::DoSaveGameConfig(Block(R"({"MaxHealth":3})"));
    // The file now holds 3, so a second read would show up as a changed MaxHealth.
    engine::GameObject::Create("Config2")->AddComponent<GameConfigUpdate>();
    EXPECT_EQ(StaticDatas::MaxHealth, 8);
}

TEST_F(GameConfigUpdateTest, SavedFileUnderAnotherChannelIsNotRead) {
    GameConfigUpdate::DoSaveGameConfig(Block(R"({"MaxHealth":8})"));
    // The channel is part of the name: the block was saved with the _TAP ending, while the read
    // now looks for init_a20250527_A.dat.
    GameDataManager::channel = "jrtt";
    GameConfigUpdate::DoReadGameConfig();
    EXPECT_EQ(StaticDatas::MaxHealth, maxHealthBefore);
}

TEST_F(GameConfigUpdateTest, UnreadableSavedFileIsAWarningAndStartUpGoesOn) {
    // An output stream creates the file but not its folders.
    std::filesystem::create_directories(DataFiles::DataPath());
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // read.
    std::ofstream(DataFiles::DataPath() + "init_a20250527_A_TAP.dat") << "not a configuration";
    GameConfigUpdate::DoReadGameConfig();
    EXPECT_EQ(logs.Count(LogLevel::Warning, "DoReadGameConfig:"), 1);
    EXPECT_EQ(StaticDatas::MaxHealth, maxHealthBefore);
}

}  // namespace
