// The player's pieces: the two views over the equipment block, the local steps after a confirmed
// equip or unequip, and the all-slots level mission.
#include <algorithm>

#include "game/battle/actor/EquipInfluenceData.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/SurvivalQuestsManager.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/PlayerInfoSystem.h"
#include "game/meta/RankingSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserPrefsX.h"

SC_STATIC(EquipSystem, EquipedEquipDic);
SC_STATIC(EquipSystem, UnequipedEquipDic);
SC_STATIC(EquipSystem, EquipSortType, 0);
SC_STATIC(EquipSystem, currentItemUniqueId, 0);
SC_STATIC(EquipSystem, CurrentTrialWeaponId, 0);
SC_STATIC(EquipSystem, CurrentTrialQuality, 0);
SC_STATIC(EquipSystem, CurrentTrialSkillId, 0);

namespace {

// The last level that is tested, so ReportEquipLevelMissions tries 0 to 59.
constexpr int kMaxMissionLevel = 59;

// Null as long as the player has no equipment block. The pointer leads to the live block, so
// writes through it change the player's data.
UserEquipData* Block() { return UserData::userEquipData ? &*UserData::userEquipData : nullptr; }

// Turns a missing block and an unset field into the same null, so the accessors below have one
// empty case to handle. The result points into the block and must not be kept once the block is
// replaced.
template <class T>
const T* Field(const std::optional<T> UserEquipData::*field) {
    const UserEquipData* block = Block();
    return block && (block->*field) ? &*(block->*field) : nullptr;
}

bool IsWeapon(const EquipDynamicData& piece) {
    const EquipStaticData* equip = EquipSystem::GetEquipInfo(piece);
    return equip && equip->Type == EquipPartType::Weapon;
}

}  // namespace

const std::map<int, EquipDynamicData>* EquipSystem::AllEquipDic() { return Field(&UserEquipData::AllEquipDic); }
const std::map<int, int>* EquipSystem::OwnedEquipLevelUpItemDic() { return Field(&UserEquipData::LevelUpItemDic); }
const std::map<int, int>* EquipSystem::OwnedEquipMergeItemDic() { return Field(&UserEquipData::MergeItemDic); }
const std::map<int, int>* EquipSystem::OwnedEquipPieceDic() { return Field(&UserEquipData::EquipPieceDic); }
const std::vector<int>* EquipSystem::NewEquipIds() { return Field(&UserEquipData::NewEquipIds); }
bool EquipSystem::HasOwnedEquip() { return Block() && Block()->HasOwnedEquip; }

// Both views are emptied before the rebuild, so UpdateEquipedEquip reuses no held record and,
// finding no earlier view, leaves the selected weapon alone when it reads the server's slots.
void EquipSystem::LoadUserData() {
    EquipSortType = UserPrefsX::GetInt(Texts::PPKey_EquipSortType, 0);
    currentItemUniqueId = UserPrefsX::GetInt(Texts::PPKey_currentItemUniqueId, 0);
    OwnedHaloCount = UserPrefsX::GetInt(Texts::PPKey_OwnedHaloCount, 0);
    EquipedEquipDic.clear();
    UnequipedEquipDic.clear();
    UpdateEquipedEquip();
}

void EquipSystem::SaveUserData() {
    UserPrefsX::SetInt(Texts::PPKey_EquipSortType, EquipSortType);
    UserPrefsX::SetInt(Texts::PPKey_currentItemUniqueId, currentItemUniqueId);
    UserPrefsX::SetInt(Texts::PPKey_OwnedHaloCount, OwnedHaloCount);
}

// The views are rebuilt before the event goes out, so its listeners find them up to date. An empty
// or absent bag sends no event.
void EquipSystem::OnEquipDataChanged() {
    UpdateEquipedEquip();
    const auto* all = AllEquipDic();
    if (all && !all->empty()) EventDispatcher::TriggerEvent(Texts::EventUpdateMainModuleUnlocked);
}

// Rebuilds both views from the block. The equipped one follows the server's slots if they came
// along, or else keeps its earlier slots as far as their pieces still exist; the rest of the bag
// becomes the unequipped view.
void EquipSystem::UpdateEquipedEquip() {
    UserEquipData* block = Block();
    if (!block || !block->AllEquipDic || block->AllEquipDic->empty()) {
        EquipedEquipDic.clear();
        UnequipedEquipDic.clear();
        return;
    }
    auto& all = *block->AllEquipDic;
    // Must be read before the view is replaced. On a first build it is false, and the selected
    // weapon stays as it is.
    const bool refreshing = !EquipedEquipDic.empty();
    if (block->EquippedDic) {
        // The server's slots are the truth at every reply: a view kept from before would send stale
        // pieces with the next battle start. A piece that stays in its slot keeps its record.
        json_record::InsertionMap<int, EquipDynamicData> slots;
        for (const auto& [slot, id] : *block->EquippedDic) {
            auto fresh = all.find(id);
            if (fresh == all.end()) continue;
            fresh->second.IsEquiped = true;
            EquipDynamicData piece = fresh->second;
            // The held record is reused only if the same piece sits in the same slot. Level,
            // Quality and IsEquiped are then taken over anew, while its other fields, such as
            // EquipedSlot, stay as held.
            if (auto held = EquipedEquipDic.find(slot); held != EquipedEquipDic.end() && held->second.Id == id) {
                piece = held->second;
                piece.Level = fresh->second.Level;
                piece.Quality = fresh->second.Quality;
                piece.IsEquiped = true;
            }
            if (refreshing && IsWeapon(piece)) UserData::UpdateSelectedWeapon(GetBattleWeaponIdByEquipId(piece.EquipId));
            slots[slot] = piece;
        }
        // A weapon the server took out of its slot leaves the default weapon selected, as unequipping does.
        for (const auto& [slot, held] : EquipedEquipDic) {
            // Passes over slots that are filled again, whose weapon was selected above, and pieces
            // that have left the bag or are no weapons. It compares the old view with the new
            // slots, so it has to run before the move below.
            if (slots.contains(slot) || !all.contains(held.Id) || !IsWeapon(held)) continue;
            if (GetBattleWeaponIdByEquipId(held.EquipId) > 0) UserData::UpdateSelectedWeapon(StaticDatas::DefaultSoulId);
        }
        EquipedEquipDic = std::move(slots);
    } else {
        // Without slots from the server, no piece can enter the view here. Returning true drops an
        // entry whose piece has left the bag; the others take over the fresh level and quality.
        erase_if(EquipedEquipDic, [&](auto& entry) {
            auto fresh = all.find(entry.second.Id);
            if (fresh == all.end()) return true;
            fresh->second.IsEquiped = true;
            entry.second.IsEquiped = true;
            entry.second.Level = fresh->second.Level;
            entry.second.Quality = fresh->second.Quality;
            if (IsWeapon(fresh->second)) UserData::UpdateSelectedWeapon(GetBattleWeaponIdByEquipId(fresh->second.EquipId));
            return false;
        });
    }
    UnequipedEquipDic.clear();
    for (auto& [id, piece] : all) {
        // Whether a piece is worn is decided by its id in the equipped view, not by its stored
        // flag. The flag is then cleared in the block as well, which corrects pieces that were
        // worn before.
        const bool slotted = std::any_of(EquipedEquipDic.begin(), EquipedEquipDic.end(),
                                         [id = id](const auto& entry) { return entry.second.Id == id; });
        if (slotted) continue;
        piece.IsEquiped = false;
        UnequipedEquipDic[id] = piece;
    }
}

// Moves a piece from the unequipped view into a slot. Despite its name, oldEquipId is compared
// with the piece's own Id, not with its equipment kind. If id is not in the unequipped view the
// slots stay as they are, but the mission report and the follow-up steps still run.
void EquipSystem::EquipOneEquip(int id, int slotIndex, int oldEquipId) {
    auto held = EquipedEquipDic.find(slotIndex);
    std::optional<EquipDynamicData> displaced;
    if (held != EquipedEquipDic.end() && held->second.Id == oldEquipId) displaced = held->second;
    // Only a piece that moved in displaces the one before: otherwise the slot keeps it.
    if (auto fresh = UnequipedEquipDic.find(id); fresh != UnequipedEquipDic.end()) {
        // Copied before the erase, which invalidates the iterator. The piece before it was copied
        // for the same reason, as the slot is overwritten below.
        EquipDynamicData piece = fresh->second;
        UnequipedEquipDic.erase(fresh);
        piece.EquipedSlot = slotIndex;
        piece.IsEquiped = true;
        EquipedEquipDic[slotIndex] = piece;
        if (IsWeapon(piece)) {
            const EquipStaticData* equip = GetEquipInfo(piece);
            // The pointer needs no check, since IsWeapon is true only for a piece with a
            // definition.
            UserData::UpdateSelectedWeapon(equip->BattleWeaponId);
        }
        if (displaced) {
            displaced->IsEquiped = false;
            UnequipedEquipDic[displaced->Id] = *displaced;
        }
    }
    ReportEquipLevelMissions();
    AfterSlotChange();
}

// An empty slot moves nothing, but the follow-up steps still run. Taking off a weapon that has a
// battle weapon selects the default one. No level missions are reported, since an empty slot fails
// them anyway.
void EquipSystem::UnequipOneEquip(int slotIndex) {
    if (auto held = EquipedEquipDic.find(slotIndex); held != EquipedEquipDic.end()) {
        EquipDynamicData piece = held->second;
        EquipedEquipDic.erase(slotIndex);
        piece.IsEquiped = false;
        UnequipedEquipDic[piece.Id] = piece;
        if (IsWeapon(piece) && GetBattleWeaponIdByEquipId(piece.EquipId) > 0)
            UserData::UpdateSelectedWeapon(StaticDatas::DefaultSoulId);
    }
    AfterSlotChange();
}

// The common end of equipping and unequipping. The views must be final by now, and the stats are
// rebuilt before the score is read for the ranking.
void EquipSystem::AfterSlotChange() {
    UserData::SaveUserData();
    RecomputeEquipInfluence();
    UserData::UpdateRedDot();
    PlayerInfoSystem::SetPlayerMetadata(-1, -1);
    RankingSystem::SetPropertyScoreRanking(PlayerInfoSystem::PropertyScore());
}

// Does nothing without a game world, because the results are written into that world's own
// property and buff containers.
void EquipSystem::RecomputeEquipInfluence() {
    if (GameWorld* world = GameWorld::Instance())
        TroopSystem::InitPlayerEquipInfluenceData(world->EquipProperty, world->EquipBuffDic);
}

// More than a query: when every slot holds a piece of at least level num, it also reports that
// level to the quests. One empty slot fails it, even for num 0.
bool EquipSystem::CheckMissionEquipLevel(int num) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        auto held = EquipedEquipDic.find(slot);
        if (held == EquipedEquipDic.end() || held->second.Level < num) return false;
    }
    SurvivalQuestsManager::OnQuestEvent(SurvivalCompleteType::AllEquipLevel, -1, num, QuestsOperator::Replace);
    return true;
}

// Reports in rising order, so the highest level reached is the last one sent. If the weakest of
// the worn pieces has level 12, the levels 0 to 12 are reported and 12 is returned; with an empty
// slot the result is -1.
int EquipSystem::ReportEquipLevelMissions() {
    int last = -1;
    for (int num = 0; num <= kMaxMissionLevel; ++num)
        if (CheckMissionEquipLevel(num)) last = num;
    return last;
}

std::vector<EquipDynamicData> EquipSystem::GetEquipDynamicDataList() {
    std::vector<EquipDynamicData> list;
    list.reserve(EquipedEquipDic.size());
    for (const auto& [slot, piece] : EquipedEquipDic) list.push_back(piece);
    return list;
}

// Only a strictly higher quality replaces the best so far, so among equals the piece with the
// lowest id wins, as the map runs in id order. The result points into the bag and is null if none
// is owned.
const EquipDynamicData* EquipSystem::GetMaxQualityEquipData(int equipId) {
    const auto* all = AllEquipDic();
    if (!all) return nullptr;
    const EquipDynamicData* best = nullptr;
    for (const auto& [id, piece] : *all)
        if (piece.EquipId == equipId && (!best || piece.Quality > best->Quality)) best = &piece;
    return best;
}

// Creates the map on first use, and a new id starts from 0 before count is added. Without a block
// nothing is added, yet saving and the badge update still run.
void EquipSystem::AddEquipPiece(int id, int count) {
    if (UserEquipData* block = Block()) {
        if (!block->EquipPieceDic) block->EquipPieceDic.emplace();
        (*block->EquipPieceDic)[id] += count;
    }
    UserData::SaveUserData();
    UserData::UpdateRedDot();
}

// Clears the trial weapon, quality and skill together, so that none of them carries over into the
// next battle.
void EquipSystem::OnBattleEnd() {
    CurrentTrialWeaponId = 0;
    CurrentTrialQuality = 0;
    CurrentTrialSkillId = 0;
}
