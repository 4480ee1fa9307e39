/*
 * Holds the player's local state as statics and moves it between memory and the UserPrefsX store.
 * OpenStoreAndLoad opens the store, reads the language and runs LoadUserData, which fills the
 * fields, lets the game systems load their own parts and finally sets IsDataLoaded. SaveUserData
 * refuses to run before that, then writes the fields back and flushes once. Tutorial progress
 * takes a path of its own: the saved steps are reconciled with the static table on load and
 * written back in the same order. LoadUserDataFromServer later lays newer server map data over the
 * local state.
 */
#include "game/player/UserData.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/UtcClock.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/BagSystem.h"
#include "game/meta/EnergySystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/progress/ExpeditionSystem.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/meta/shop/ShopSystem.h"
#include "game/meta/shop/SpecialPackageSystem.h"
#include "game/meta/shop/SummerSystem.h"
#include "game/meta/roles/TalentSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserLevelSystem.h"
#include "game/player/UserPrefsX.h"
#include "game/player/UserPrefsXObject.h"
#include "game/player/GuideInfo.h"

SC_STATIC(UserData, UpdateDataVersion);
SC_STATIC(UserData, ReliveCoin, 0);
SC_STATIC(UserData, Diamond, 0);
SC_STATIC(UserData, IsHideDamage, false);
SC_STATIC(UserData, IsBugSeniorMonthCard, false);
SC_STATIC(UserData, BattleUserLevel, 1);
SC_STATIC(UserData, SaveCount, 0);
SC_STATIC(UserData, OnPurchaseSuccess);
SC_STATIC(UserData, OnPurchaseCancel);
SC_STATIC(UserData, TimeoutSeconds, 10.0f);
// Grows by a fixed amount per level, starting from the base at level 1: with a base of 100 and a
// growth of 50, level 3 needs 100 + 50 * 2 = 200.
int UserData::GetPlayerUpdateExp(int level) {
    return StaticDatas::PlayerLevelUpBaseExp + StaticDatas::PlayerLevelUpGrowExp * (level - 1);
}

// A list, not a lookup table: LoadGuideInfoDic settles the steps in this order, so the order is
// part of the saved state.
SC_STATIC(UserData, GuideInfoDic);

// Returns a pointer into GuideInfoDic, or null for an unknown id. LoadGuideInfoDic replaces the
// list, so a pointer must not be kept across it.
GuideInfo* UserData::FindGuideInfo(int id) {
    for (GuideInfo& info : GuideInfoDic) {
        if (info.Id == id) return &info;
    }
    return nullptr;
}

namespace {

// Same search over a list that is not installed yet, as LoadGuideInfoDic and ReadSaved need while
// they are still building one.
const GuideInfo* FindGuideInfoIn(const std::vector<GuideInfo>& map, int id) {
    for (const GuideInfo& info : map) {
        if (info.Id == id) return &info;
    }
    return nullptr;
}

// A PreId below 1 means the step has no predecessor and may start at once.
GuideState FreshState(const GuideStaticData& row) { return row.PreId < 1 ? GuideState::Active : GuideState::Deactive; }

// Null when the static table no longer has the step; LoadGuideInfoDic uses that to drop retired
// steps.
const GuideStaticData* FindRow(int id) {
    for (const GuideStaticData& row : StaticDatas::GuideStaticDatas) {
        if (row.Id == id) return &row;
    }
    return nullptr;
}

// The saved map: step ids as keys, in the order they were stored.
std::vector<GuideInfo> ReadSaved() {
    std::vector<GuideInfo> saved;
    // An absent entry and an unreadable one both end as an empty list, which makes
    // LoadGuideInfoDic start from the static table.
    const std::string text = UserPrefsX::GetString(Texts::PPKey_GuideInfoDic);
    if (text.empty()) return saved;
    try {
        // The ordered parser keeps the stored sequence; the plain one sorts its keys as text and
        // would put "10" before "2".
        const nlohmann::ordered_json map = json_record::ParseOrderedJson(text, Texts::PPKey_GuideInfoDic);
        if (!map.is_object()) throw std::runtime_error("not a map of steps");
        for (const auto& [key, value] : map.items()) {
            // ReadRecord is given plain JSON, so each ordered value is written out and parsed
            // again.
            GuideInfo info = json_record::ReadRecord<GuideInfo>(nlohmann::json::parse(value.dump()), key);
            // The id inside the record decides, not the key it was stored under; of two records
            // with the same id the first stays.
            if (!FindGuideInfoIn(saved, info.Id)) saved.push_back(info);
        }
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("UserData: the saved tutorial progress is unreadable, starting afresh: ") +
                                error.what());
        // Drops the steps read before the error, so progress is not resumed from half a map.
        saved.clear();
    }
    return saved;
}

}  // namespace

// Brings saved progress in line with the static table: new steps are added, retired ones removed,
// and the state of each unfinished step is worked out anew. With nothing saved, the steps take
// their fresh states and the later passes are skipped.
void UserData::LoadGuideInfoDic() {
    std::vector<GuideInfo> map = ReadSaved();
    if (map.empty()) {
        GuideInfoDic.clear();
        for (const GuideStaticData& row : StaticDatas::GuideStaticDatas) GuideInfoDic.push_back({row.Id, FreshState(row)});
        return;
    }
    for (const GuideStaticData& row : StaticDatas::GuideStaticDatas) {
        // New steps go to the end, after the saved ones, so they are settled last in the pass
        // below.
        if (!FindGuideInfoIn(map, row.Id)) map.push_back({row.Id, FreshState(row)});
    }
    // After this each remaining step has a static row, which is why the loop below uses FindRow's
    // result without a null test.
    std::erase_if(map, [](const GuideInfo& info) { return FindRow(info.Id) == nullptr; });
    // Installed before the loop because FindGuideInfo searches GuideInfoDic, and the loop must see
    // the states it has just set.
    GuideInfoDic = std::move(map);
    // In map order, so a step whose predecessor was just made Active (not Finished) stays Deactive.
    for (GuideInfo& info : GuideInfoDic) {
        if (info.GuideState == GuideState::Finished) continue;
        // The saved Active state is not kept but derived again, so a changed predecessor in the
        // static table takes effect for old saves.
        info.GuideState = GuideState::Deactive;
        const GuideStaticData* row = FindRow(info.Id);
        const GuideInfo* before = FindGuideInfo(row->PreId);
        // With steps 1, 2 and 3 in a chain and 1 Finished, 2 becomes Active and 3 stays Deactive.
        // A predecessor that is named but not in the list leaves the step Deactive too.
        if (before ? before->GuideState == GuideState::Finished : row->PreId < 1) info.GuideState = GuideState::Active;
        if (info.GuideState == GuideState::Active && row->ClosedByIdOnInit != 0) {
            // A step about to open is finished instead if its closing step is already Finished.
            // Steps later in the list then see it as Finished and may open in this same pass.
            const GuideInfo* closer = FindGuideInfo(row->ClosedByIdOnInit);
            if (closer && closer->GuideState == GuideState::Finished) info.GuideState = GuideState::Finished;
        }
    }
}


// ---- The stored entries ----

SC_STATIC(UserData, VerifyCodeCount, 0);
SC_STATIC(UserData, IsNewUser, true);
SC_STATIC(UserData, RegisterTime);
SC_STATIC(UserData, IsNewOpenModuleType, false);
SC_STATIC(UserData, LoginTimes, 0);
SC_STATIC(UserData, PermissionTimes, 0);
SC_STATIC(UserData, ActiveDay, 0);
SC_STATIC(UserData, HasChangeLanguage, false);
SC_STATIC(UserData, CurrentLanguage, 10);
SC_STATIC(UserData, LastEarningCycleTime, 0.0);
SC_STATIC(UserData, LastEarningCycleTimeEquipment, 0.0);
SC_STATIC(UserData, LastEarningCycleTimeBossParty, 0.0);
SC_STATIC(UserData, LastEarningCycleTimePaper, 0.0);
SC_STATIC(UserData, GrandTotalEarning, 0);
SC_STATIC(UserData, GrandTotalPaper, 0);
SC_STATIC(UserData, GrandTotalEquipment, 0);
SC_STATIC(UserData, GrandTotalBossParty, 0);
SC_STATIC(UserData, MonthLowCardDays, 0);
SC_STATIC(UserData, MonthSeniorCardDays, 0);
SC_STATIC(UserData, IsNewRateShown, false);
SC_STATIC(UserData, NewRatePanelShowTimes, 0);
SC_STATIC(UserData, HasChangedAUTOFire, false);
SC_STATIC(UserData, LastLevelEnemyCount, 100);
SC_STATIC(UserData, ChangedTouchFactor, false);
SC_STATIC(UserData, SpinIsSkip, true);
SC_STATIC(UserData, TouchMoveFactor, 100);
SC_STATIC(UserData, RandomSceneIndex, -1);
SC_STATIC(UserData, NeedChangeRandomScene, false);
SC_STATIC(UserData, GetCoinCount, 0);
SC_STATIC(UserData, PayCoinCount, 0);
SC_STATIC(UserData, DoubleRewardVideoTicketRemain, 0);
SC_STATIC(UserData, LevelUpVideoTicketRemain, 0);
SC_STATIC(UserData, ReliveVideoTicketRemain, 0);
SC_STATIC(UserData, GatlinVideoTicketRemain, 0);
SC_STATIC(UserData, DiamondRandomRewardVideoTicketRemain, 0);
SC_STATIC(UserData, VideoTicketRemain, 0);
// Stored under PPKey_NoADCardRemainDays, in LoadUserData and SaveUserData alike; changing one side
// alone would lose the value.
SC_STATIC(UserData, NoADCardExpiredDays, 0);
SC_STATIC(UserData, LastChallengeDateTime);
SC_STATIC(UserData, NewUnlockTalentIds);
SC_STATIC(UserData, NewUnlockRoleIds);
SC_STATIC(UserData, NewUnlockQuestIds);
SC_STATIC(UserData, NewUnlockMountIds);
SC_STATIC(UserData, TalentLevelDict);
SC_STATIC(UserData, TalentBuyCoins, 0);
SC_STATIC(UserData, UnlockedMountIds);
SC_STATIC(UserData, ActivedMountIds);
SC_STATIC(UserData, HasNewUnlockSkillsToShow, false);
SC_STATIC(UserData, LastMapUpdateTime);
SC_STATIC(UserData, IsGDPRAgreed, false);
SC_STATIC(UserData, LastSendOnlineEventTime, 0.0f);
SC_STATIC(UserData, IsBlessingGuideOver, false);
SC_STATIC(UserData, IsBlessingGuideOverFightTimes, 0);
SC_STATIC(UserData, TotalPlayingTime, 0.0f);
// Gate for SaveUserData: while false, the fields may still hold their initial values and must not
// reach the store.
SC_STATIC(UserData, IsDataLoaded, false);
SC_STATIC(UserData, isFirstLogin, false);
SC_STATIC(UserData, RegisterDay, 0);
SC_STATIC(UserData, TalentBuyTimes, 0);
SC_STATIC(UserData, IsPrivateAgree, false);

namespace {

// Store keys of the server bookkeeping that the record writes.
constexpr const char* kLastSaveTimeKey = "lastSaveTime";
// Names an entry already present in players' stores; renaming it would make LastMapUpdateTime fall
// back to its default.
constexpr const char* kLastMapUpdateTimeKey = "lastMapUpdateTime";

// The same code that ConvertLanguage maps to GameLanguage::CN.
constexpr int kChineseSimplified = 40;

// Flags are stored as integers 0 and 1; on reading, a number other than 0 counts as true.
bool GetBool(std::string_view key, bool defaultValue) { return UserPrefsX::GetInt(key, defaultValue ? 1 : 0) != 0; }
void SetBool(std::string_view key, bool value) { UserPrefsX::SetInt(key, value ? 1 : 0); }

// Dates are written in the invariant round-trip form, so a backup restored on a device with another
// locale reads back; a text that does not parse (an older form, a damaged entry) gives the default.
DateTime GetDate(std::string_view key, DateTime defaultValue) {
    // An absent key is normal on a first run and gives the default silently; just a present but
    // unreadable text is logged.
    if (!UserPrefsX::HasKey(key)) return defaultValue;
    const std::string text = UserPrefsX::GetString(key);
    if (const std::optional<DateTime> parsed = DateTime::TryParse(text)) return *parsed;
    engine::Debug::LogWarning("UserData: \"" + std::string(key) + "\" holds no date (\"" + text +
                              "\"), taking the default");
    return defaultValue;
}
void SetDate(std::string_view key, DateTime value) { UserPrefsX::SetString(key, value.ToRoundTripString()); }

// Doubles are stored as text. from_chars ignores the device's locale, so "12.5" reads the same
// everywhere.
double GetDouble(std::string_view key, double defaultValue) {
    if (!UserPrefsX::HasKey(key)) return defaultValue;
    const std::string text = UserPrefsX::GetString(key);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a finite number: "12.5s" stops before its end and "inf" is not
    // finite, so both give the default.
    if (error == std::errc() && end == text.data() + text.size() && std::isfinite(value)) return value;
    engine::Debug::LogWarning("UserData: \"" + std::string(key) + "\" holds no number (\"" + text +
                              "\"), taking the default");
    return defaultValue;
}
void SetDouble(std::string_view key, double value) {
    char buffer[32];
    // Shortest text that reads back to exactly the same double; 32 characters are enough for it.
    // The length comes from the end pointer, since to_chars writes no closing zero.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    UserPrefsX::SetString(key, error == std::errc() ? std::string_view(buffer, end - buffer) : std::string_view("0"));
}

// An object entry, or none when it is absent or unreadable (GetObject logs the latter).
template <class T>
std::optional<T> GetOptional(std::string_view key) {
    // Lets the caller tell a missing map from a stored empty one.
    return UserPrefsX::GetObject<std::optional<T>>(key, std::nullopt);
}

// A stored quest progress map, each entry bound to its static record.
FlatQuestMap ReadQuestProgress(std::string_view key,
                               const std::optional<GameDataManager::Dict<int, SurvivalQuestsStaticData>>& statics) {
    // Each entry becomes a shared object of its own. One without a static record is kept rather
    // than dropped, so progress survives when the table is not loaded or lacks the quest.
    FlatQuestMap map;
    const std::optional<std::map<int, SurvivalQuestsDynamicInfo>> stored =
        GetOptional<std::map<int, SurvivalQuestsDynamicInfo>>(key);
    if (!stored) return map;
    for (const auto& [id, info] : *stored) {
        auto progress = std::make_shared<SurvivalQuestsDynamicInfo>(info);
        if (statics) {
            // Looked up by the id inside the record, while the result is filed under the key of
            // the stored map.
            const auto found = statics->find(progress->Id);
            if (found != statics->end()) progress->StaticData = found->second;
        }
        map[id] = std::move(progress);
    }
    return map;
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// The store has to be open before the first read. The language is set ahead of the main load, so
// the steps of that load already run with it.
void UserData::OpenStoreAndLoad() {
    engine::PlayerPrefs::OpenDefault();
    ReadLanguageConfig();
    LoadUserData();
}

void UserData::PreLoadUserRegister() {
    ReadRegistration();
    ReadActiveDay();
}

void UserData::ReadRegistration() {
    // On a first run both entries are absent, which makes the player new and registered as of now.
    IsNewUser = GetBool(Texts::PPKey_IsNewUser, true);
    RegisterTime = GetDate(Texts::PPKey_RegisterTime, Now());
    IsFristGame = UserPrefsX::GetInt(Texts::PPKey_IsFristGame, 0);
    const DateTime now = Now();
    // Being new ends with the calendar day, not after 24 hours: someone registered at 23:50 is no
    // longer new at 00:10.
    if (IsNewUser && RegisterTime.Date() != now.Date()) IsNewUser = false;
    // Counts full 24-hour periods, so it can still be 0 on the next calendar day: from Monday
    // 22:00 to Tuesday 08:00 is ten hours. Rounding down gives -1 if the clock was set back.
    RegisterDay = static_cast<int>(std::chrono::floor<std::chrono::days>(now - RegisterTime).count());
}

void UserData::ReadActiveDay() {
    const DateTime today = Today();
    // Yesterday as the default makes a first run count as an active day, taking ActiveDay from 0
    // to 1.
    LastLoginDate = GetDate(Texts::PPKey_LastLoginDate, today - std::chrono::days(1));
    ActiveDay = UserPrefsX::GetInt(Texts::PPKey_ActiveDay, 0);
    if (LastLoginDate.Date() != today) {
        ++ActiveDay;
        UserPrefsX::SetInt(Texts::PPKey_ActiveDay, ActiveDay);
    }
}

// Fills the statics from the store, then has the game systems load theirs. The order matters: the
// first-login test needs an untouched store, the systems follow the plain fields, and IsDataLoaded
// comes last.
void UserData::LoadUserData() {
    VerifyCodeCount = UserPrefsX::GetInt(Texts::PPKey_VerifyCodeCount, 0);
    // The key first appears with a completed SaveUserData, so its absence marks a device that has
    // not saved yet. It has to be asked before anything in this session saves.
    isFirstLogin = !UserPrefsX::HasKey(Texts::PPKey_IsNewUser);

    ReadRegistration();

    IsNewOpenModuleType = GetBool(Texts::PPKey_IsNewOpenModuleType, false);
    if (isFirstLogin) IsNewOpenModuleType = true;
    CurrentLoginDate = Today();
    // Counted and written at once, because SaveUserData does not write this entry.
    LoginTimes = UserPrefsX::GetInt(Texts::PPKey_LoginTimes, 0) + 1;
    UserPrefsX::SetInt(Texts::PPKey_LoginTimes, LoginTimes);
    PermissionTimes = UserPrefsX::GetInt(Texts::PPKey_PermissionTimes, 0);

    ReadActiveDay();
    ReadLanguageConfig();

    // One clock reading serves the four timers, so those without a stored value start from the
    // same moment.
    const double cycleNow = GetCurrentTimeSecond();
    LastEarningCycleTime = GetDouble(Texts::PPKey_LastEarningCycleTime, cycleNow);
    LastEarningCycleTimeEquipment = GetDouble(Texts::PPKey_LastEarningCycleTimeEquipment, cycleNow);
    LastEarningCycleTimeBossParty = GetDouble(Texts::PPKey_LastEarningCycleTimeBossParty, cycleNow);
    LastEarningCycleTimePaper = GetDouble(Texts::PPKey_LastEarningCycleTimePaper, cycleNow);

    GrandTotalEarning = UserPrefsX::GetInt(Texts::PPKey_GrandTotalEarning, 0);
    GrandTotalPaper = UserPrefsX::GetInt(Texts::PPKey_GrandTotalPaper, 0);
    MonthLowCardDays = UserPrefsX::GetInt(Texts::PPKey_MonthLowCardDays, 0);
    MonthSeniorCardDays = UserPrefsX::GetInt(Texts::PPKey_MonthSeniorCardDays, 0);
    GrandTotalEquipment = UserPrefsX::GetInt(Texts::PPKey_GrandTotalEquipment, 0);
    GrandTotalBossParty = UserPrefsX::GetInt(Texts::PPKey_GrandTotalBossParty, 0);

    IsNewRateShown = GetBool(Texts::IsNewRateShown, false);
    IsRateShownToday = GetBool(Texts::IsRateShownToday, false);
    NewRatePanelShowTimes = UserPrefsX::GetInt(Texts::NewRatePanelShowTimes, 0);
    HasChangedAUTOFire = GetBool(Texts::PPKey_HasChangedAUTOFire, false);
    // The fallback comes from the static tables, not from the 100 the field starts with.
    LastLevelEnemyCount = UserPrefsX::GetInt(Texts::PPKey_LastLevelEnemyCount, StaticDatas::RandomRewardDefaultEnemyCount);
    ChangedTouchFactor = GetBool(Texts::PPKey_ChangedTouchFactor, false);
    SpinIsSkip = GetBool(Texts::PPKey_SpinIsSkip, true);
    TouchMoveFactor = UserPrefsX::GetInt(Texts::PPKey_TouchMoveFactor, 100);
    RandomSceneIndex = UserPrefsX::GetInt(Texts::PPKey_RandomSceneIndex, -1);
    NeedChangeRandomScene = GetBool(Texts::PPKey_NeedChangeRandomScene, false);

    // The CN build ignores the stored and the device's language, but still reads whether one was chosen.
    HasChangeLanguage = GetBool(Texts::PPKey_HasChangeLanguage, false);
    ReadLanguageConfig();

    GetCoinCount = UserPrefsX::GetInt(Texts::PPKey_GetCoinCount, 0);
    PayCoinCount = UserPrefsX::GetInt(Texts::PPKey_PayCoinCount, 0);
    GoldPigStage = UserPrefsX::GetInt(Texts::PPKey_GoldPigStage, 0);
    GoldPigProgress = UserPrefsX::GetInt(Texts::PPKey_GoldPigProgress, 0);
    VideoUpgradeWeaponTimeToday = UserPrefsX::GetInt(Texts::PPKey_VideoUpgradeWeaponTimeToday, 0);
    VideoUpgradeMercenaryTimeToday = UserPrefsX::GetInt(Texts::PPKey_VideoUpgradeMercenaryTimeToday, 0);
    DoubleRewardVideoTicketRemain = UserPrefsX::GetInt(Texts::PPKey_DoubleRewardVideoTicketRemain, 0);
    LevelUpVideoTicketRemain = UserPrefsX::GetInt(Texts::PPKey_LevelUpVideoTicketRemain, 0);
    ReliveVideoTicketRemain = UserPrefsX::GetInt(Texts::PPKey_ReliveVideoTicketRemain, 0);
    GatlinVideoTicketRemain = UserPrefsX::GetInt(Texts::PPKey_GatlinVideoTicketRemain, 0);
    DiamondRandomRewardVideoTicketRemain = UserPrefsX::GetInt(Texts::PPKey_DiamondRandomRewardVideoTicketRemain, 0);
    VideoTicketRemain = UserPrefsX::GetInt(Texts::PPKey_VideoTicketRemain, 0);
    NoADCardExpiredDays = UserPrefsX::GetInt(Texts::PPKey_NoADCardRemainDays, 0);

    // Needs StaticDatas::GuideStaticDatas filled beforehand: steps without a row there are removed
    // from the progress.
    LoadGuideInfoDic();

    // Without a stored date the last challenge is placed one whole cooldown in the past, so the
    // first one need not wait. The fractional minute type keeps parts of a minute: 1.5 becomes 90
    // seconds.
    LastChallengeDateTime =
        GetDate(Texts::PPKey_LastChallengeDateTime,
                DateTime::Now() - std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double, std::ratio<60>>(
                                      StaticDatas::ChallengeCooldownMinutes)));
    // The current statistics serve as the default, so a missing entry leaves them as they are.
    SurvivalQuestsManager::GameStats = UserPrefsX::GetObject(Texts::PPKey_GameStats, SurvivalQuestsManager::GameStats);

    SelectedSoulId = UserPrefsX::GetInt(Texts::PPKey_SelectedSoulId, StaticDatas::DefaultSoulId);
    SelectedMountId = UserPrefsX::GetInt(Texts::PPKey_SelectedMountId, StaticDatas::DefaultMountId);
    UpdateSelectedMount(SelectedMountId);

    NewUnlockTalentIds = UserPrefsX::GetObject<std::vector<int>>(Texts::PPKey_NewUnlockTalentIds);
    NewUnlockRoleIds = UserPrefsX::GetObject<std::vector<int>>(Texts::PPKey_NewUnlockRoleIds);
    NewUnlockQuestIds = UserPrefsX::GetObject<std::vector<int>>(Texts::PPKey_NewUnlockQuestIds);
    NewUnlockMountIds = UserPrefsX::GetObject<std::vector<int>>(Texts::PPKey_NewUnlockMountIds);

    // Uses GameDataManager::TalentInfoDict, so the talent table should be loaded by now for the
    // talents to receive their levels.
    LoadTalentLevelDic();
    LoadMountOwnedList();
    SurvivalQuestsDynamicInfoDic =
        ReadQuestProgress(Texts::PPKey_SurvivalQuestsDynamicInfoDic, GameDataManager::SurvivalQuestsStaticDataDic);
    NewbieSevenDynamicInfoDic =
        ReadQuestProgress(Texts::PPKey_NewbieSevenDynamicInfoDic, GameDataManager::NewbieSevenStaticDataDic);

    SelectedBigMapIndex = UserPrefsX::GetInt(Texts::PPKey_SelectedBigMapIndex, OpenBigMapIndex);
    HasNewUnlockSkillsToShow = GetBool(Texts::PPKey_HasNewUnlockSkillsToShow, false);
    // A stored index beyond the maps now open is pulled back to OpenBigMapIndex: with 5 open, 8
    // becomes 5 and 3 stays.
    if (SelectedBigMapIndex >= OpenBigMapIndex) SelectedBigMapIndex = OpenBigMapIndex;

    LastMapUpdateTime = GetDate(kLastMapUpdateTimeKey, DateTime::Now());

    EnableSound = GetBool(Texts::IsEnableSound, true);
    EnableVoice = GetBool(Texts::IsEnableVoice, true);
    EnableShake = GetBool(Texts::IsEnableShake, true);
    IsHideDamage = GetBool(Texts::IsHideDamage, false);
    IsGDPRAgreed = GetBool(Texts::IsGDPRAgreed, false);
    LastSendOnlineEventTime = UserPrefsX::GetFloat(Texts::PPKey_LastSendOnlineEventTime, 0.0f);
    IsAUTOAimInHopeless = GetBool(Texts::PPKey_IsAUTOAimInHopeless, false);

    PurchasedOrderList = UserPrefsX::GetObject<std::vector<std::string>>(Texts::PPKey_PurchasedOrderList);
    PurchasedGameIdList = UserPrefsX::GetObject<std::vector<std::string>>(Texts::PPKey_PurchasedGameIdList);
    LoadPurchaseLists();
    diamondCostDic = UserPrefsX::GetObject<std::map<std::string, int>>(Texts::PPKey_DiamondCostDict);

    IsBlessingGuideOver = GetBool(Texts::PPKey_IsBlessingGuideOver, false);
    IsBlessingGuideOverFightTimes = UserPrefsX::GetInt(Texts::PPKey_BlessingGuideOverFightTimes, 0);

    // These systems load after the fields above, so one that consults UserData finds stored values
    // there and not initial ones.
    ShopSystem::LoadUserData();
    UserLevelSystem::LoadUserData();
    TalentSystem::LoadUserData();
    EquipSystem::LoadUserData();
    EnergySystem::LoadUserData();
    TroopSystem::LoadUserData();
    ExpeditionSystem::LoadUserDatas();
    FunctionOpenSystem::LoadUserDatas();
    BagSystem::LoadUserData();
    SpecialPackageSystem::LoadUserDatas();
    SummerSystem::LoadUserData();
    ActivitySystem::LoadUserData();

    TotalPlayingTime = UserPrefsX::GetFloat(Texts::PPKey_TotalPlayingTime, 0.0f);
    FunctionOpenSystem::LoadConditionCompletedIds();
    // Set at the very end: during the first load a SaveUserData call made by one of the systems is
    // refused, instead of overwriting entries not yet read with initial values.
    IsDataLoaded = true;
}

// Restores talent levels and derives TalentBuyTimes from them, so that count needs no entry of its
// own and cannot drift from the levels.
void UserData::LoadTalentLevelDic() {
    const std::optional<std::map<int, int>> stored = GetOptional<std::map<int, int>>(Texts::PPKey_TalentLevelDic);
    TalentBuyTimes = 0;
    TalentBuyCoins = UserPrefsX::GetInt(Texts::PPKey_TalentBuyCoins, 0);
    TalentLevelDict = stored.value_or(std::map<int, int>{});
    // The sum of the levels: talents at 2 and 5 give 7. It starts from 0 above, so loading twice
    // does not double it.
    for (const auto& [id, level] : TalentLevelDict) TalentBuyTimes += level;
    // Without the talent table the stored levels and the sum still stand; just the zero entries
    // and the talent updates are left out.
    if (!GameDataManager::TalentInfoDict) return;
    for (const auto& [id, talent] : *GameDataManager::TalentInfoDict) {
        const auto found = TalentLevelDict.find(id);
        if (found == TalentLevelDict.end()) {
            // Gives each known talent an entry, so lookups find 0 rather than nothing. Stored ids
            // missing from the table are kept.
            TalentLevelDict[id] = 0;
        } else if (talent) {
            // Pushes the stored level into the shared talent object, which otherwise would keep
            // the level it had before.
            talent->UpdateTalentLevel(found->second);
        }
    }
}

void UserData::LoadMountOwnedList() {
    UnlockedMountIds = UserPrefsX::GetObject<std::vector<int>>(Texts::PPKey_UnlockedMountIds);
    ActivedMountIds = UserPrefsX::GetObject<std::vector<int>>(Texts::PPKey_ActivedMountIds);
}

// Sets both the stored language code and the GameLanguage used for texts. A China build fixes both
// and reads nothing, so a saved choice has no effect there.
void UserData::ReadLanguageConfig() {
    if (StaticDatas::CNVersion) {
        CurrentLanguage = kChineseSimplified;
        GameDataManager::CurrentLanguage = GameLanguage::CN;
        return;
    }
    HasChangeLanguage = GetBool(Texts::PPKey_HasChangeLanguage, false);
    const int system = engine::Application::systemLanguage();
    // The stored code counts once the player has chosen a language; until then the device's
    // language is followed, even if it changes between runs.
    CurrentLanguage = HasChangeLanguage ? UserPrefsX::GetInt(Texts::PPKey_CurrentLanguage, system) : system;
    GameDataManager::CurrentLanguage = ConvertLanguage(CurrentLanguage);
}

// Maps the engine's system language codes to the languages the game has texts for. Codes 6 and 40
// both give CN, 41 gives CT, and a code not listed falls back to EN.
GameLanguage UserData::ConvertLanguage(int systemLanguage) {
    switch (systemLanguage) {
        case 1: return GameLanguage::AR;
        case 6: return GameLanguage::CN;
        case 14: return GameLanguage::FR;
        case 15: return GameLanguage::DE;
        case 20: return GameLanguage::ID;
        case 22: return GameLanguage::JP;
        case 23: return GameLanguage::KR;
        case 28: return GameLanguage::PT;
        case 30: return GameLanguage::RU;
        case 34: return GameLanguage::ES;
        case 39: return GameLanguage::VI;
        case 40: return GameLanguage::CN;
        case 41: return GameLanguage::CT;
        default: return GameLanguage::EN;
    }
}

// HasChangeLanguage must be set before the save, or the next start would ignore the stored code
// and follow the device again.
void UserData::ChangeLanguage(int systemLanguage) {
    CurrentLanguage = systemLanguage;
    HasChangeLanguage = true;
    SaveUserData();
    GameDataManager::CurrentLanguage = ConvertLanguage(systemLanguage);
}

void UserData::UpdateSelectedMount(int mountId) { SelectedMountId = mountId; }

// The weapon choice is kept in SelectedSoulId, the field saved under PPKey_SelectedSoulId.
void UserData::UpdateSelectedWeapon(int weaponId) { SelectedSoulId = weaponId; }

// Writes the flag to the store straight away but does not flush it; that waits for the next
// UserPrefsX::Save.
void UserData::SetAddUpMonthCardAutoOpen(bool value) {
    IsBlessingGuideOver = value;
    SetBool(Texts::PPKey_IsBlessingGuideOver, value);
}

// Takes over the server's selected map if its data is newer, then reloads the equipment and
// reinstalls the quests. Without map data, or with an empty update time, the map choice is left
// alone.
void UserData::LoadUserDataFromServer() {
    if (userMapData && !userMapData->LastUpdateTime.empty()) {
        // Converted to local time because LastMapUpdateTime is local as well; comparing across
        // zones would be off by the offset.
        const DateTime serverTime = ToLocalDateTime(userMapData->LastUpdateTime);
        // Strictly newer: an equal time is data already taken over, so a repeated call neither
        // resets the player's choice nor saves again.
        if (serverTime > LastMapUpdateTime) {
            LastMapUpdateTime = serverTime;
            SelectedBigMapIndex = userMapData->SelectedBigMapIndex;
            SaveUserData();
        }
    }
    EquipSystem::LoadUserData();
    if (userQuestsData) OnQuestsInstalled();
}

// Milliseconds since the epoch exceed an int, so the stamp is stored as text. It is not flushed
// here; SaveUserData calls this just before its own Save.
std::string UserData::StampLastSaveTime() {
    const std::string now = std::to_string(engine::UtcClock::NowMilliseconds());
    UserPrefsX::SetString(kLastSaveTimeKey, now);
    return now;
}

// Writes the fields to the store one by one and flushes once at the end. A new field needs a line
// here and a matching one in LoadUserData, with the same key and type.
void UserData::SaveUserData() {
    // Counts calls, including those refused just below.
    ++SaveCount;
    // Refused before the load has finished, and also while the user data is being deleted, since
    // writing then would bring the deleted entries back.
    if (!IsDataLoaded || UserPrefsX::IsDeleteUserData) {
        engine::Debug::LogWarning(std::string("SaveUserData: IsDataLoaded = ") + TrueFalse(IsDataLoaded) +
                                  ", UserPrefsX.IsDeleteUserData = " + TrueFalse(UserPrefsX::IsDeleteUserData));
        return;
    }
    using T = Texts;
    UserPrefsX::SetInt(T::PPKey_VerifyCodeCount, VerifyCodeCount);
    SetBool(T::PPKey_IsNewUser, IsNewUser);
    SetDate(T::PPKey_RegisterTime, RegisterTime);
    UserPrefsX::SetInt(T::PPKey_IsFristGame, IsFristGame);
    SetBool(T::PPKey_IsNewOpenModuleType, IsNewOpenModuleType);
    // Today's login date goes in under the last-login key, which is how ReadActiveDay recognises
    // on the next start whether a new day has begun.
    SetDate(T::PPKey_LastLoginDate, CurrentLoginDate);
    SetBool(T::PPKey_HasChangeLanguage, HasChangeLanguage);
    UserPrefsX::SetInt(T::PPKey_CurrentLanguage, CurrentLanguage);
    SetDouble(T::PPKey_LastEarningCycleTime, LastEarningCycleTime);
    SetDouble(T::PPKey_LastEarningCycleTimeEquipment, LastEarningCycleTimeEquipment);
    SetDouble(T::PPKey_LastEarningCycleTimeBossParty, LastEarningCycleTimeBossParty);
    SetDouble(T::PPKey_LastEarningCycleTimePaper, LastEarningCycleTimePaper);
    UserPrefsX::SetInt(T::PPKey_GrandTotalEarning, GrandTotalEarning);
    UserPrefsX::SetInt(T::PPKey_GrandTotalPaper, GrandTotalPaper);
    UserPrefsX::SetInt(T::PPKey_GrandTotalEquipment, GrandTotalEquipment);
    UserPrefsX::SetInt(T::PPKey_GrandTotalBossParty, GrandTotalBossParty);
    UserPrefsX::SetInt(T::PPKey_MonthLowCardDays, MonthLowCardDays);
    UserPrefsX::SetInt(T::PPKey_MonthSeniorCardDays, MonthSeniorCardDays);
    SetBool(T::IsNewRateShown, IsNewRateShown);
    SetBool(T::IsRateShownToday, IsRateShownToday);
    UserPrefsX::SetInt(T::NewRatePanelShowTimes, NewRatePanelShowTimes);
    SetBool(T::PPKey_HasChangedAUTOFire, HasChangedAUTOFire);
    UserPrefsX::SetInt(T::PPKey_LastLevelEnemyCount, LastLevelEnemyCount);
    SetBool(T::PPKey_ChangedTouchFactor, ChangedTouchFactor);
    SetBool(T::PPKey_SpinIsSkip, SpinIsSkip);
    UserPrefsX::SetInt(T::PPKey_TouchMoveFactor, TouchMoveFactor);
    UserPrefsX::SetInt(T::PPKey_RandomSceneIndex, RandomSceneIndex);
    SetBool(T::PPKey_NeedChangeRandomScene, NeedChangeRandomScene);
    UserPrefsX::SetInt(T::PPKey_GetCoinCount, GetCoinCount);
    UserPrefsX::SetInt(T::PPKey_PayCoinCount, PayCoinCount);
    UserPrefsX::SetInt(T::PPKey_GoldPigStage, GoldPigStage);
    UserPrefsX::SetInt(T::PPKey_GoldPigProgress, GoldPigProgress);
    UserPrefsX::SetInt(T::PPKey_VideoUpgradeWeaponTimeToday, VideoUpgradeWeaponTimeToday);
    UserPrefsX::SetInt(T::PPKey_VideoUpgradeMercenaryTimeToday, VideoUpgradeMercenaryTimeToday);
    UserPrefsX::SetInt(T::PPKey_DoubleRewardVideoTicketRemain, DoubleRewardVideoTicketRemain);
    UserPrefsX::SetInt(T::PPKey_LevelUpVideoTicketRemain, LevelUpVideoTicketRemain);
    UserPrefsX::SetInt(T::PPKey_ReliveVideoTicketRemain, ReliveVideoTicketRemain);
    UserPrefsX::SetInt(T::PPKey_GatlinVideoTicketRemain, GatlinVideoTicketRemain);
    UserPrefsX::SetInt(T::PPKey_DiamondRandomRewardVideoTicketRemain, DiamondRandomRewardVideoTicketRemain);
    UserPrefsX::SetInt(T::PPKey_VideoTicketRemain, VideoTicketRemain);
    UserPrefsX::SetInt(T::PPKey_NoADCardRemainDays, NoADCardExpiredDays);
    // The steps are written in list order, the order LoadGuideInfoDic depends on.
    SaveGuideInfoDic();
    SetDate(T::PPKey_LastChallengeDateTime, LastChallengeDateTime);
    UserPrefsX::SetObject(T::PPKey_GameStats, SurvivalQuestsManager::GameStats);
    UserPrefsX::SetInt(T::PPKey_SelectedSoulId, SelectedSoulId);
    UserPrefsX::SetInt(T::PPKey_SelectedMountId, SelectedMountId);
    UserPrefsX::SetObject(T::PPKey_NewUnlockTalentIds, NewUnlockTalentIds);
    UserPrefsX::SetObject(T::PPKey_NewUnlockRoleIds, NewUnlockRoleIds);
    UserPrefsX::SetObject(T::PPKey_NewUnlockQuestIds, NewUnlockQuestIds);
    UserPrefsX::SetObject(T::PPKey_NewUnlockMountIds, NewUnlockMountIds);
    UserPrefsX::SetObject(T::PPKey_TalentLevelDic, TalentLevelDict);
    UserPrefsX::SetInt(T::PPKey_TalentBuyCoins, TalentBuyCoins);
    UserPrefsX::SetInt(T::PPKey_SelectedBigMapIndex, SelectedBigMapIndex);
    SetBool(T::PPKey_HasNewUnlockSkillsToShow, HasNewUnlockSkillsToShow);
    SetDate(kLastMapUpdateTimeKey, LastMapUpdateTime);
    SetBool(T::IsEnableSound, EnableSound);
    SetBool(T::IsEnableVoice, EnableVoice);
    SetBool(T::IsEnableShake, EnableShake);
    SetBool(T::IsHideDamage, IsHideDamage);
    SetBool(T::IsGDPRAgreed, IsGDPRAgreed);
    UserPrefsX::SetFloat(T::PPKey_LastSendOnlineEventTime, LastSendOnlineEventTime);
    SetBool(T::PPKey_IsAUTOAimInHopeless, IsAUTOAimInHopeless);
    SavePurchaseLists();
    WriteServiceNoticeList();
    UserPrefsX::SetObject(T::PPKey_DiamondCostDict, diamondCostDic);
    SetBool(T::PPKey_IsBlessingGuideOver, IsBlessingGuideOver);
    UserPrefsX::SetInt(T::PPKey_BlessingGuideOverFightTimes, IsBlessingGuideOverFightTimes);
    UserPrefsX::SetFloat(T::PPKey_TotalPlayingTime, TotalPlayingTime);

    // Server values carried into the store, and so into the cloud backup; never read back.
    SetDate(T::PPKey_LastRefreshDailyDataDate, DateTime());
    UserPrefsX::SetInt(T::PPkey_OfflineVideoCount, OfflineVideoCount());
    UserPrefsX::SetInt(T::PPkey_OfflinePhyCount, OfflinePhyCount());
    UserPrefsX::SetInt(T::PPkey_VideoBugEnergy, VideoBugEnergy());
    UserPrefsX::SetInt(T::PPKey_EnterMapTimes, EnterMapTimes());

    // These systems write their own entries before the flush, so their data and the fields above
    // reach the disk together.
    EquipSystem::SaveUserData();
    ActivitySystem::SaveUserData();
    BagSystem::SaveUserData();

    // Stamped before the flush, so the stored time belongs to exactly this set of entries.
    StampLastSaveTime();
    UserPrefsX::Save();
    engine::Debug::Log("Save Data");
}

// Writes one JSON object with the step id as key. An empty list becomes "{}", which reads back as
// no progress and makes the next load build the steps afresh.
void UserData::SaveGuideInfoDic() {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const GuideInfo& info : GuideInfoDic) {
        // Parsed again into the ordered type, because the map must keep insertion order: steps 2
        // and 10 stay in that sequence.
        map[std::to_string(info.Id)] = nlohmann::ordered_json::parse(json_record::WriteRecord(info).dump());
    }
    UserPrefsX::SetString(Texts::PPKey_GuideInfoDic, map.dump());
}
