/*
 * Checks how the player record travels to and from the preference store. The main test runs on one
 * table, built by Entries(), whose rows say what a field reads after loading an empty store, which
 * text to plant, what that text loads as and whether a save writes the key. The other tests plant
 * a few keys by hand and check what depends on the clock, the language, the load and delete flags
 * or the server's data. The record is static state, so a test empties the store, plants its keys,
 * calls Restart() to act as a new process, and only then loads.
 */
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/platform/Application.h"
#include "engine/platform/MonotonicClock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UtcClock.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/core/ShakeManager.h"
#include "game/core/ScopedTimeZone.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/StaticDatas.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

namespace {

// How an entry sits in the store.
enum class Enc { Int, Bool, Float, Text };

// One stored entry: its key text, how the store holds it, the field read back as text, its default after
// a load of an empty store, and a sample: the store's text and the field's value it loads as.
struct Entry {
    std::string key;
    Enc enc;
    // Runs when called, not when the table is built, so it shows the value the field has at that
    // moment.
    std::function<std::string()> field;
    std::string byDefault;
    std::string stored;
    // Differs from the stored text where the load itself changes the value: 4 stored login times
    // load as 5, because the start being tested is counted too.
    std::string loaded;
    // False where SaveUserData leaves the key out. The save check then does not expect the key and
    // does not compare the field after the next start.
    bool saved;
};

std::string Text(int value) { return std::to_string(value); }
// Digits rather than words, because the store holds a flag as an int and Put() turns this same
// text back with stoi.
std::string Text(bool value) { return value ? "1" : "0"; }
// %g keeps six significant digits, so a float sample has to fit in them: 3600.25 just does. A
// seventh digit would be rounded away and the comparison would no longer see it.
std::string Text(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}
// Seventeen significant digits tell any two different doubles apart, so times are compared
// exactly. A short value stays short, as %g drops trailing zeros: 63876000000.25 prints as
// written. The longest result, with sign and exponent, still fits the buffer.
std::string Text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}
std::string Text(const DateTime& value) { return value.ToRoundTripString(); }
// Containers are compared as compact JSON text, so the expected samples must be written without
// spaces between their parts.
template <class T>
std::string Json(const T& value) {
    return json_record::WriteRecord(value).dump();
}
// A quest map holds pointers, so each quest is written through its pointer, which must be set. The
// ids become text keys, and nlohmann's default object keeps those sorted as text, whatever order
// the map has. Being a plain function, it is preferred over the template above for this type. It
// has to stay above Object(), whose lookup of Json finds only what is declared before it.
std::string Json(const FlatQuestMap& map) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [id, info] : map) out[std::to_string(id)] = json_record::WriteRecord(*info);
    return out.dump();
}

// The lambda refers to the field itself, not to the parameter, so it stays valid after this
// function returns. That holds only for a real int variable that outlives the table: an argument
// of another type would bind to a temporary that is gone when field() runs.
Entry Int(std::string key, const int& f, int def, int sample, bool saved = true) {
    return {key, Enc::Int, [&f] { return Text(f); }, Text(def), Text(sample), Text(sample), saved};
}
Entry Bool(std::string key, const bool& f, bool def, bool sample, bool saved = true) {
    return {key, Enc::Bool, [&f] { return Text(f); }, Text(def), Text(sample), Text(sample), saved};
}
// The default is fixed at zero here; a float entry that starts with another value would need a
// further parameter.
Entry Float(std::string key, const float& f, float sample) {
    return {key, Enc::Float, [&f] { return Text(f); }, "0", Text(sample), Text(sample), true};
}
// Kept in the store as text, not as a float, so no digits are lost on the way. The same text
// serves as the planted value and the expected one.
Entry Double(std::string key, const double& f, double def, double sample) {
    return {key, Enc::Text, [&f] { return Text(f); }, Text(def), Text(sample), Text(sample), true};
}
// The sample is planted and also compared with the loaded date, so it must already be in
// round-trip form: seven fraction digits, and an offset such as +08:00 only for a date that loads
// as local time.
Entry Date(std::string key, const DateTime& f, DateTime def, const char* sample) {
    return {key, Enc::Text, [&f] { return Text(f); }, Text(def), sample, sample, true};
}
// The sample is both planted and expected, so it has to match the writer's output character by
// character, including the order of the members.
template <class T>
Entry Object(std::string key, const T& f, const char* def, const char* sample, bool saved = true) {
    return {key, Enc::Text, [&f] { return Json(f); }, def, sample, sample, saved};
}

// Writes straight to the preference store, past the record and its mirror, as if an earlier
// process had left the entry there. The kind picks the setter, and a flag goes in as an int. Text
// that is no number makes stoi or stof throw.
void Put(const Entry& entry) {
    switch (entry.enc) {
        case Enc::Int:
        case Enc::Bool: engine::PlayerPrefs::SetInt(entry.key, std::stoi(entry.stored)); break;
        case Enc::Float: engine::PlayerPrefs::SetFloat(entry.key, std::stof(entry.stored)); break;
        case Enc::Text: engine::PlayerPrefs::SetString(entry.key, entry.stored); break;
    }
}

// A device at UTC+8 whose wall clock reads 2025-03-02 00:00 local, a game clock the server set to
// 2025-03-05 12:00 local, and a store in memory.
class UserRecord : public ::testing::Test {
protected:
    // POSIX zone names count the hours to add to local time to reach UTC, so this "UTC-8" lies
    // eight hours east of it. As a member it is in force before SetUp() runs, which Restart()
    // needs to turn its UTC time into a local one, and it outlives TearDown().
    ScopedTimeZone zone{"UTC-8"};

    void SetUp() override { Restart(); }
    void TearDown() override {
        StaticsRegistry::ResetAll();
        // The store is in memory here, so closing it drops its entries. The tests use the same
        // call to start from an empty store.
        engine::PlayerPrefs::Close();
        engine::MonotonicClock::Set(std::nullopt);
        engine::UtcClock::Set(std::nullopt);
        engine::Application::SetSystemLanguage(std::nullopt);
        ShakeManager::IsEnableShake = true;
    }

    // A new process on the same device: the record and the mirror start afresh, the store file stays.
    void Restart() {
        // Comes first, so that the values set below are laid over the fresh statics. The store is
        // deliberately not closed here: what a test planted has to survive until the load.
        StaticsRegistry::ResetAll();
        ShakeManager::IsEnableShake = true;
        engine::MonotonicClock::Set(100.0);
        engine::UtcClock::SetMilliseconds(1740844800000);  // 2025-03-01T16:00Z
        // This is the number CurrentLanguage takes when the store holds no choice, hence the
        // default of 10 in the table.
        engine::Application::SetSystemLanguage(10);
        StaticDatas::CNVersion = false;
        // 04:00 UTC is 12:00 at UTC+8. The game clock is thus three days ahead of the device
        // clock, which lets a test see which of the two a field follows.
        UserData::SetNow(UserData::ToLocalDateTime("2025-03-05T04:00:00Z"));
        // The highest map open to the player. It is also the selection when none is stored, and it
        // caps a stored one that is higher.
        UserData::OpenBigMapIndex = 5;
    }

    // Several defaults depend on the clocks and on the values set in Restart(), so call this only
    // after it. The keys are matched by their exact text, down to the blank at the end of one of
    // them. In the rows that are not saved, a key may still be written elsewhere: the load itself
    // stores the login times and active days.
    std::vector<Entry> Entries() {
        using U = UserData;
        // The game clock, 2025-03-05 12:00 local. It is the register time of a player who has none
        // stored.
        const DateTime now = U::Now();
        // The device clock, 2025-03-02 00:00 local. The map update time starts from this one, not
        // from the game clock.
        const DateTime deviceNow(2025, 3, 2, 0, 0, 0, 0, DateTimeKind::Local);
        // Must equal, to the last digit, the value the load took for the four earning cycles. That
        // works because the clocks are pinned and do not move between the load and this call.
        const double cycle = U::GetCurrentTimeSecond();
        return {
            Int("PPKey_VerifyCodeCount", U::VerifyCodeCount, 0, 3),
            Bool("PPKey_IsNewUser", U::IsNewUser, true, false),
            Date("PPKey_RegisterTime", U::RegisterTime, now, "2025-02-20T09:30:00.0000000"),
            Int("PPKey_IsFristGame", U::IsFristGame, 0, 2),
            Bool("INOMT", U::IsNewOpenModuleType, true, true),
            {"PPKey_LoginTimes", Enc::Int, [] { return Text(U::LoginTimes); }, "1", "4", "5", false},
            Int("PPKey_PermissionTimes", U::PermissionTimes, 0, 2, false),
            // The same day as the game clock's, so the active days stay as stored.
            Date("PPKey_LastLoginDate", U::LastLoginDate, DateTime(2025, 3, 4, 0, 0, 0, 0, DateTimeKind::Local),
                 "2025-03-05T00:00:00.0000000+08:00"),
            {"PPKey_ActiveDay", Enc::Int, [] { return Text(U::ActiveDay); }, "1", "7", "7", false},
            Bool("PPKey_HasChangeLanguage", U::HasChangeLanguage, false, true),
            Int("PPKey_CurrentLanguage", U::CurrentLanguage, 10, 22),
            Double("PPKey_LastEarningCycleTime", U::LastEarningCycleTime, cycle, 63876000000.25),
            Double("PPKey_LastEarningCycleTimeEquipment", U::LastEarningCycleTimeEquipment, cycle, 1.5),
            Double("PPKey_LastEarningCycleTimeBossParty", U::LastEarningCycleTimeBossParty, cycle, 2.5),
            Double("PPKey_LastEarningCycleTimePaper", U::LastEarningCycleTimePaper, cycle, 3.5),
            Int("PPKey_GrandTotalEarning", U::GrandTotalEarning, 0, 11),
            Int("PPKey_GrandTotalPaper", U::GrandTotalPaper, 0, 12),
            Int("PPKey_GrandTotalEquipment", U::GrandTotalEquipment, 0, 13),
            Int("PPKey_GrandTotalBossParty", U::GrandTotalBossParty, 0, 14),
            Int("PPKey_MonthLowCardDays", U::MonthLowCardDays, 0, 15),
            Int("PPKey_MonthSeniorCardDays", U::MonthSeniorCardDays, 0, 16),
            Bool("IsNewRateShown", U::IsNewRateShown, false, true),
            Bool("IsRateShownToday", U::IsRateShownToday, false, true),
            Int("NewRatePanelShowTimes", U::NewRatePanelShowTimes, 0, 2),
            Bool("PPKey_HasChangedAUTOFire", U::HasChangedAUTOFire, false, true),
            Int("PPKey_LastLevelEnemyCount", U::LastLevelEnemyCount, 100, 40),
            Bool("PPKey_ChangedTouchFactor", U::ChangedTouchFactor, false, true),
            Bool("PPKey_SpinIsSkip", U::SpinIsSkip, true, false),
            Int("PPKey_TouchMoveFactor", U::TouchMoveFactor, 100, 130),
            Int("PPKey_RandomSceneIndex", U::RandomSceneIndex, -1, 4),
            Bool("PPKey_NeedChangeRandomScene", U::NeedChangeRandomScene, false, true),
            Int("PPKey_GetCoinCount", U::GetCoinCount, 0, 17),
            Int("PPKey_PayCoinCount", U::PayCoinCount, 0, 18),
            Int("PPKey_GoldPigStage", U::GoldPigStage, 0, 2),
            Int("PPKey_GoldPigProgress", U::GoldPigProgress, 0, 60),
            Int("PPKey_VideoUpgradeWeaponTimeToday", U::VideoUpgradeWeaponTimeToday, 0, 1),
            Int("PPKey_VideoUpgradeMercenaryTimeToday", U::VideoUpgradeMercenaryTimeToday, 0, 2),
            Int("PPKey_DoubleRewardVideoTicketRemain", U::DoubleRewardVideoTicketRemain, 0, 3),
            Int("PPKey_LevelUpVideoTicketRemain", U::LevelUpVideoTicketRemain, 0, 4),
            Int("PPKey_ReliveVideoTicketRemain", U::ReliveVideoTicketRemain, 0, 5),
            Int("PPKey_GatlinVideoTicketRemain", U::GatlinVideoTicketRemain, 0, 6),
            Int("PPKey_DiamondRandomRewardVideoTicketRemain", U::DiamondRandomRewardVideoTicketRemain, 0, 7),
            Int("PPKey_VideoTicketRemain", U::VideoTicketRemain, 0, 8),
            Int("PPKey_NoADCardRemainDays", U::NoADCardExpiredDays, 0, 9),
            // The device's clock, not the game's, less the 360 minutes of the challenge cooldown.
            Date("PPKey_LastChallengeDateTime", U::LastChallengeDateTime,
                 DateTime(2025, 3, 1, 18, 0, 0, 0, DateTimeKind::Local), "2025-03-01T08:00:00.0000000"),
            Object("PPKey_GameStats", SurvivalQuestsManager::GameStats, "{}", R"({"TotalKill":{"-1":250}})"),
            Int("PPKey_SelectedSoulId", U::SelectedSoulId, 900, 901),
            Int("PPKey_SelectedMountId", U::SelectedMountId, 0, 3),
            Object("PPKey_NewUnlockTalentIds", U::NewUnlockTalentIds, "[]", "[1,2]"),
            Object("PPKey_NewUnlockRoleIds", U::NewUnlockRoleIds, "[]", "[3]"),
            Object("PPKey_NewUnlockQuestIds", U::NewUnlockQuestIds, "[]", "[4,5]"),
            Object("PPKey_NewUnlockMountIds", U::NewUnlockMountIds, "[]", "[6]"),
            Object("PPKey_TalentLevelDic", U::TalentLevelDict, "{}", R"({"1":2,"7":1})"),
            Int("PPKey_TalentBuyCoins", U::TalentBuyCoins, 0, 300),
            Object("PPKey_UnlockedMountIds", U::UnlockedMountIds, "[]", "[7,8]", false),
            Object("PPKey_ActivedMountIds", U::ActivedMountIds, "[]", "[8]", false),
            Object("PPKey_SurvivalQuestsDynamicInfoDic", U::SurvivalQuestsDynamicInfoDic, "{}",
                   R"({"31":{"AcceptType":0,"Id":31,"Progress":4,"QuestsState":0}})", false),
            Object("PPKey_NewbieSevenDynamicInfoDic ", U::NewbieSevenDynamicInfoDic, "{}",
                   R"({"41":{"AcceptType":0,"Id":41,"Progress":1,"QuestsState":0}})", false),
            Int("PPKey_SelectedBigMapIndex", U::SelectedBigMapIndex, 5, 3),
            Bool("PPKey_HasNewUnlockSkillsToShow", U::HasNewUnlockSkillsToShow, false, true),
            Date("lastMapUpdateTime", U::LastMapUpdateTime, deviceNow, "2025-02-28T21:15:00.0000000+08:00"),
            Bool("IsEnableSound", U::EnableSound, true, false),
            Bool("IsEnableVoice", U::EnableVoice, true, false),
            Bool("IsEnableShake", U::EnableShake, true, false),
            Bool("IsHideDamage", U::IsHideDamage, false, true),
            Bool("IsGDPRAgreed", U::IsGDPRAgreed, false, true),
            Float("PPKey_LastSendOnlineEventTime", U::LastSendOnlineEventTime, 600.5f),
            Bool("PPKey_IsAUTOAimInHopeless", U::IsAUTOAimInHopeless, false, true),
            Object("PPKey_PurchasedOrderList", U::PurchasedOrderList, "[]", R"(["o-1"])"),
            Object("PPKey_PurchasedGameIdList", U::PurchasedGameIdList, "[]", R"(["g-1","g-2"])"),
            Object("DICost", U::diamondCostDic, "{}", R"({"刷新远征":30})"),
            Bool("BGGO", U::IsBlessingGuideOver, false, true),
            Int("BGGOFT", U::IsBlessingGuideOverFightTimes, 0, 1),
            Float("TPT", U::TotalPlayingTime, 3600.25f),
        };
    }
};

TEST_F(UserRecord, EveryStoredEntryHasItsKeyDefaultAndForm) {
    {
        SCOPED_TRACE("a first start on a new install");
        UserData::LoadUserData();
        for (const Entry& entry : Entries()) EXPECT_EQ(entry.field(), entry.byDefault) << entry.key;
        EXPECT_TRUE(UserData::isFirstLogin);
        EXPECT_TRUE(UserData::IsDataLoaded);
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PPKey_LoginTimes"), 1) << "written at load";
        // With no last login stored, the load assumes 2025-03-04. The game clock says 2025-03-05,
        // so the count goes from 0 to 1.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PPKey_ActiveDay"), 1) << "yesterday's login counts a new day";
    }

    // Drops what the first load wrote, so that the second phase sees only the planted entries.
    engine::PlayerPrefs::Close();
    for (const Entry& entry : Entries()) Put(entry);
    Restart();
    {
        SCOPED_TRACE("a store holding every entry");
        UserData::LoadUserData();
        for (const Entry& entry : Entries()) EXPECT_EQ(entry.field(), entry.loaded) << entry.key;
        EXPECT_FALSE(UserData::isFirstLogin);
        // From the stored 2025-02-20 to the game clock's 2025-03-05: 8 days to the end of February
        // and 5 more.
        EXPECT_EQ(UserData::RegisterDay, 13);
        // Worked out from the talent sample, not stored: level 2 of talent 1 plus level 1 of
        // talent 7.
        EXPECT_EQ(UserData::TalentBuyTimes, 3);
    }

    // Only what the record saves reaches an emptied store, and a new start reads it back the same.
    engine::PlayerPrefs::Close();
    // Empties the mirror but leaves the record alone. A Restart() here would lose the loaded
    // values and the IsDataLoaded flag, and the save would be refused.
    UserPrefsX::Reset();
    UserData::SaveUserData();
    // Keys a save writes although the table has no row for them. Upper and lower case count, as
    // both PPKey and PPkey occur.
    std::set<std::string> expected = {"PPKey_GuideInfoDic", "PPKey_LastRefreshDailyDataDate", "PPkey_OfflineVideoCount",
                                      "PPkey_OfflinePyhCount", "PPkey_VideoBugEnergy", "PPKey_EnterMapTimes",
                                      "lastSaveTime", "PPKey_EquipSortType", "PPKey_currentItemUniqueId",
                                      "PPKey_OwnedHaloCount", "NCCs", "HNRR", "BuyReqList"};
    for (const Entry& entry : Entries()) {
        if (entry.saved) expected.insert(entry.key);
    }
    std::set<std::string> written;
    // Walks the mirror and checks that each of its keys has reached the preference store as well.
    for (const auto& [key, value] : UserPrefsX::UserStore().items()) {
        written.insert(key);
        EXPECT_TRUE(engine::PlayerPrefs::HasKey(key)) << key;
    }
    // Equality of the sets works both ways: it fails on a key the save forgot and on one it should
    // not have written.
    EXPECT_EQ(written, expected);
    // Nothing in this test sets this date, and it is stored as the first day of year 1 rather than
    // left out.
    EXPECT_EQ(UserPrefsX::GetString("PPKey_LastRefreshDailyDataDate"), "0001-01-01T00:00:00.0000000");
    // Milliseconds of the device clock as pinned in Restart(), not of the game clock three days
    // ahead.
    EXPECT_EQ(UserPrefsX::GetString("lastSaveTime"), "1740844800000");

    Restart();
    UserData::LoadUserData();
    // Rows that are not saved are skipped, since the store was emptied and the save did not bring
    // them back.
    for (const Entry& entry : Entries()) {
        if (entry.saved) {
            EXPECT_EQ(entry.field(), entry.loaded) << entry.key;
        }
    }
}

TEST_F(UserRecord, RegistrationAndMapSelectionFollowTheClock) {
    // The calendar day decides, not the hours passed: 23:59 on March 4 is only about twelve hours
    // before the game clock's noon, yet the user no longer counts as new. In the last case no
    // register time is stored, so it becomes the present, and the stored map 9 is cut to the open
    // map 5.
    const struct Case {
        const char* name;
        std::optional<const char*> registered;
        int storedMap;
        bool newUser;
        int map;
    } cases[] = {
        {"registered today by the game clock", "2025-03-05T08:00:00.0000000", 2, true, 2},
        {"registered on an earlier day", "2025-03-04T23:59:00.0000000", 5, false, 5},
        {"a stored map above the open one", std::nullopt, 9, true, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case saves at its end, so without this the next one would find the earlier register
        // time in the store.
        engine::PlayerPrefs::Close();
        if (c.registered) engine::PlayerPrefs::SetString("PPKey_RegisterTime", *c.registered);
        engine::PlayerPrefs::SetInt("PPKey_SelectedBigMapIndex", c.storedMap);
        Restart();
        UserData::LoadUserData();
        EXPECT_EQ(UserData::IsNewUser, c.newUser);
        EXPECT_EQ(UserData::SelectedBigMapIndex, c.map);
        UserData::SaveUserData();
        // The fallback 9 is neither of the two valid values, so a key that was never written fails
        // the check instead of passing for a false.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PPKey_IsNewUser", 9), c.newUser ? 1 : 0);
    }
}

TEST_F(UserRecord, TheLanguageIsTheSystemsUntilThePlayerChoseOne) {
    // The language number and the texts are checked apart: with system language 27 the record
    // keeps 27 while the texts fall back to English.
    const struct Case {
        const char* name;
        bool cnBuild;
        std::optional<int> chosen;
        int system;
        int language;
        GameLanguage texts;
    } cases[] = {
        {"the device's language", false, std::nullopt, 22, 22, GameLanguage::JP},
        {"a language the game has no texts for", false, std::nullopt, 27, 27, GameLanguage::EN},
        {"the player's choice", false, 41, 22, 41, GameLanguage::CT},
        {"the CN build ignores both", true, 15, 22, 40, GameLanguage::CN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::PlayerPrefs::Close();
        // The choice counts through its flag, so both keys are planted together. Without a choice
        // neither exists and the system's language is used.
        if (c.chosen) {
            engine::PlayerPrefs::SetInt("PPKey_HasChangeLanguage", 1);
            engine::PlayerPrefs::SetInt("PPKey_CurrentLanguage", *c.chosen);
        }
        Restart();
        // Set after Restart(), which puts both the build flag and the system language back to its
        // own values.
        StaticDatas::CNVersion = c.cnBuild;
        engine::Application::SetSystemLanguage(c.system);
        UserData::LoadUserData();
        EXPECT_EQ(UserData::CurrentLanguage, c.language);
        EXPECT_EQ(GameDataManager::CurrentLanguage, c.texts);
    }

    // A choice made before the record is loaded holds until the next start and stores nothing.
    engine::PlayerPrefs::Close();
    // Also takes back the CN build of the last case, under which a choice would be ignored.
    Restart();
    UserData::ChangeLanguage(14);
    EXPECT_EQ(GameDataManager::CurrentLanguage, GameLanguage::FR);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PPKey_CurrentLanguage"));
    UserData::LoadUserData();
    UserData::ChangeLanguage(30);
    // Once the record is loaded, the change reaches the store without the test calling a save,
    // together with the flag that makes the next start prefer it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PPKey_CurrentLanguage"), 30);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PPKey_HasChangeLanguage"), 1);
}

TEST_F(UserRecord, SavesAreRefusedBeforeTheLoadAndDuringADelete) {
    engine::LogCapture log;
    // SetUp() has restarted but not loaded, so this save would write unset fields over a player's
    // data. It has to leave a warning and an empty mirror.
    UserData::SaveUserData();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "SaveUserData: IsDataLoaded = False, UserPrefsX.IsDeleteUserData = False"),
              1);
    EXPECT_TRUE(UserPrefsX::UserStore().empty());

    UserData::LoadUserData();
    UserPrefsX::IsDeleteUserData = true;
    // A changed value, so that a save that slipped through would show under TPT.
    UserData::TotalPlayingTime = 9.0f;
    UserData::SaveUserData();
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SaveUserData: IsDataLoaded = True, UserPrefsX.IsDeleteUserData = True"),
              1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TPT"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("lastSaveTime"));
}

TEST_F(UserRecord, GarbledEntriesReadAsTheirDefaultsAndAreLogged) {
    // Not in round-trip form. It names the same day as the default, so the value alone proves
    // nothing; the warning counted below shows that it was not accepted.
    engine::PlayerPrefs::SetString("PPKey_LastLoginDate", "3/4/2025 12:00:00 AM");
    // A decimal comma. Reading only the leading 12 would be wrong too: the whole entry is given up
    // for the present time.
    engine::PlayerPrefs::SetString("PPKey_LastEarningCycleTime", "12,5");
    engine::PlayerPrefs::SetString("PPKey_NewUnlockQuestIds", "[1,");
    engine::PlayerPrefs::SetString("PPKey_TalentLevelDic", "{oops");
    Restart();
    // Starts after the restart, so only messages of the load are counted.
    engine::LogCapture log;
    UserData::LoadUserData();
    EXPECT_EQ(UserData::LastLoginDate, DateTime(2025, 3, 4, 0, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(UserData::LastEarningCycleTime, UserData::GetCurrentTimeSecond());
    EXPECT_TRUE(UserData::NewUnlockQuestIds.empty());
    EXPECT_TRUE(UserData::TalentLevelDict.empty());
    EXPECT_EQ(UserData::TalentBuyTimes, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "PPKey_LastLoginDate"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "PPKey_LastEarningCycleTime"), 1);
    // Broken JSON is logged as an error, while a bad date or number is only a warning.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "PPKey_NewUnlockQuestIds"), 1);
}

TEST_F(UserRecord, ANewerServerMapSelectionWins) {
    // Loaded once for all cases, so they build on each other. The device time is 16:00 UTC on
    // March 1: the first case lies an hour before it and the last an hour after. The newer one has
    // to come last, because it changes the selection and moves the time the others are compared
    // with.
    UserData::LoadUserData();  // LastMapUpdateTime: the device's 2025-03-02 00:00
    const struct Case {
        const char* name;
        const char* serverTime;
        int selected;
    } cases[] = {
        {"older than this device's choice", "2025-03-01T15:00:00Z", 5},
        {"no time", "", 5},
        {"newer", "2025-03-01T17:00:00Z", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UserMapData maps;
        maps.LastUpdateTime = c.serverTime;
        maps.SelectedBigMapIndex = 2;
        UserData::userMapData = maps;
        UserData::LoadUserDataFromServer();
        EXPECT_EQ(UserData::SelectedBigMapIndex, c.selected);
    }
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PPKey_SelectedBigMapIndex"), 2) << "saved";
    // The server's 17:00 UTC in local time, so the same answer arriving again is no longer newer.
    EXPECT_EQ(UserData::LastMapUpdateTime, DateTime(2025, 3, 2, 1, 0, 0, 0, DateTimeKind::Local));
}

}  // namespace
