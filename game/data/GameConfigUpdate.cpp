/*
 * Copies a GameConfig block into the game's static tunables and keeps a block on disk for a later
 * start. Awake reads the saved file once and applies it with isUpdate false; true marks a block
 * from the server. That flag decides how far the block may change protection switches and the
 * debug console, and whether the follow-up hooks run. DoSaveGameConfig and DoReadGameConfig get
 * their file name from the same function, built from configuration version and channel, so a block
 * is found again only while both stay the same.
 */
#include "game/data/GameConfigUpdate.h"

#include <cctype>
#include <chrono>
#include <optional>
#include <string_view>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "game/core/DateTime.h"
#include "game/data/AdSettings.h"
#include "game/data/DataFiles.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/StaticDatas.h"

namespace {

// Empty lists and maps in a block never replace the tunables' values.
template <class T>
bool IsSet(const std::optional<T>& value) {
    // Null is tested first, because calling empty() through a null optional is undefined.
    return value && !value->empty();
}

// The date forms a standard date parser takes: "2025-07-01" or "2025/07/01", optionally followed by a
// blank, "T" or "-" and a clock time "08:30" or "08:30:00" with optional fractional seconds, and then
// optionally "Z" or an offset ("+08:00", "-0500", "+08"). A text with a zone is turned into local time;
// fractions of a second are dropped.
std::optional<std::chrono::local_seconds> ParseDateTime(std::string_view text) {
    // The cursor that both helpers below move. A number that fails has already used up the digits
    // it saw, so each such failure ends the parse instead of trying another form.
    std::size_t at = 0;
    // Reads at most digitsMax digits and leaves the rest: with limits 1 and 2, "123" gives 12 and
    // the "3" makes the next step fail. The cap of four digits in the calls below also keeps `out`
    // far from overflow.
    auto number = [&](int digitsMin, int digitsMax, int& out) {
        std::size_t begin = at;
        out = 0;
        while (at < text.size() && at - begin < static_cast<std::size_t>(digitsMax) &&
               std::isdigit(static_cast<unsigned char>(text[at]))) {
            out = out * 10 + (text[at++] - '0');
        }
        return at - begin >= static_cast<std::size_t>(digitsMin);
    };
    // Moves on only when the character matches, so a failed take can be followed by a try for
    // another one.
    auto take = [&](char c) { return at < text.size() && text[at] == c ? (++at, true) : false; };
    int y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0;
    if (!number(4, 4, y)) return std::nullopt;
    // Kept so that the second separator has to equal the first; a date mixing "-" and "/" is
    // refused. At the end of the text the '\0' fails the test below.
    char separator = at < text.size() ? text[at] : '\0';
    if ((separator != '-' && separator != '/') || !take(separator) || !number(1, 2, m) || !take(separator) ||
        !number(1, 2, d)) {
        return std::nullopt;
    }
    std::optional<std::chrono::minutes> offset;
    // A text that ends after the day skips all this and means midnight, device time.
    if (at < text.size()) {
        // A zone needs a clock time before it: after the day, "-" is read as the blank before the
        // hours, not as the sign of an offset.
        if (!take(' ') && !take('T') && !take('-')) return std::nullopt;
        if (!number(1, 2, hh) || !take(':') || !number(1, 2, mm)) return std::nullopt;
        if (take(':')) {
            if (!number(1, 2, ss)) return std::nullopt;
            if (take('.')) {
                int ignored = 0;
                // Insists on one digit after the point; the loop below then skips however many
                // follow.
                if (!number(1, 1, ignored)) return std::nullopt;
                while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
            }
        }
        if (take('Z') || take('z')) {
            offset = std::chrono::minutes{0};
        } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            const int sign = text[at++] == '-' ? -1 : 1;
            int offsetHours = 0, offsetMinutes = 0;
            if (!number(2, 2, offsetHours)) return std::nullopt;
            // The result is dropped because the colon is optional: "+08:00" and "+0800" read
            // alike.
            take(':');
            // With nothing left, the minutes stay 0, which is how "+08" is accepted.
            if (at < text.size() && !number(2, 2, offsetMinutes)) return std::nullopt;
            // UTC+14 is the furthest offset in use, so a larger one is taken as a malformed text.
            if (offsetHours > 14 || offsetMinutes > 59) return std::nullopt;
            offset = std::chrono::minutes{sign * (offsetHours * 60 + offsetMinutes)};
        }
        // Refuses text left over after a complete time, as well as hour 24 and a leap second
        // written as 60.
        if (at != text.size() || hh > 23 || mm > 59 || ss > 59) return std::nullopt;
    }
    std::chrono::year_month_day day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                    std::chrono::day{static_cast<unsigned>(d)}};
    // The digits alone allow month 13 or 30 February; ok() checks against the calendar, leap years
    // included.
    if (!day.ok()) return std::nullopt;
    const auto wall = std::chrono::local_days{day} + std::chrono::hours{hh} + std::chrono::minutes{mm} +
                      std::chrono::seconds{ss};
    // Without a zone the text already is the device's wall clock and needs no conversion.
    if (!offset) return wall;
    // The instant in UTC, then the device's wall clock at that instant.
    const std::chrono::seconds utc = wall.time_since_epoch() - *offset;
    // DateTime counts ticks of 100 ns, hence the 10000000 per second. For example "08:30+08:00"
    // has an offset of 480 minutes, giving 00:30 UTC; a device at UTC+9 ends up with 09:30.
    const DateTime local =
        DateTime(DateTime::UnixEpochTicks + utc.count() * 10000000, DateTimeKind::Utc).ToLocalTime();
    return std::chrono::local_seconds{std::chrono::seconds{(local.Ticks() - DateTime::UnixEpochTicks) / 10000000}};
}

// The saved file is unsigned data on the device: a block read from it may only switch a protection on
// (advertisements shown, compliance checks made); only the server's block may switch one off.
bool Protection(bool current, bool received, bool isUpdate) { return isUpdate ? received : current || received; }

// Leaves `target` as it was when the text is null, empty or not a date. `member` serves the log
// message alone.
void ApplyDate(const std::optional<std::string>& text, const char* member, std::chrono::local_seconds& target) {
    if (!text || text->empty()) return;
    if (auto parsed = ParseDateTime(*text)) {
        target = *parsed;
    } else {
        // One bad date must not cost the rest of the block.
        engine::Debug::LogError(std::string("DoUpdateConfig: ") + member + " \"" + *text + "\" is not a date");
    }
}

}  // namespace

// The SuperGame build flag wins over the hook. Without a hook the answer is "A", the same value
// that is passed to the hook as its second argument.
std::string GameConfigUpdate::DoGetConfigVersion() {
    if (GameDataManager::SuperGame) return "Z";
    return ActivityConfigVersion ? ActivityConfigVersion("cfg_ver", "A") : "A";
}

std::string GameConfigUpdate::GetConfigVersion() {
    std::string text = DoGetConfigVersion();
    engine::Debug::Log("GetConfigVersion:" + text);
    std::string lower = text;
    // The cast to unsigned char matters: tolower is undefined for a negative char, which bytes
    // outside ASCII can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // "control" in any casing becomes "A", so that group shares the file of version A. Other
    // versions are returned in their own casing; the lowered copy is for the comparison.
    return lower == "control" ? "A" : text;
}

std::string GameConfigUpdate::GetConfigFileName() {
    std::string configVersion = GetConfigVersion();
    // A side effect to keep in mind: asking for the file name also sets the version that
    // AdSettings holds, on reading and on saving alike.
    AdSettings::ConfigVersion = configVersion;
    std::string name = configFileName;
    if (!configVersion.empty()) name += "_" + configVersion;
    // The channel "jrtt" gets no suffix. With version "B", it yields configFileName + "_B.dat",
    // while a channel "demo" yields configFileName + "_B_demo.dat".
    if (GameDataManager::channel != "jrtt") name += "_" + GameDataManager::channel;
    return name + ".dat";
}

// A failure here ends in a warning, so start-up goes on with the tunables as they are. The try
// also covers DoUpdateConfig: an exception from there leaves the values copied up to that point in
// force.
void GameConfigUpdate::DoReadGameConfig() {
    try {
        std::string fileName = GetConfigFileName();
        engine::Debug::Log("use config :" + fileName);
        // An empty result means there is nothing to apply, and no hook runs either.
        if (auto config = DataFiles::ReadUserDataServiceRequest<GameConfig>(fileName, true)) {
            DoUpdateConfig(*config, false);
        }
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("DoReadGameConfig:") + e.what());
    }
}

// Writes straight into static state, group by group, with no rollback. Plain values are copied
// whatever they hold, while lists and maps need at least one entry to replace the running ones.
// The hooks come after the values they may depend on, so a new setting belongs above groups 13 and
// 14.
void GameConfigUpdate::DoUpdateConfig(const GameConfig& config, bool isUpdate) {
    using S = StaticDatas;
    // 1
    S::ConfigDate = config.ConfigDate;
    S::IsInsterstitial = config.IsInsterstitial;
    S::IsBanner = config.IsBanner;
    S::IsBannerAutoOpen = config.IsBannerAutoOpen;
    S::InsterstitalOpenLevel = config.InsterstitalOpenLevel;
    S::InsterstitialResultCount = config.InsterstitialResultCount;
    S::InsterstitialFirstLoginDelay = config.InsterstitialFirstLoginDelay;
    S::InsterstitialOtherTimesLoginDelay = config.InsterstitialOtherTimesLoginDelay;
    S::InsterstitialCD = config.InsterstitialCD;
    S::InsterstitialMinPlayTime = config.InsterstitialMinPlayTime;
    S::IsHeadShotFX = config.IsHeadShotFX;
    S::ShowRateTime = config.ShowRateTime;
    S::MaxLastBossCount = config.MaxLastBossCount;
    S::MaxLastLevelCount = config.MaxLastLevelCount;
    S::StartRandomLevel = config.StartRandomLevel;
    S::BossLevelStartRandomLevel = config.BossLevelStartRandomLevel;
    S::BaseEnemyDropCoin = config.BaseEnemyDropCoin;
    S::HeadKillCoinRatio = config.HeadKillCoinRatio;
    S::BossCoinRatio = config.BossCoinRatio;
    S::HPConvertToCoinRatio = config.HPConvertToCoinRatio;
    S::EnemyDropCoinFactor = config.EnemyDropCoinFactor;
    S::MaxEnemyHPGrowLevel = config.MaxEnemyHPGrowLevel;
    S::LevelAirDropProb = config.LevelAirDropProb;
    // An absent or empty list keeps the one in use; the same guard stands before each list below.
    if (IsSet(config.AirDropAnchorIds)) S::AirDropAnchorIds = *config.AirDropAnchorIds;
    S::LevelDiamondDropProb = config.LevelDiamondDropProb;
    if (IsSet(config.LevelDropTimes)) S::LevelDropTimes = *config.LevelDropTimes;
    if (IsSet(config.DiamondDropCountPerLevel)) S::DiamondDropCountPerLevel = *config.DiamondDropCountPerLevel;
    S::MaxHealth = config.MaxHealth;
    S::EarningCycleDuration = config.EarningCycleDuration;
    S::EarningCoinPerCycle = config.EarningCoinPerCycle;
    S::EarningMaxCycle = config.EarningMaxCycle;
    S::ReliveMaxTimesPerSubLevel = config.ReliveMaxTimesPerSubLevel;
    S::EnemyHPCalculateFloatLevel = config.EnemyHPCalculateFloatLevel;
    S::EnemyHPLevelSection = config.EnemyHPLevelSection;
    S::EnemyBossHPFactor = config.EnemyBossHPFactor;
    S::EnemyBossHeadHPFactor = config.EnemyBossHeadHPFactor;
    S::EnemyHPFactor = config.EnemyHPFactor;
    S::EnemyHeadHPFactor = config.EnemyHeadHPFactor;
    S::EnemyHPWaveFactor = config.EnemyHPWaveFactor;
    S::EnemyHeadHPSection = config.EnemyHeadHPSection;
    S::EnemyAttackWaveFactor = config.EnemyAttackWaveFactor;
    S::EnenmyMoveSpeedFactor = config.EnenmyMoveSpeedFactor;
    S::EnemeySpawnAmountFactor = config.EnemeySpawnAmountFactor;
    S::PlayerLevelUpBaseExp = config.PlayerLevelUpBaseExp;
    S::PlayerLevelUpGrowExp = config.PlayerLevelUpGrowExp;
    S::OpenRate = config.OpenRate;
    S::RateMaxTimes = config.RateMaxTimes;
    S::MinWaveCount = config.MinWaveCount;
    S::MaxWaveCount = config.MaxWaveCount;
    S::MinWaveStep = config.MinWaveStep;
    S::MaxWaveStep = config.MaxWaveStep;
    S::DefaultAUTOFire = config.DefaultAUTOFire;

    // 2: the tunable keeps its own map object.
    if (IsSet(config.LevelAirDropProbDic)) {
        // Cleared first, so that types missing from the block do not live on from an earlier one.
        // The guard above keeps an empty block from wiping the map.
        S::LevelAirDropProbDic.clear();
        for (const auto& [type, prob] : *config.LevelAirDropProbDic) S::LevelAirDropProbDic[type] = prob;
    }

    // 3
    S::OpenThrowShop = config.OpenThrowShop;
    S::ChangeThrowEnemyToNomalMaxLevel = config.ChangeThrowEnemyToNomalMaxLevel;
    S::OpenHpBar = config.OpenHpBar;
    S::StartSpecialEnemyLevel = config.StartSpecialEnemyLevel;
    S::BossNoodLevel = config.BossNoodLevel;
    S::OpenHpGrow20f = config.OpenHpGrow20f;
    S::UseBossWave = config.UseBossWave;
    S::UFOSpawnInterval = config.UFOSpawnInterval;
    S::RandomRewardEnemyMultiple = config.RandomRewardEnemyMultiple;
    S::RandomRewardDefaultEnemyCount = config.RandomRewardDefaultEnemyCount;
    S::OpenNoLevelUnlockWeapon = config.OpenNoLevelUnlockWeapon;
    S::IsLocalPush = config.IsLocalPush;
    if (IsSet(config.PushTips)) S::PushTips = *config.PushTips;
    if (IsSet(config.PushTipsDaily)) S::PushTipsDaily = *config.PushTipsDaily;
    S::RewardRetryWaitTime = config.RewardRetryWaitTime;
    S::RewardLoadWaitTime = config.RewardLoadWaitTime;
    S::IsRewardRetry = config.IsRewardRetry;

    // 4
    if (IsSet(config.LevelAssignAirDrop)) {
        // Same replacement as in group 2: levels assigned by an earlier block are dropped.
        S::LevelAssignAirDrop.clear();
        for (const auto& [level, type] : *config.LevelAssignAirDrop) S::LevelAssignAirDrop[level] = type;
    }

    // 5
    S::DefaultTouchMoveFactorInt = config.TouchMoveFactorInt;
    S::IsBossGradeByTotal = config.IsBossGradeByTotal;

    // 6
    bool hasStart = config.ActivityStartDateTime && !config.ActivityStartDateTime->empty();
    bool hasEnd = config.ActivityEndDateTime && !config.ActivityEndDateTime->empty();
    // With one of the two dates present, ApplyDate passes over the missing one and its old value
    // stays.
    if (hasStart || hasEnd) {
        ApplyDate(config.ActivityStartDateTime, "ActivityStartDateTime", S::ActivityStartDateTime);
        ApplyDate(config.ActivityEndDateTime, "ActivityEndDateTime", S::ActivityEndDateTime);
        // Runs after both dates are stored, so the button sees the pair together. It also runs
        // when neither text could be parsed.
        if (StaticDatas::links.MenuUpdateBtnActivity) StaticDatas::links.MenuUpdateBtnActivity();
    }

    // 7
    S::OpenCameraEffect = config.OpenCameraEffect;
    S::UFOBonusDiamondProb = config.UFOBonusDiamondProb;
    S::UFOBonusDiamondMin = config.UFOBonusDiamondMin;
    S::UFOBonusDiamondMax = config.UFOBonusDiamondMax;
    S::RewardCDTimer = config.RewardCDTimer;
    S::OpenHopelessMode = config.OpenHopelessMode;
    S::WorldBossStartTime = config.WorldBossStartTime;
    S::WorldBossEndTime = config.WorldBossEndTime;
    S::DefenseStartTime = config.DefenseStartTime;
    S::DefenseEndTime = config.DefenseEndTime;
    S::DefaultHeadIconId = config.DefaultHeadIconId;
    S::RenameMonthlyTimes = config.RenameMonthlyTimes;
    if (IsSet(config.RenameCost)) S::RenameCost = *config.RenameCost;
    S::MaxUserNameLength = config.MaxUserNameLength;
    S::RankingLikeDiamond = config.RankingLikeDiamond;
    S::AppResumeTime = config.AppResumeTime;
    S::OpenCanChangeTimeScale = config.OpenCanChangeTimeScale;
    S::QuicklyBattleTimeScale = config.QuicklyBattleTimeScale;
    S::SkinToDiamond = config.SkinToDiamond;
    S::BlessingBuffDuration = config.BlessingBuffDuration;
    S::MonthCardRechargeDays = config.MonthCardRechargeDays;
    S::MonthCardRechargeRemainCanDays = config.MonthCardRechargeRemainCanDays;
    S::MonthCardRechargePrice = config.MonthCardRechargePrice;
    S::SkinMergeTotalProgress = config.SkinMergeTotalProgress;

    // 8
    bool lastAntiAddict = S::IsAntiAddict;
    S::IsFastLoad = config.IsFastLoad;
    // With the switch on and false received, a saved block leaves it on, while a server block
    // turns it off. With it off and true received, both turn it on.
    S::IsOnlineLimit = Protection(S::IsOnlineLimit, config.IsOnlineLimit, isUpdate);
    S::IsAntiAddict = Protection(S::IsAntiAddict, config.IsAntiAddict, isUpdate);
    S::IsVerifyAlways = Protection(S::IsVerifyAlways, config.IsVerifyAlways, isUpdate);
    S::IsSdkVerify = Protection(S::IsSdkVerify, config.IsSdkVerify, isUpdate);
    S::IsCodeVerify = Protection(S::IsCodeVerify, config.IsCodeVerify, isUpdate);
    S::VerifyCodeCount = config.VerifyCodeCount;
    S::IsPrivateQuit = Protection(S::IsPrivateQuit, config.IsPrivateQuit, isUpdate);
    S::RealNameDuration = config.RealNameDuration;
    // Here the tunable has a different name from the block's member.
    S::LocationRetrySeconds = config.LocationSeconds;
    S::PermissionTimes = config.PermissionTimes;
    S::IsActivityOpen = config.IsActivityOpen;
    S::IsServerVerify = Protection(S::IsServerVerify, config.IsServerVerify, isUpdate);
    S::IsRoleActivityOpen = config.IsRoleActivityOpen;
    S::IsSpringActivityOpen = config.IsSpringActivityOpen;
    S::IsLegacyDamageNumber = config.IsLegacyDamageNumber;
    S::SWeaponEndTimeAct = config.SWeaponEndTimeAct;
    S::SpringCollideAct = config.SpringCollideAct;
    S::SRoleEndTimeAct = config.SRoleEndTimeAct;
    S::IsHalloweenActivityOpen = config.IsHalloweenActivityOpen;
    S::OpenSpecialPackage = config.OpenSpecialPackage;
    S::UseDamageNumbersJobs = config.UseDamageNumbersJobs;
    S::IsCumulativeRechargeOpen = config.IsCumulativeRechargeOpen;
    S::IsChristmasGiftPackOpen = config.IsChristmasGiftPackOpen;
    S::ChristmasGiftAct = config.ChristmasGiftAct;
    S::CNewYearEndTimeAct = config.CNewYearEndTimeAct;
    S::CNewYearGiftTimeAct = config.CNewYearGiftTimeAct;
    S::BattlePassSeasonOneEndTime = config.BattlePassSeasonOneEndTime;
    // Copied without a guard, so null replaces an earlier text.
    S::SummerSurfAct = config.SummerSurfAct;
    S::IsCNewYearOpen = config.IsCNewYearOpen;
    S::IsCNewYearGiftOpen = config.IsCNewYearGiftOpen;
    S::SkinGiftTimeAct = config.SkinGiftTimeAct;
    S::IsSkinGiftOpen = config.IsSkinGiftOpen;
    S::IsDataCfgVersion = config.IsDataCfgVersion;
    S::DataCfgVersion = config.DataCfgVersion;
    S::ADRefreshRewardMaxTimes = config.ADRefreshRewardMaxTimes;
    if (IsSet(config.AdSkillMaxTimes)) S::AdSkillMaxTimes = *config.AdSkillMaxTimes;

    // 9
    if (IsSet(config.AndroidCSJRewardCodeIds)) AdSettings::rewardCodeIds = *config.AndroidCSJRewardCodeIds;
    AdSettings::UseMediation = config.UseMediation;
    // Skipped for a server block, so the running choice stays during the session.
    if (!isUpdate) AdSettings::UseGDTAds = config.UseGDTAds;

    // 10
    S::IsEnemyHPWaveFactorOpen = config.IsWaveEnemyGrowOpen;
    S::WaveEnemyGrowBalance = config.WaveEnemyGrowBalance;
    S::WaveEnemyGrowBan = config.WaveEnemyGrowBan;
    S::WaveEnemyGrowStartWave = config.WaveEnemyGrowStartWave;
    S::WaveEnemyGrowWaveWidth = config.WaveEnemyGrowWaveWidth;
    S::WaveEnemyGrowStartLevel = config.WaveEnemyGrowStartLevel;
    S::IsOpenSlopeToCamera = config.IsOpenSlopeToCamera;
    S::SlopeToCameraAngle = config.SlopeToCameraAngle;
    S::SlopeToCameraSpeed = config.SlopeToCameraSpeed;

    // 11
    GameDataManager::IsUpdateData = config.IsUpdateData;
    // A second copy of the IsAntiAddict switch, under the same rule but from its own current
    // value. Change this line and the one in group 8 together, or the two can drift apart.
    GameDataManager::IsAntiAddiction = Protection(GameDataManager::IsAntiAddiction, config.IsAntiAddict, isUpdate);
    GameDataManager::AntiAddictionHolidays = config.AntiAddictionHolidays;

    // 12
    if (config.DataBaseURL && !config.DataBaseURL->empty()) S::SetDataBaseURL(config.DataBaseURL);
    S::IsBattleGc = config.IsBattleGc;
    S::ShowFPS = config.ShowFPS;
    GameDataManager::SupportAD = Protection(GameDataManager::SupportAD, config.SupportAD, isUpdate);
    if (IsSet(config.SubscribeTemplateIds)) S::SubscribeTemplateIds = *config.SubscribeTemplateIds;
    // The console is the other way round: the saved file may switch it off, only the server on.
    S::OpenDebugConsole = isUpdate ? config.OpenDebugConsole : S::OpenDebugConsole && config.OpenDebugConsole;

    // 13
    if (StaticDatas::links.LoaderUpdateDebugConsole) StaticDatas::links.LoaderUpdateDebugConsole();

    // 14
    if (!isUpdate) {
        // Reached for a saved block alone, once all values above are in place. A server block
        // changes the tunables without calling either hook.
        S::OnUpdateConfig(lastAntiAddict);
        if (StaticDatas::links.MenuOnUpdateConfig) StaticDatas::links.MenuOnUpdateConfig();
    }

    // 15
    // The block holds ad code ids, the data server's address and compliance switches: name it, do not
    // copy it into the log.
    const std::size_t size =
        json_record::WriteRecord(config).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
    // The size is that of the block written back as compact JSON, not of the bytes received.
    // Invalid UTF-8 is replaced while dumping, since the strict mode would throw and turn a mere
    // log line into a failure.
    engine::Debug::Log(std::string("DoUpdateConfig: ") + (isUpdate ? "server" : "saved") + " configuration of " +
                       config.ConfigDate.value_or("no date") + ", " + std::to_string(size) + " bytes");
}

// Stores the block as given, not the tunables, so the Protection rule is applied afresh when the
// file is read. Saving does not apply the block; that takes a separate call to DoUpdateConfig.
void GameConfigUpdate::DoSaveGameConfig(const GameConfig& config) {
    std::string fileName = GetConfigFileName();
    engine::Debug::Log("use config :" + fileName);
    DataFiles::WriteUserDataServiceRequest(fileName, config, true);
}

void GameConfigUpdate::C4L_setSplashAd(bool /*splashEanble*/) {}

void GameConfigUpdate::Awake() {
    // A repeated call does nothing, so the saved file cannot overwrite values that a server block
    // has set since.
    if (IsStarted) return;
    DontDestroyOnLoad(gameObject());
    // Set before the file is read, so a failed read is not tried again by a later Awake.
    IsStarted = true;
    // Has to precede the read, whose block may change advertisement settings that go with this
    // version.
    AdSettings::ConfigVersion = GetConfigVersion();
    DoReadGameConfig();
}
