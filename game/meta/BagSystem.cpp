/*
 * Loads the prop and chest tables, keeps the marks for new items and reports what the player owns.
 * Each table is kept twice, as rows in order and as a map of copies for lookup, and the two are
 * rebuilt together. Changes to the marks update the static state first, then save where needed,
 * and refresh the badges last. Owned counts are read from UserData and not stored here.
 */
#include "game/meta/BagSystem.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

#include "engine/base/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/DataFiles.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsXObject.h"
#include "game/server/GameHelper.h"

SC_STATIC(BagSystem, PropInfos);
SC_STATIC(BagSystem, PropInfoDic);
SC_STATIC(BagSystem, ChoiceAndRandomChestDatas);
SC_STATIC(BagSystem, ChoiceAndRandomChestDataDic);
SC_STATIC(BagSystem, NewChoiceChests);
SC_STATIC(BagSystem, HasNewResetRole, false);

namespace {

// Gives an empty table when the read yields nothing or throws a standard exception. Only the
// exception is logged, so one bad table does not stop the others from loading.
template <class Row>
std::vector<Row> ReadTable(const char* table) {
    try {
        if (std::optional<std::vector<Row>> rows = DataFiles::ReadDataServiceRequest<std::vector<Row>>(table)) return std::move(*rows);
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("BagSystem: ") + table + " unreadable: " + error.what());
    }
    return {};
}

}  // namespace

void BagSystem::LoadStaticDatas() {
    PropInfos = ReadTable<PropItemInfo>("Datas/Rewards/PropItemInfos");
    // Without the clear, types missing from the newly read table would keep their old rows. After
    // a failed read, both the list and the map end up empty.
    PropInfoDic.clear();
    for (const PropItemInfo& row : PropInfos) PropInfoDic[row.Type] = row;
    ChoiceAndRandomChestDatas = ReadTable<RewardInfo>("Datas/Rewards/ChoiceAndRandomChestDatas");
    ChoiceAndRandomChestDataDic.clear();
    for (const RewardInfo& row : ChoiceAndRandomChestDatas) ChoiceAndRandomChestDataDic[row.Id] = row;
}

void BagSystem::LoadUserData() {
    // Replaces the marks in memory, so changes not yet saved are lost.
    NewChoiceChests = UserPrefsX::GetObject<std::vector<int>>(Texts::PPKey_NewChoiceChests);
    HasNewResetRole = UserPrefsX::GetInt(Texts::PPKey_HasNewResetRole, 0) != 0;
}

// Writes both marks together, so saving a chest change also stores the current HasNewResetRole.
void BagSystem::SaveUserData() {
    UserPrefsX::SetObject(Texts::PPKey_NewChoiceChests, NewChoiceChests);
    UserPrefsX::SetInt(Texts::PPKey_HasNewResetRole, HasNewResetRole ? 1 : 0);
}

void BagSystem::AddChoiceChest(int chestId, int /*count*/) {
    // Granting chest 7 twice leaves a single 7 in the list, so one RemoveNewChoiceChest is enough
    // to unmark it. The save and the badge refresh run either way.
    if (std::find(NewChoiceChests.begin(), NewChoiceChests.end(), chestId) == NewChoiceChests.end())
        NewChoiceChests.push_back(chestId);
    SaveUserData();
    GameHelper::UpdateRedDot();
}

void BagSystem::RemoveNewChoiceChest(int chestId) {
    // An id that is not in the list is simply ignored.
    std::erase(NewChoiceChests, chestId);
    SaveUserData();
    GameHelper::UpdateRedDot();
}

void BagSystem::ClearNewChoiceChests() {
    NewChoiceChests.clear();
    SaveUserData();
    GameHelper::UpdateRedDot();
}

void BagSystem::RemoveChoiceChest(int chestId, int /*count*/) {
    // Listeners get the chest id alone. Nothing here lowers the owned count, which belongs to the
    // equipment block.
    EventDispatcher::TriggerEvent(Texts::EventOnUseConsumableItem, chestId);
    GameHelper::UpdateRedDot();
}

void BagSystem::AddResetRole() {
    HasNewResetRole = true;
    GameHelper::UpdateRedDot();
}

void BagSystem::ClearNewResetRole() {
    HasNewResetRole = false;
    GameHelper::UpdateRedDot();
}

void BagSystem::RemoveResetRole(int rewardId) {
    EventDispatcher::TriggerEvent(Texts::EventOnUseResetRole, rewardId);
    GameHelper::UpdateRedDot();
}

const std::map<int, int>* BagSystem::OwnedChoiceChests() {
    const auto& equips = UserData::userEquipData;
    // Null when either the equipment block or its chest map is missing, so callers must check.
    // Otherwise the pointer leads into UserData's own map, so do not keep it across a change of
    // that block.
    return equips && equips->OwnedChoiceChests ? &*equips->OwnedChoiceChests : nullptr;
}

int BagSystem::OwnedResetRole() { return UserData::userEquipData ? UserData::userEquipData->OwnedResetRole : 0; }
