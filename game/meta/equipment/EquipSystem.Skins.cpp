// Weapon skins and auras: their tables, which skin a weapon wears and which aura a hero, the skin
// request and the seen-aura count of the halo badge.
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.LoadTables.h"
#include "game/data/Texts.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/AuraData.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"
#include "game/server/GameHelper.h"

SC_STATIC(EquipSystem, WeaponSkinInfos);
SC_STATIC(EquipSystem, WeaponSkinInfoDic);
SC_STATIC(EquipSystem, WeaponSkinInfosDicByEquipId);
SC_STATIC(EquipSystem, WeaponSkinInfoDicByPid);
SC_STATIC(EquipSystem, AuraInfos);
SC_STATIC(EquipSystem, AuraInfoDic);
SC_STATIC(EquipSystem, OwnedHaloCount, 0);

const std::map<int, int> EquipSystem::DefaultPoseIdDic = {
    {900, 1000100}, {901, 1000200}, {902, 1000300}, {903, 1000400},
    {904, 1000500}, {905, 1000600}, {906, 1000700}, {907, 1000800},
};

namespace {

// Both flags go back to false in the callback registered below. LoadSkinTables appends to its
// lists, so the flags must be cleared together with the tables: clearing the flags alone would
// list every skin and aura twice after the next load.
bool skinsLoaded = false;
bool aurasLoaded = false;
[[maybe_unused]] const bool skinsRegistered =
    StaticsRegistry::Register("EquipSystem", [] { skinsLoaded = aurasLoaded = false; });

// A missing table comes back as none and an exception from the read ends at the same result; each
// case is logged here. Callers therefore only supply an empty default and never see the exception.
template <class T>
std::optional<T> Read(const char* table) {
    try {
        auto rows = DataFiles::ReadDataServiceRequest<T>(table);
        if (!rows) engine::Debug::LogWarning(std::string("EquipSystem: ") + table + " is missing");
        return rows;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("EquipSystem: ") + table + " unreadable: " + error.what());
    }
    return std::nullopt;
}

// Points into the live player record, null while the record has no equipment block. The four
// accessors below return addresses inside that block, so fetch them again after the block may have
// been replaced instead of keeping them.
const UserEquipData* Block() { return UserData::userEquipData ? &*UserData::userEquipData : nullptr; }

}  // namespace

void EquipSystem::LoadSkinTables() {
    // The flag is set before the read, so a table that failed is not tried again until the flags
    // are cleared.
    if (!std::exchange(skinsLoaded, true)) {
        // value_or returns its list by value, which keeps the rows alive for the whole loop
        // although the optional from Read is already gone.
        for (const auto& row : Read<GameDataManager::List<WeaponSkinInfo>>("Datas/SkinNew/WeaponSkinInfo").value_or(
                 GameDataManager::List<WeaponSkinInfo>{})) {
            if (!row) continue;
            WeaponSkinInfos.push_back(row);
            WeaponSkinInfoDic[row->Id] = row;
            WeaponSkinInfosDicByEquipId[row->EquipId].push_back(row);
            // Skins without a purchase id stay out of this index; otherwise they would all share
            // the empty key.
            if (!row->UnlockPurchasePId.empty()) WeaponSkinInfoDicByPid[row->UnlockPurchasePId] = row;
        }
    }
    if (!std::exchange(aurasLoaded, true)) {
        for (auto& aura : Read<std::vector<BlessingBuffData>>("Datas/Actors/AuraDatas").value_or(std::vector<BlessingBuffData>{})) {
            // The row is moved into one shared const object, so the list and the index hold the
            // same aura.
            auto row = std::make_shared<const BlessingBuffData>(std::move(aura));
            AuraInfos.push_back(row);
            AuraInfoDic[row->Id] = row;
        }
    }
}

const std::vector<int>* EquipSystem::OwnedWeaponSkinIds() {
    const UserEquipData* block = Block();
    return block && block->OwnedWeaponSkinIds ? &*block->OwnedWeaponSkinIds : nullptr;
}

const std::map<int, int>* EquipSystem::WeaponUsingSkinDic() {
    const UserEquipData* block = Block();
    return block && block->WeaponUsingSkinDic ? &*block->WeaponUsingSkinDic : nullptr;
}

const std::map<int, AuraData>* EquipSystem::ActorOwnedAuraDataDic() {
    const UserEquipData* block = Block();
    return block && block->ActorOwnedAuraDataDic ? &*block->ActorOwnedAuraDataDic : nullptr;
}

const std::map<int, int>* EquipSystem::ActorUsingAuraDic() {
    const UserEquipData* block = Block();
    return block && block->ActorUsingAuraDic ? &*block->ActorUsingAuraDic : nullptr;
}

// Without an equipment block or an owned list no skin counts as owned.
bool EquipSystem::CheckWeaponSkinOwned(int skinId) {
    const auto* owned = OwnedWeaponSkinIds();
    return owned && std::find(owned->begin(), owned->end(), skinId) != owned->end();
}

std::vector<EquipSystem::Row<WeaponSkinInfo>> EquipSystem::GetSkinInfosByWeaponId(int weaponId) {
    auto found = WeaponSkinInfosDicByEquipId.find(weaponId);
    return found == WeaponSkinInfosDicByEquipId.end() ? std::vector<Row<WeaponSkinInfo>>{} : found->second;
}

// A missing block, a missing dictionary and a weapon without an entry all give -1.
// GetMainWeaponLook passes that straight to the skin index, so no skin row may use -1 as its id.
int EquipSystem::GetWeaponSkinId(int mainEquipId) {
    const auto* using_ = WeaponUsingSkinDic();
    if (!using_) return -1;
    auto found = using_->find(mainEquipId);
    return found == using_->end() ? -1 : found->second;
}

EquipSystem::WeaponLook EquipSystem::GetMainWeaponLook(int mainEquipId, bool evolved) {
    WeaponLook look;
    if (auto skin = WeaponSkinInfoDic.find(GetWeaponSkinId(mainEquipId)); skin != WeaponSkinInfoDic.end() && skin->second) {
        const WeaponSkinInfo& info = *skin->second;
        // The evolved look applies only when the skin has an evolved model. With EvoBulletAgentId
        // 0 an evolved weapon keeps the base model and pose; with a model but EvoPoseId 0 it takes
        // the evolved model and the base PoseId.
        if (evolved && info.EvoBulletAgentId > 0) {
            look.BulletAgentId = info.EvoBulletAgentId;
            look.PoseId = info.EvoPoseId >= 1 ? info.EvoPoseId : info.PoseId;
        } else {
            look.BulletAgentId = info.BulletAgentId;
            look.PoseId = info.PoseId;
        }
    }
    // Reached without a skin or with a skin that names no pose; a model already taken from the
    // skin is kept. An equipment whose battle weapon is 902 gets pose 1000300, and one outside the
    // default table ends with -1.
    if (look.PoseId <= 0) {
        look.PoseId = -1;
        if (auto pose = DefaultPoseIdDic.find(GetBattleWeaponIdByEquipId(mainEquipId)); pose != DefaultPoseIdDic.end())
            look.PoseId = pose->second;
    }
    return look;
}

std::string EquipSystem::SelectWeaponSkinPayload(int weaponId, int skinId, bool isEquip) {
    // The ordered variant writes keys in insertion order, such as
    // {"weaponId":3,"skinId":12,"isEquip":true}; the plain json type would sort them and put
    // isEquip first.
    nlohmann::ordered_json payload;
    payload["weaponId"] = weaponId;
    payload["skinId"] = skinId;
    payload["isEquip"] = isEquip;
    return payload.dump();
}

void EquipSystem::UpdateSelectedWeaponSkin(int weaponId, int skinId, bool isEquip, std::function<void()> onFinished) {
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    UserData::DoEquipHandler("SelectWeaponSkin", SelectWeaponSkinPayload(weaponId, skinId, isEquip), "更新选择武器外观",
                             [onFinished = std::move(onFinished)](bool, const std::optional<std::string>&) {
                                 EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
                                 if (GameWorld* world = GameWorld::Instance())
                                     TroopSystem::InitPlayerActorInfluenceData(world->ActorInfoProperty,
                                                                               TroopSystem::UsingSelectedTroopId(),
                                                                               world->ActorEquipBuffDic);
                                 if (onFinished) onFinished();
                             });
}

void EquipSystem::UnlockWeaponSkin(int /*weaponSkinId*/) { UserData::UpdateRedDot(); }

void EquipSystem::MoneyBuyWeaponSkin(const std::string& pid, std::vector<RewardInfo>& rewardInfos) {
    // A purchase id that belongs to no skin pays nothing and raises no event. For a known one
    // PayReward is called before the events go out.
    if (!WeaponSkinInfoDicByPid.contains(pid)) return;
    GameHelper::PayReward(rewardInfos, "解锁武器外观", true);
    EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewardInfos);
    EventDispatcher::TriggerEvent(Texts::EventOnPurchaseBuyWeaponSkin);
}

const BlessingBuffData* EquipSystem::GetEquipAuraInfo(int actorId) {
    const auto* worn = ActorUsingAuraDic();
    if (!worn) return nullptr;
    auto aura = worn->find(actorId);
    if (aura == worn->end()) return nullptr;
    // The worn id must also exist in the aura table, or the hero counts as wearing none. The
    // returned pointer is owned by AuraInfoDic and lasts only as long as its row.
    auto info = AuraInfoDic.find(aura->second);
    return info == AuraInfoDic.end() ? nullptr : info->second.get();
}

bool EquipSystem::IsAuraExpired(const AuraData& aura, std::int64_t nowSeconds) {
    auto info = AuraInfoDic.find(aura.Id);
    // The lifetime comes from the table row, not from the owned aura, so an aura whose id has no
    // row is reported as not expired.
    return info != AuraInfoDic.end() && info->second && aura.IsExpired(info->second->ExpireMinutes, nowSeconds);
}

void EquipSystem::SyncHaloCount() {
    const auto* owned = ActorOwnedAuraDataDic();
    // Takes the full number of owned auras as seen, 0 without a block. It is set before the red
    // dot event, so a listener reading it gets the new value, and before the save.
    OwnedHaloCount = owned ? static_cast<int>(owned->size()) : 0;
    EventDispatcher::TriggerEvent(Texts::EventUpdateRedDot);
    SaveUserData();
    UserPrefsX::Save();
}
