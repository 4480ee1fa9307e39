#pragma once
// The keys of the game event bus. Values that nothing raises or handles keep their numbers and places.

#include <cstdint>
#include <string_view>

enum class GameEvents : std::int32_t {
    BattleStart = 1,
    BattleStop = 2,
    PlaceTroop = 3,
    RemoveTroop = 4,
    UpdateTroopPanel = 5,
    UpdateCurrency = 6,
    UpdateCurrencyAll = 7,
    UpdateBattleInfo = 8,
    PressRelease = 9,
    UpdateCurrentTroop = 10,
    RemoveAllTroop = 11,
    StartSpinWheel = 12,
    PlaceLastFormation = 13,
    SuperFireChanged = 14,
    LevelUp = 15,
    LevelUpInfo = 16,
    UpdateReload = 17,
    UpdateProducts = 18,
    UpdateSubscribes = 19,
    ShowTalentPointCurrency = 20,
    ShowRoleExpCurrency = 21,
    ShowBattleRewardOnStart = 22,
    UpdateSkillCDProgress = 23,
    TriggerSkill = 24,
    CloseRechargeUI = 25,
    RefreshRechargeUI = 26,
    UpdateFireCDProgress = 27,
    UpdatePlayerStats = 28,
    ShowMailContent = 29,
    ClaimRewards = 30,
    RefreshMailUI = 31,
    RefreshNoticeUI = 32,
    UpdateSkinSkillCDProgress = 33,
    BattleFastStart = 34,
    WaveRewardSkills = 35,
    UpdateReliveTimer = 36,
};

// The value's name ("BattleStart"); empty for a value outside the enumeration.
std::string_view EnumName(GameEvents value);
