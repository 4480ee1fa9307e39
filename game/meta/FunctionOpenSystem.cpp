/*
 * Decides which features are open by testing table rows against the player's current progress. The
 * table is read once and spread over lists and maps that share the same row objects. An openness
 * check walks a row's conditions, and a condition may itself ask about another module, so the rows
 * under test are kept on a stack that cuts loops. The animation methods compare the rows open now
 * with the ids already shown: LoadConditionCompletedIds sets that baseline after the table is
 * loaded, GetNewFunctionUnlockedIds reports the difference, and AddHasShownFunctionOpenIds closes
 * it.
 */
#include "game/meta/FunctionOpenSystem.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Condition.h"
#include "game/data/DataFiles.h"
#include "game/data/Localisation.h"
#include "game/meta/shop/ShopSystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"
#include "game/server/GameHelper.h"

SC_STATIC(FunctionOpenSystem, FunctionOpenInfos);
SC_STATIC(FunctionOpenSystem, FunctionOpenInfoDic);
SC_STATIC(FunctionOpenSystem, FunctionOpenInfoDicById);
SC_STATIC(FunctionOpenSystem, FunctionOpenPreviewInfos);
SC_STATIC(FunctionOpenSystem, FunctionOpenAnimInfos);
SC_STATIC(FunctionOpenSystem, HasOpenedAnimModuleIds);
SC_STATIC(FunctionOpenSystem, newUnlockedFunctionToAnim);
SC_STATIC(FunctionOpenSystem, evaluating);
SC_STATIC(FunctionOpenSystem, reportedLoops);
SC_STATIC(FunctionOpenSystem, noRewardIds);
SC_STATIC(FunctionOpenSystem, isLoaded, false);

namespace {

constexpr const char* kTable = "Datas/FunctionOpenInfo";

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Counts as 0 when either the equipment block or its list of owned heroes is absent.
int OwnedHeroCount() {
    const auto& equips = UserData::userEquipData;
    return equips && equips->OwnedTroopIds ? static_cast<int>(equips->OwnedTroopIds->size()) : 0;
}

}  // namespace

std::string FunctionOpenInfo::RealName() const { return Localisation::GetText(Name); }
std::string FunctionOpenInfo::RealDesc() const { return Localisation::GetText(Desc); }
std::string FunctionOpenInfo::RealUnlockDesc() const { return Localisation::GetText(UnlockDesc); }

void FunctionOpenSystem::LoadStaticDatas() {
    if (isLoaded) return;
    // Set before the read, so a failed read is not tried again; the system then runs with an empty
    // table and every module counts as closed.
    isLoaded = true;
    try {
        std::optional<std::vector<FunctionOpenInfo>> rows = DataFiles::ReadDataServiceRequest<std::vector<FunctionOpenInfo>>(kTable);
        Load(rows ? std::move(*rows) : std::vector<FunctionOpenInfo>{});
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("FunctionOpenSystem: ") + kTable + " unreadable: " + error.what());
        Load({});
    }
}

// Clears all five containers first, so a second call replaces the table instead of adding to it.
// The ids already shown are left alone.
void FunctionOpenSystem::Load(std::vector<FunctionOpenInfo> rows) {
    FunctionOpenInfos.clear();
    FunctionOpenInfoDic.clear();
    FunctionOpenInfoDicById.clear();
    FunctionOpenPreviewInfos.clear();
    FunctionOpenAnimInfos.clear();
    for (FunctionOpenInfo& info : rows) {
        // The record is moved into the shared row, so from here on read `row`; `info` has been
        // emptied.
        Row row = std::make_shared<const FunctionOpenInfo>(std::move(info));
        FunctionOpenInfos.push_back(row);
        if (row->OpenModule != ModuleType::None) FunctionOpenInfoDic[row->OpenModule] = row;
        // With a repeated id the map keeps the later row, while the lists hold both.
        FunctionOpenInfoDicById[row->Id] = row;
        if (!row->DontShowPreview) FunctionOpenPreviewInfos.push_back(row);
        if (!row->DontShowOpenAnim) FunctionOpenAnimInfos.push_back(row);
    }
}

bool FunctionOpenSystem::CheckModuleOpen(const FunctionOpenInfo& info) {
    // Rows are recognised by address, not by id, so pass the table's own row rather than a copy.
    // If row A needs module B and row B needs module A, the second visit to A ends here with
    // false.
    if (std::find(evaluating.begin(), evaluating.end(), &info) != evaluating.end()) {
        if (!Contains(reportedLoops, info.Id)) {
            reportedLoops.push_back(info.Id);
            engine::Debug::LogError("FunctionOpenSystem: the conditions of row " + std::to_string(info.Id) +
                                    " depend on its own module; it counts as closed there");
        }
        return false;
    }
    // Push and pop must stay paired around the loop. A row left on the stack would count as closed
    // in all later checks, which is why the loop breaks on success instead of returning.
    evaluating.push_back(&info);
    bool open = false;
    for (const Condition& condition : info.Conditions) {
        if (IsConditionSatisfied(condition)) {
            open = true;
            break;
        }
    }
    evaluating.pop_back();
    return open;
}

bool FunctionOpenSystem::CheckModuleOpen(ModuleType module) {
    const auto found = FunctionOpenInfoDic.find(module);
    return found != FunctionOpenInfoDic.end() && CheckModuleOpen(*found->second);
}

// Three kinds of answer: the "Unlocked" types ask for a module's openness and can lead back into
// CheckModuleOpen, the counted types hand a player value to the condition to compare, and the last
// few are plain yes or no and ignore the condition's own numbers.
bool FunctionOpenSystem::IsConditionSatisfied(const Condition& condition) {
    switch (condition.ConditionType) {
        case ConditionType::TalentUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Talent);
        case ConditionType::ShopUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Shop);
        case ConditionType::EquipmentUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Equipment);
        case ConditionType::SecretUnlocked: return GameHelper::CheckModuleOpen(ModuleType::BossParty);
        case ConditionType::ActorUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Actor);
        case ConditionType::ExpeditionUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Expedition);
        case ConditionType::BlessUnlocked: return GameHelper::CheckModuleOpen(ModuleType::Bless);
        case ConditionType::OpenShopChestTimes: return condition.IsConditionSatisfied(ShopSystem::AllShopChestOpenTimes());
        // Both map types compare with the same value, the index of the last passed map.
        case ConditionType::MapUnlocked:
        case ConditionType::PassMap: return condition.IsConditionSatisfied(UserData::PassedBigMapIndex);
        case ConditionType::UserLevel: return condition.IsConditionSatisfied(UserLevelSystem::UserLevel());
        case ConditionType::MaxLevelAliveTime: return condition.IsConditionSatisfied(UserData::MaxLevelAliveTime());
        case ConditionType::EnterMapTimes: return condition.IsConditionSatisfied(UserData::EnterMapTimes());
        case ConditionType::HasOwnedEquipEnterMapTimes:
            return condition.IsConditionSatisfied(UserData::HasOwnedEquipEnterMapTimes());
        case ConditionType::HasOwnedActorCount: return condition.IsConditionSatisfied(OwnedHeroCount());
        case ConditionType::HasOwnedEquip: return EquipSystem::HasOwnedEquip();
        case ConditionType::OldUserOpen: return !UserData::IsNewOpenModuleType;
        case ConditionType::HasPieceCanMergeActor: return TroopSystem::HasActorCanUnlock();
        // An unlisted type never holds, so a row with no other condition stays closed.
        default: return false;
    }
}

void FunctionOpenSystem::LoadConditionCompletedIds() {
    HasOpenedAnimModuleIds.clear();
    for (const Row& row : FunctionOpenInfos)
        if (CheckModuleOpen(*row)) HasOpenedAnimModuleIds.push_back(row->Id);
}

// With animated rows 1, 2 and 3, of which 1 and 3 are open and 1 was shown, the answer is 3 alone.
// It is repeated on later calls until it is marked as shown. The next call overwrites the list, so
// copy it to keep it.
const std::vector<int>& FunctionOpenSystem::GetNewFunctionUnlockedIds() {
    newUnlockedFunctionToAnim.clear();
    for (const Row& row : FunctionOpenAnimInfos)
        if (!Contains(HasOpenedAnimModuleIds, row->Id) && CheckModuleOpen(*row)) newUnlockedFunctionToAnim.push_back(row->Id);
    return newUnlockedFunctionToAnim;
}

void FunctionOpenSystem::AddHasShownFunctionOpenIds(const std::vector<int>& ids) {
    for (int id : ids)
        if (!Contains(HasOpenedAnimModuleIds, id)) HasOpenedAnimModuleIds.push_back(id);
}

std::vector<int>& FunctionOpenSystem::GotFunctionOpenRewardIds() {
    auto& activity = UserData::userActivityData;
    if (activity && activity->GotFunctionOpenRewardIds) return *activity->GotFunctionOpenRewardIds;
    noRewardIds.clear();
    return noRewardIds;
}

// Adding an id twice leaves one entry.
void FunctionOpenSystem::AddGotFunctionOpenRewardId(int id) {
    std::vector<int>& ids = GotFunctionOpenRewardIds();
    if (!Contains(ids, id)) ids.push_back(id);
}
