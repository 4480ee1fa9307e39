#pragma once
// The equipment system's static tables. So far only what the reward formulas draw from; the loading
// of "Datas/Equips/" fills these containers.

#include <memory>
#include <unordered_map>
#include <vector>

#include "game/data/EquipPartType.h"
#include "game/meta/EquipLevelUpItem.h"
#include "game/meta/EquipStaticData.h"

class EquipSystem {
public:
    // The equipment definitions in table order; the roll list holds those that are not S grade and
    // not excluded, the same record objects.
    static inline std::vector<std::shared_ptr<EquipStaticData>> EquipInfos;
    static inline std::vector<std::shared_ptr<EquipStaticData>> RollEquipInfosWighoutS;
    static inline std::unordered_map<EquipPartType, std::shared_ptr<EquipLevelUpItem>> EquipLevelUpItemDicByPartType;

    // A uniformly random entry of the roll list without S grade; none when that list is empty.
    static std::shared_ptr<EquipStaticData> GetRandomEquipStaticDataWithoutS();
};
