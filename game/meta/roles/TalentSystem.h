#pragma once
// The two talent tracks: normal talents bought with coins, special talents with talent points, each
// owned as an unbroken prefix whose last index the statistics block keeps. Which one is next and whether
// it may be bought; the bonuses themselves are summed by the troop system's influence records.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/meta/roles/TalentInfo.h"

class TalentSystem {
public:
    using Row = std::shared_ptr<const TalentInfo>;

    // None until loaded; a second load keeps what is there.
    static std::optional<std::vector<Row>> Talents;
    static std::optional<std::vector<Row>> SpecialTalents;
    // A later row of one level replaces an earlier one.
    static std::map<int, Row> SpecialTalentDicByLevel;

    static void LoadStaticDatas();
    // All talent state is the server's.
    static void LoadUserData() {}
    static void SaveUserData() {}

    // The last owned index of each track; -1 for none or without the statistics block.
    static int OwnedNormalTalentIndex();
    static int OwnedSpecialTalentIndex();
    static int OwnedTalentPoint();

    static const TalentInfo* GetSpecialTalentInfoByLevel(int level);
    // Only the next talent of a track, at the player's level, with its price held.
    static bool CheckNormalTalentCanBuy(int index);
    static bool CheckSpecialTalentCanBuy(int index);

    // After a confirmed purchase: the hero's talent bonuses again.
    static void AddNewTalent();
    static void AddNewSpecialTalent();
    // A reward of talent points: the currency display and the red dots (the amount is the server's).
    static void NotifyAddTalentPoint(int point);
};
