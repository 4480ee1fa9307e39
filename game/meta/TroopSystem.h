#pragma once
// The heroes and troops the player owns, their levels and stars. So far the least the battle reads:
// a troop's core health.

#include <map>
#include <unordered_map>
#include <vector>

class Agent;
struct TroopInfo;
struct EquipDynamicData;
struct EquipBuffInfo;
class EquipInfluenceData;
class TalentInfluenceData;

class TroopSystem {
public:
    // Its tables are loaded with the game data; the system's own containers come with its rules.
    static void LoadStaticDatas() {}
    // What it keeps of the player record: nothing yet.
    static void LoadUserData() {}

    // The troop's base health for the maximum health of friendly actors; 0 without a record. The
    // level bonus and the S-grade factor join once the level and role tables are kept here.
    static int GetTroopCoreHp(const TroopInfo* troopInfo);
    // The troop's base attack for the panel's power; 0 without a record. The level bonus joins with
    // the level tables, as for the health.
    static int GetTroopCoreAttack(const TroopInfo* troopInfo);

    // The hero's influence records of a new battle, each filled from what the player owns. So far each
    // starts empty: the talents, equipment, troop, blessing and halo sums come with the player's
    // collections.
    using BuffMap = std::unordered_map<int, std::vector<EquipInfluenceData>>;
    static void InitPlayerTalentInfluenceData(TalentInfluenceData& data);
    static void InitPlayerEquipInfluenceData(EquipInfluenceData& data, BuffMap& buffs);
    static void InitPlayerActorInfluenceData(EquipInfluenceData& data, int troopId, BuffMap& buffs);
    // Clears the record and adds every buff of every blessing in force.
    static void InitBlessingInfluenceData(EquipInfluenceData& data);
    static void InitAuraInfluenceData(EquipInfluenceData& data, int troopId);
    // The defense mode's role and its equipped pieces (by equipment id); empty likewise until the
    // role and equipment tables are kept here.
    static void InitPlayerActorInfluenceDefenseData(EquipInfluenceData& data, int roleId, BuffMap& buffs, int roleStar,
                                                    int roleLevel);
    static void InitPlayerEquipInfluenceDefenseData(EquipInfluenceData& data, BuffMap& buffs,
                                                    const std::map<int, EquipDynamicData>& equipped);

    // One buff added to one record by its kind; kinds without a record field add nothing.
    static void AddEquipBuffToInflunceData(EquipInfluenceData& data, const EquipBuffInfo& buff);
    // One in-battle reward buff: the kinds of plain record fields go to the record, the others act on
    // the actor at once (nothing without an actor).
    static void AddArtifactBuffToInflunceData(EquipInfluenceData& data, Agent* agent, const EquipBuffInfo& buff);

    // The troop the player plays as; the sample hero until the player's troops are kept here.
    static inline int UsingSelectedTroopId = 101;
    // The troop selected in the menus; the sample hero likewise.
    static inline int SelectedTroopId = 101;
    // Stored level and star of an owned troop; 0 until the player's troops are kept here.
    static int GetTroopLevel(int /*troopId*/) { return 0; }
    static int GetTroopStar(int /*troopId*/) { return 0; }
    // The trigger ids the troop shows off in rankings; none until the troop records carry them.
    static std::vector<int> GetPlayerShowTriggerIds(int /*troopId*/) { return {}; }
};
