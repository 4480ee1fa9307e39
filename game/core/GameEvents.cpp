/*
 * Turns an event value into its name through a table indexed by the number behind the enumerator,
 * so the table's order has to follow the numbers in the header.
 */
#include "game/core/GameEvents.h"

#include <array>

std::string_view EnumName(GameEvents value) {
    // Slot 0 is a filler because the enumeration starts at 1: BattleStart = 1 reads names[1], and
    // UpdateReliveTimer = 36 reads the last of the 37 slots.
    static constexpr std::array<std::string_view, 37> names = {
        "",
        "BattleStart",
        "BattleStop",
        "PlaceTroop",
        "RemoveTroop",
        "UpdateTroopPanel",
        "UpdateCurrency",
        "UpdateCurrencyAll",
        "UpdateBattleInfo",
        "PressRelease",
        "UpdateCurrentTroop",
        "RemoveAllTroop",
        "StartSpinWheel",
        "PlaceLastFormation",
        "SuperFireChanged",
        "LevelUp",
        "LevelUpInfo",
        "UpdateReload",
        "UpdateProducts",
        "UpdateSubscribes",
        "ShowTalentPointCurrency",
        "ShowRoleExpCurrency",
        "ShowBattleRewardOnStart",
        "UpdateSkillCDProgress",
        "TriggerSkill",
        "CloseRechargeUI",
        "RefreshRechargeUI",
        "UpdateFireCDProgress",
        "UpdatePlayerStats",
        "ShowMailContent",
        "ClaimRewards",
        "RefreshMailUI",
        "RefreshNoticeUI",
        "UpdateSkinSkillCDProgress",
        "BattleFastStart",
        "WaveRewardSkills",
        "UpdateReliveTimer",
    };
    const auto index = static_cast<std::int32_t>(value);
    // The signed test turns away 0 and negatives before the cast to an unsigned index.
    if (index >= 1 && index < static_cast<std::int32_t>(names.size())) return names[static_cast<std::size_t>(index)];
    return {};
}
