#include "game/meta/FunctionOpenSystem.h"

#include "game/data/Condition.h"
#include "game/meta/ShopSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

bool FunctionOpenSystem::IsConditionSatisfied(const Condition& condition) {
    switch (condition.ConditionType) {
        case ConditionType::TalentUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Talent);
        case ConditionType::ShopUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Shop);
        case ConditionType::EquipmentUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Equipment);
        case ConditionType::SecretUnlocked: return GameHelper::CheckModuleOpen(ModuleType::BossParty);
        case ConditionType::ActorUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Actor);
        case ConditionType::ExpeditionUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Expedition);
        case ConditionType::BlessUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Bless);
        case ConditionType::OpenShopChestTimes: return condition.IsConditionSatisfied(ShopSystem::AllShopChestOpenTimes);
        case ConditionType::MapUnlocked:
        case ConditionType::PassMap: return condition.IsConditionSatisfied(UserData::PassedBigMapIndex);
        default: return false;
    }
}
