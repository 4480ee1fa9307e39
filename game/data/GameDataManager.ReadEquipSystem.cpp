// The readers of the equipment system's tables, which EquipSystem loads: apart from the equipment
// table's own, whose reader alone is as heavy as all of these.

#include "game/data/GameDataManager.LoadTables.h"
#include "game/meta/equipment/EquipBuffInfo.h"
#include "game/meta/equipment/EquipGrowFactor.h"
#include "game/meta/equipment/EquipLevelUpCostInfo.h"
#include "game/meta/equipment/EquipLevelUpItem.h"
#include "game/meta/equipment/EquipQualityMergeInfo.h"
#include "game/meta/equipment/EquipStaticData.h"
#include "game/meta/equipment/EquipTemplate.h"
#include "game/meta/equipment/MergeMaterialInfo.h"
#include "game/meta/equipment/WeaponSkinInfo.h"
#include "game/meta/equipment/WeaponTemplate.h"

SC_TABLE_READER(GameDataManager::List<EquipStaticData>);
SC_TABLE_READER(GameDataManager::List<EquipLevelUpItem>);
SC_TABLE_READER(GameDataManager::List<MergeMaterialInfo>);
SC_TABLE_READER(std::vector<EquipLevelUpCostInfo>);
SC_TABLE_READER(GameDataManager::List<EquipGrowFactor>);
SC_TABLE_READER(GameDataManager::List<EquipBuffInfo>);
SC_TABLE_READER(std::map<EquipQuality, EquipQualityMergeInfo>);
SC_TABLE_READER(std::map<EquipQuality, EquipQuality>);
SC_TABLE_READER(GameDataManager::List<WeaponSkinInfo>);
SC_TABLE_READER(GameDataManager::List<EquipTemplate>);
SC_TABLE_READER(WeaponTemplate);
