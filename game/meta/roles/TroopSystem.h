#pragma once
// The player's roles (troops): the role, skin and level tables, every question about the player's roles
// (owned, level, star, pieces, the selected role and the one lent for a trial), the local side of what
// the server confirmed, the HP and attack the role screens show, and purchases of roles and role skins.
// Everything owned is the server's equipment block; a missing entry reads as 0. The battle-property side
// (the influence records) is kept in TroopSystem.Influence.cpp.

#include <map>
#include <memory>
#include <optional>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/battle/actor/ActorInfo.h"
#include "game/battle/actor/ActorSkinInfo.h"
#include "game/data/RewardInfo.h"
#include "game/meta/roles/TroopLevelInfo.h"

class Agent;
struct TroopInfo;
struct EquipDynamicData;
struct EquipBuffInfo;
class EquipInfluenceData;
class TalentInfluenceData;

class TroopSystem {
public:
    template <class T>
    using Row = std::shared_ptr<const T>;

    // ---- Tables (TroopSystem.cpp); each is read only while absent, a later key wins ----
    static std::optional<std::vector<TroopLevelInfo>> TroopLevelInfos;
    static std::optional<std::vector<Row<ActorInfo>>> ActorInfos;
    // In table order (the red-dot questions walk it so).
    static std::vector<std::pair<int, Row<ActorInfo>>> ActorInfoDic;
    static std::unordered_map<std::string, Row<ActorInfo>> ActorInfoDicByPid;
    static std::optional<std::vector<Row<ActorSkinInfo>>> ActorSkinInfos;
    static std::unordered_map<int, Row<ActorSkinInfo>> ActorSkinInfoDic;
    static std::map<int, std::vector<Row<ActorSkinInfo>>> ActorSkinInfoDicByActorId;
    static std::unordered_map<std::string, Row<ActorSkinInfo>> ActorSkinInfoDicByPid;

    static void LoadStaticDatas();
    static void LoadUserData() {}

    // ---- The player's roles, read through the equipment block ----
    static std::vector<int> OwnedTroopIds();
    // Before the player record is installed the starter role stands in, so that a battle or a panel
    // read without a login still has a hero.
    static int SelectedTroopId();
    static std::vector<int> OwnedActorSkinIds();
    static int GetActorUsingSkin(int actorId);
    // The role lent for a trial battle; 0 for none.
    static int CurrentTrialRoleId;
    // The trial role when there is one, else the selected role.
    static int UsingSelectedTroopId();
    static constexpr int StarterTroopId = 101;

    // ---- Queries ----
    static const ActorInfo* GetActorInfo(int actorId);
    static const ActorInfo* GetSelectedActorInfo();
    static const TroopInfo* GetSelectedTroopInfo();
    static int GetTroopLevel(int troopId);
    static int GetTroopStar(int troopId);
    static int GetTroopPieceCount(int troopId);
    static bool CheckTroopOwned(int troopId);
    static int GetUnlockTroopPieceCost(int troopId);
    // None at stored level 0; else the row at the clamped level.
    static const TroopLevelInfo* GetTroopCurrentLevelInfo(int troopId);
    // The row whose costs the next level-up takes.
    static const TroopLevelInfo* GetTroopNextLevelInfo(int troopId);
    static bool CheckTroopRealMaxLevel(int troopId);
    // At the table's end, or at the owner's level less one: a role never passes its owner.
    static bool CheckTroopMaxLevel(int troopId);
    static bool CheckTroopCanUpgrade(int troopId);
    static bool CheckTroopMaxStar(int troopId);
    static bool CheckTroopCanStarUp(int troopId);
    static bool CheckActorCanUnlock(int troopId);
    static bool HasActorCanUnlock();
    static bool HasActorCanLevelUp();
    static bool HasActorCanStarUp();
    // Base HP and attack with the level bonus, scaled for an S-grade role; 0 without a troop.
    static int GetTroopCoreHp(const TroopInfo* troopInfo);
    static int GetTroopCoreAttack(const TroopInfo* troopInfo);
    // What the role screens show: level, star and costume bonuses; no equipment, talent or aura.
    static void GetTroopShownHpAndAttack(const TroopInfo* troopInfo, int& hp, int& attack);

    // ---- Actions: the local side after the server's reply ----
    static void UpdateSelectedActor(int actorId, std::function<void()> onFinished);
    static void UnlockTroop(int troopId);
    // `levelBefore` is the stored level read before the request: the reply already carries the new one.
    static void UpgradeTroopLevel(int troopId, int levelBefore);
    static void UpgradeTroopStar(int troopId);
    // The refund of levels 0 .. levelBefore-1 as a coin and a role-experience reward.
    static std::vector<RewardInfo> ResetRole(int actorId, int levelBefore);
    static void UnlockActorSkin();
    static void MoneyBuyRole(const std::string& pid, std::vector<RewardInfo>& rewardInfos);
    static void MoneyBuyActorSkin(const std::string& pid, std::vector<RewardInfo>& rewardInfos);
    static void MoneyBuySkinGift(const std::string& pid, std::vector<RewardInfo>& rewardInfos);
    // Whether a product is one of the activity system's skin gift packs; installed by that system.
    static std::function<bool(const std::string& pid)> IsSkinGiftPid;
    static void SetTrailTroopId(int troopId) { CurrentTrialRoleId = troopId; }
    static void OnBattleEnd() { CurrentTrialRoleId = 0; }

    // ---- Battle properties (TroopSystem.Influence.cpp) ----
    using BuffMap = std::unordered_map<int, std::vector<EquipInfluenceData>>;
    static void InitPlayerTalentInfluenceData(TalentInfluenceData& data);
    static void InitPlayerEquipInfluenceData(EquipInfluenceData& data, BuffMap& buffs);
    static void InitPlayerActorInfluenceData(EquipInfluenceData& data, int troopId, BuffMap& buffs);
    // Clears the record and adds every buff of every blessing in force.
    static void InitBlessingInfluenceData(EquipInfluenceData& data);
    static void InitAuraInfluenceData(EquipInfluenceData& data, int troopId);
    static void InitPlayerActorInfluenceDefenseData(EquipInfluenceData& data, int roleId, BuffMap& buffs, int roleStar,
                                                    int roleLevel);
    static void InitPlayerEquipInfluenceDefenseData(EquipInfluenceData& data, BuffMap& buffs,
                                                    const std::map<int, EquipDynamicData>& equipped);
    // One buff added to one record by its kind; kinds without a record field add nothing.
    static void AddEquipBuffToInflunceData(EquipInfluenceData& data, const EquipBuffInfo& buff);
    // One in-battle reward buff: the kinds of plain record fields go to the record, the others act on
    // the actor at once (nothing without an actor).
    static void AddArtifactBuffToInflunceData(EquipInfluenceData& data, Agent* agent, const EquipBuffInfo& buff);
    // The trigger ids the troop shows off in rankings; none until the troop records carry them.
    static std::vector<int> GetPlayerShowTriggerIds(int /*troopId*/) { return {}; }
};
