#pragma once
// The equipment system's static tables. So far only what the reward formulas draw from; the loading
// of "Datas/Equips/" fills these containers.

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/data/EquipPartType.h"
#include "game/data/EquipQuality.h"
#include "game/meta/EquipBuffInfo.h"
#include "game/meta/EquipDynamicData.h"
#include "game/meta/EquipLevelUpItem.h"
#include "game/meta/EquipStaticData.h"
#include "game/meta/WeaponSkinInfo.h"

class EquipSystem {
public:
    // The equipment definitions in table order; the roll list holds those that are not S grade and
    // not excluded, the same record objects.
    static inline std::vector<std::shared_ptr<EquipStaticData>> EquipInfos;
    static inline std::vector<std::shared_ptr<EquipStaticData>> RollEquipInfosWighoutS;
    static inline std::unordered_map<EquipPartType, std::shared_ptr<EquipLevelUpItem>> EquipLevelUpItemDicByPartType;
    // The skill of the weapon-trial map being played; set when such a map is chosen.
    static int CurrentTrialSkillId;
    // The shared buff table by id (equipment, costumes, blessings, auras and in-battle rewards name
    // their buffs by these ids).
    static std::unordered_map<int, std::shared_ptr<const EquipBuffInfo>> EquipBuffDic;

    // Its own tables come with the equipment rules.
    static void LoadStaticDatas() {}
    // The equipment screens' sort order, the last item id handed out and the owned halo count, kept in
    // the local store.
    static int EquipSortType;
    static int currentItemUniqueId;
    static int OwnedHaloCount;
    static void LoadUserData();
    static void SaveUserData();
    // The hero's equipped pieces, kept by the equipment screens.
    static inline std::vector<EquipDynamicData> EquippedItems;
    static std::vector<EquipDynamicData> GetEquipDynamicDataList() { return EquippedItems; }
    // Equipment id -> the weapon skin it wears (below 1: none), kept by the skin screens.
    static inline std::map<int, int> WeaponSkinIds;
    static int GetWeaponSkinId(int equipId) {
        auto found = WeaponSkinIds.find(equipId);
        return found == WeaponSkinIds.end() ? 0 : found->second;
    }
    // ---- Display weapons (GameHelper.Avatar.cpp reads these) ----
    // The weapon skins by id, and the display pose of each battle weapon; filled by the skin tables.
    static inline std::map<int, WeaponSkinInfo> WeaponSkinInfoDic;
    static inline std::map<int, int> DefaultPoseIdDic;
    // The battle weapon of an equipment definition; the id itself when the definition is unknown or
    // names none.
    static int GetBattleWeaponIdByEquipId(int equipId) {
        for (const auto& equip : EquipInfos)
            if (equip && equip->Id == equipId) return equip->BattleWeaponId > 0 ? equip->BattleWeaponId : equipId;
        return equipId;
    }

    // White 0, Green 1, Blue 2, the purples 3, the oranges 4, the reds 5; any other value 0.
    static int ConvertEquipQualityToIndex(EquipQuality quality);

    // A uniformly random entry of the roll list without S grade; none when that list is empty.
    static std::shared_ptr<EquipStaticData> GetRandomEquipStaticDataWithoutS();
};
