#pragma once
// The equipment system: the equipment tables and their indexes, the player's pieces in their six slots
// and the free ones, the merge, level-up and downgrade rules, the random picks, and the weapon skins and
// auras. Every owned value is the server's; the views follow the equipment block of the player record.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/battle/flow/BlessingBuffData.h"
#include "game/data/EquipPartType.h"
#include "game/data/EquipQuality.h"
#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"
#include "game/meta/equipment/EquipBuffInfo.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/meta/equipment/EquipGrowFactor.h"
#include "game/meta/equipment/EquipLevelUpCostInfo.h"
#include "game/meta/equipment/EquipLevelUpItem.h"
#include "game/meta/equipment/EquipQualityMergeInfo.h"
#include "game/meta/equipment/EquipStaticData.h"
#include "game/meta/equipment/MergeMaterialInfo.h"
#include "game/meta/equipment/WeaponSkinInfo.h"

class EquipInfo;
struct AuraData;

class EquipSystem {
public:
    template <class T>
    using Row = std::shared_ptr<const T>;
    using Piece = EquipDynamicData;

    // ---- Tables (EquipSystem.cpp) ----
    // Each index keeps the later of two rows of one key; the lists keep every row.
    static std::vector<std::shared_ptr<EquipStaticData>> EquipInfos;
    static std::unordered_map<int, std::shared_ptr<EquipStaticData>> EquipInfoDic;
    static std::map<EquipPartType, std::vector<std::shared_ptr<EquipStaticData>>> EquipInfoDicByPartType;
    static std::vector<int> EquipExcludeIds;
    // Not excluded, by grade: random offers and chest rolls draw from these.
    static std::vector<std::shared_ptr<EquipStaticData>> RollEquipInfosWighoutS;
    static std::vector<std::shared_ptr<EquipStaticData>> RollEquipInfosS;
    static std::vector<std::shared_ptr<EquipLevelUpItem>> EquipLevelUpItems;
    static std::unordered_map<int, std::shared_ptr<EquipLevelUpItem>> EquipLevelUpItemDic;
    static std::unordered_map<EquipPartType, std::shared_ptr<EquipLevelUpItem>> EquipLevelUpItemDicByPartType;
    static std::vector<Row<MergeMaterialInfo>> EquipMergeMaterialInfos;
    static std::unordered_map<int, Row<MergeMaterialInfo>> EquipMergeMaterialDic;
    static std::map<EquipQuality, std::map<EquipPartType, Row<MergeMaterialInfo>>> EquipMergeMaterialDicByQuality;
    // Row n is the cost of raising level n+1 to n+2.
    static std::vector<EquipLevelUpCostInfo> EquipLevelUpCostInfos;
    static std::vector<Row<EquipGrowFactor>> EquipGrowFactors;
    static std::unordered_map<EquipPartType, Row<EquipGrowFactor>> EquipGrowFactorDic;
    // The shared buff table by id (equipment, costumes, blessings, auras and in-battle rewards name
    // their buffs by these ids).
    static std::vector<std::shared_ptr<const EquipBuffInfo>> EquipBuffInfos;
    static std::unordered_map<int, std::shared_ptr<const EquipBuffInfo>> EquipBuffDic;
    static std::map<EquipQuality, EquipQualityMergeInfo> EquipQualityMergeInfoDic;
    static std::map<EquipQuality, EquipQuality> EquipQualityDownInfoDic;
    // The slot of each part type: one slot per part, Weapon 0 .. Shoes 5.
    static const std::map<EquipPartType, int> UserDefaultSlotTypeDic;
    static constexpr int MaxEquipQuality = 14;
    static constexpr int SlotCount = 6;

    // Loads every table once (a block already loaded is kept), then the costume tables. A table that
    // is missing or malformed is logged and left empty: its lookups give their neutral answers.
    static void LoadStaticDatas();

    // ---- Lookups (EquipSystem.cpp); an absent id gives none, 0 or -1 ----
    static const EquipStaticData* GetEquipInfo(int equipId);
    static const EquipStaticData* GetEquipInfo(const EquipDynamicData& piece) { return GetEquipInfo(piece.EquipId); }
    static int GetBattleWeaponIdByEquipId(int equipId);
    static const EquipInfo* GetSoulInfoByEquipId(int equipId);
    // MaxLevel of the part's growth entry at the quality clamped into the entries; 0 without one.
    static int GetEquipMaxLevel(EquipPartType part, int quality);
    static int GetLevelUpCostId(EquipPartType part);
    // The cost of raising a piece of that level by one (the row clamped into the table; 0 when empty).
    static int GetEquipLevelUpCostItemCount(int level);
    static int GetEquipLevelUpCostCoinCount(int level);
    // White 0, Green 1, Blue 2, the purples 3, the oranges 4, the reds 5; any other value 0.
    static int ConvertEquipQualityToIndex(EquipQuality quality);
    // The step within the tier: Purple1 1 .. Red4 4; 0 for the first of a tier and any other value.
    static int GetEquipQualitySubQuality(EquipQuality quality);
    // The buff set in force for a quality: the entry with the greatest key not above it; none below all.
    static const EquipBuffDataInfo* GetQualityBuff(const EquipStaticData& equip, int quality);

    // ---- Owned pieces and slots (EquipSystem.Owned.cpp) ----
    // The block's fields, none (or false) while the block is absent.
    static const std::map<int, EquipDynamicData>* AllEquipDic();
    static const std::map<int, int>* OwnedEquipLevelUpItemDic();
    static const std::map<int, int>* OwnedEquipMergeItemDic();
    static const std::map<int, int>* OwnedEquipPieceDic();
    static const std::vector<int>* NewEquipIds();
    static bool HasOwnedEquip();
    // Slot -> the piece in it, in the order the slots were filled; unique id -> every free piece.
    static json_record::InsertionMap<int, EquipDynamicData> EquipedEquipDic;
    static std::unordered_map<int, EquipDynamicData> UnequipedEquipDic;
    static int EquipSortType;
    static int currentItemUniqueId;
    // The weapon lent for a weapon-trial battle; 0 when none.
    static int CurrentTrialWeaponId;
    static int CurrentTrialQuality;
    static int CurrentTrialSkillId;
    // The store values: sort type, counter, halo count.
    static void LoadUserData();
    static void SaveUserData();
    // Installed as the player record's equipment hook: after each new block.
    static void OnEquipDataChanged();
    static void UpdateEquipedEquip();
    // Local steps after the server confirmed the change.
    static void EquipOneEquip(int id, int slotIndex, int oldEquipId);
    static void UnequipOneEquip(int slotIndex);
    // Reports the all-slots level mission for `num` when all six slots hold a piece of at least that
    // level; true when reported.
    static bool CheckMissionEquipLevel(int num);
    // The mission pass after a slot change: 0 .. 59 in order; the last value reported, -1 for none.
    static int ReportEquipLevelMissions();
    static std::vector<EquipDynamicData> GetEquipDynamicDataList();
    static const EquipDynamicData* GetMaxQualityEquipData(int equipId);
    static void AddEquipPiece(int id, int count);
    static void OnBattleEnd();

    // ---- Merge, level-up, downgrade, picks (EquipSystem.Merge.cpp) ----
    static const EquipQualityMergeInfo* GetMergeRule(int quality);
    static int GetEquipMergeCostCount(int quality);
    static int GetMergeCostId(int quality, EquipPartType part);
    static bool CheckEquipCanBeMerged(const EquipDynamicData* mainEquip, const EquipDynamicData* currentEquip);
    static bool CheckEquipCanBeMerged(const EquipDynamicData* mainEquip, const MergeMaterialInfo* material);
    // A whole selection: the first piece is the main one, the rest and the materials are consumed.
    static bool CheckEquipCanMerge(const std::vector<const EquipDynamicData*>& equips,
                                   const std::vector<const MergeMaterialInfo*>& mergeMaterialInfos);
    // Whether this owned piece can be merged now with what the player owns.
    static bool CheckEquipCanMerge(const EquipDynamicData& piece);
    static bool CheckCanMergeAnyEquip();
    static bool CheckCanMergeAllLowEquips();
    using MergedReply = std::function<void(std::vector<EquipDynamicData>& merged)>;
    // The one-tap merge of every piece of Blue or lower: at most depth + 1 requests, one at a time,
    // ending at the first failed reply.
    static void MergeAllLowEquips(int depth, std::vector<EquipDynamicData> equipsResult, MergedReply onMerged);
    // The "MergeAllLowEquips" payload: equipment id -> quality -> pieces of Blue or lower.
    static std::string MergeAllLowEquipsPayload();
    static void OnEquipMerged();
    static bool CheckEquipCanLevelUp(int id);
    static std::vector<RewardInfo> GetLevelDownEquipShowRewards(const EquipDynamicData& piece);
    static void LevelDownEquip(const EquipDynamicData& piece);
    static bool CheckEquipCanQualityDown(const EquipDynamicData& piece, EquipQuality& downQuality);
    static std::vector<RewardInfo> GetQualityDownEquipShowRewards(const EquipDynamicData& piece);
    // Uniform draws from the seeded source; none or 0 from an empty list.
    static std::shared_ptr<EquipStaticData> GetRandomEquipStaticDataWithoutS();
    static std::shared_ptr<EquipLevelUpItem> GetRandomEquipLevelUpMaterial();
    static int GetRandomMergeMaterialId(int quality);
    // An equipment kind and a quality drawn by one weight per quality; none when the walk runs out.
    struct DropEquip {
        int Quality = 0;
        std::shared_ptr<EquipStaticData> Info;
    };
    static std::optional<DropEquip> GetDropEquip(const std::vector<float>& qualityInfos);
    static std::shared_ptr<EquipLevelUpItem> GetDropItem();

    // ---- Weapon skins and auras (EquipSystem.Skins.cpp) ----
    static std::vector<Row<WeaponSkinInfo>> WeaponSkinInfos;
    static std::unordered_map<int, Row<WeaponSkinInfo>> WeaponSkinInfoDic;
    static std::map<int, std::vector<Row<WeaponSkinInfo>>> WeaponSkinInfosDicByEquipId;
    static std::unordered_map<std::string, Row<WeaponSkinInfo>> WeaponSkinInfoDicByPid;
    static std::vector<Row<BlessingBuffData>> AuraInfos;
    static std::unordered_map<int, Row<BlessingBuffData>> AuraInfoDic;
    // The pose of a main weapon without a skin pose, by battle weapon id.
    static const std::map<int, int> DefaultPoseIdDic;
    // How many owned auras the player has seen.
    static int OwnedHaloCount;
    static const std::vector<int>* OwnedWeaponSkinIds();
    static const std::map<int, int>* WeaponUsingSkinDic();
    static const std::map<int, AuraData>* ActorOwnedAuraDataDic();
    static const std::map<int, int>* ActorUsingAuraDic();
    static bool CheckWeaponSkinOwned(int skinId);
    static std::vector<Row<WeaponSkinInfo>> GetSkinInfosByWeaponId(int weaponId);
    // The skin in use on that weapon equipment; -1 for none.
    static int GetWeaponSkinId(int mainEquipId);
    // The model and pose of the hero's main weapon (or its evolved form) dressed by its skin; the pose
    // falls back to the battle weapon's default, -1 when it has none.
    struct WeaponLook {
        int BulletAgentId = -1;
        int PoseId = -1;
    };
    static WeaponLook GetMainWeaponLook(int mainEquipId, bool evolved);
    // {"weaponId","skinId","isEquip"}.
    static std::string SelectWeaponSkinPayload(int weaponId, int skinId, bool isEquip);
    static void UpdateSelectedWeaponSkin(int weaponId, int skinId, bool isEquip, std::function<void()> onFinished);
    static void UnlockWeaponSkin(int weaponSkinId);
    static void MoneyBuyWeaponSkin(const std::string& pid, std::vector<RewardInfo>& rewardInfos);
    static const BlessingBuffData* GetEquipAuraInfo(int actorId);
    static bool IsAuraExpired(const AuraData& aura, std::int64_t nowSeconds);
    static void AddActorUsingAura(int /*auraId*/) {}
    static void SyncHaloCount();

private:
    static void LoadSkinTables();
    static void RecomputeEquipInfluence();
    static void AfterSlotChange();
};
