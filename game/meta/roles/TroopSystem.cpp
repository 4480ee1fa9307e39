/*
 * Loads the role, skin and level tables into class statics and answers questions about the
 * player's roles by joining those tables with the server's equipment block. Private helpers carry
 * the shared rules: Entry turns a missing stored value into 0, LevelRow clamps a level into the
 * table, and Shown adds up buffs for the display figures. The queries change nothing. The actions
 * adjust currency, red dots and derived records but do not write the block themselves. The tables
 * must be loaded first, since until then no role is known.
 */
#include "game/meta/roles/TroopSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Debug.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.LoadTables.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/TroopInfo.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/progress/PlayerInfoSystem.h"
#include "game/meta/progress/RankingSystem.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"
#include "game/server/GameHelper.h"

SC_STATIC(TroopSystem, TroopLevelInfos);
SC_STATIC(TroopSystem, ActorInfos);
SC_STATIC(TroopSystem, ActorInfoDic);
SC_STATIC(TroopSystem, ActorInfoDicByPid);
SC_STATIC(TroopSystem, ActorSkinInfos);
SC_STATIC(TroopSystem, ActorSkinInfoDic);
SC_STATIC(TroopSystem, ActorSkinInfoDicByActorId);
SC_STATIC(TroopSystem, ActorSkinInfoDicByPid);
SC_STATIC(TroopSystem, CurrentTrialRoleId, 0);
SC_STATIC(TroopSystem, IsSkinGiftPid);

namespace {

// An exception from the reader ends here as a logged error, so the caller gets an empty optional,
// as for a missing table, and loading goes on with the next one.
template <class T>
std::optional<T> ReadTable(const char* table) {
    try {
        auto rows = DataFiles::ReadDataServiceRequest<T>(table);
        if (!rows) engine::Debug::LogWarning(std::string("TroopSystem: ") + table + " is missing");
        return rows;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("TroopSystem: ") + table + " unreadable: " + error.what());
    }
    return std::nullopt;
}

const UserEquipData* Block() { return UserData::userEquipData ? &*UserData::userEquipData : nullptr; }

// The pointer to member lets one lookup serve the level, star, piece and worn-skin maps. No block,
// no map and no key all give 0, so telling a stored 0 from a missing entry takes a look at the map
// itself, as in GetTroopCoreHp.
int Entry(const std::optional<std::map<int, int>> UserEquipData::*field, int id) {
    const UserEquipData* block = Block();
    if (!block || !(block->*field)) return 0;
    auto it = (block->*field)->find(id);
    return it == (block->*field)->end() ? 0 : it->second;
}

int LevelRows() { return TroopSystem::TroopLevelInfos ? static_cast<int>(TroopSystem::TroopLevelInfos->size()) : 0; }

// Null only for a missing or empty table. Otherwise any level finds a row: with 30 rows, level -1
// reads row 0 and level 35 reads row 29, so a caller that must not pass the end compares with
// LevelRows first.
const TroopLevelInfo* LevelRow(int level) {
    const int n = LevelRows();
    if (n == 0) return nullptr;
    return &(*TroopSystem::TroopLevelInfos)[static_cast<std::size_t>(std::clamp(level, 0, n - 1))];
}

// The S-grade factor, in single precision, halves to the even neighbour.
int Graded(int base, int troopId) {
    // A role without a table row keeps its base value. With a factor of 1.5, a base of 125 gives
    // 187.5 and becomes 188, while 123 gives 184.5 and becomes 184.
    const ActorInfo* actor = TroopSystem::GetActorInfo(troopId);
    if (!actor) return base;
    const float factor = actor->IsS ? StaticDatas::SActorBasePropertiesFactor : 1.0f;
    return static_cast<int>(std::nearbyint(static_cast<float>(base) * factor));
}

// After a change of the role's strength or looks: its battle record, then the profile others see.
void RebuildRole(int troopId) {
    // Without a battle world there is no record to rebuild, but the profile and ranking score are
    // still renewed.
    if (GameWorld* world = GameWorld::Instance())
        TroopSystem::InitPlayerActorInfluenceData(world->ActorInfoProperty, troopId, world->ActorEquipBuffDic);
    PlayerInfoSystem::SetPlayerMetadata(-1, -1);
    RankingSystem::SetPropertyScoreRanking(PlayerInfoSystem::PropertyScore());
}

// The shown-value sums of one role screen.
struct Shown {
    // The two kinds of flat bonus are kept apart because they enter the final formula at different
    // places: the percentages raise the baseAdd sums, while the additional sums are added
    // afterwards.
    int baseAddHp = 0, additionalHp = 0, baseAddAttack = 0, additionalAttack = 0;
    float baseAddHpPercent = 0, baseAddAttackPercent = 0;

    void Apply(int buffId) {
        auto it = EquipSystem::EquipBuffDic.find(buffId);
        if (it == EquipSystem::EquipBuffDic.end() || !it->second) {
            engine::Debug::LogError("装备buff不存在: " + std::to_string(buffId));
            return;
        }
        const EquipBuffInfo& buff = *it->second;
        switch (buff.BuffType) {
            case BuffType::Attack: baseAddAttack += buff.Count; baseAddAttackPercent += buff.GrowPercent; break;
            case BuffType::AdditionalAttack: additionalAttack += buff.Count; break;
            case BuffType::MaxHP: baseAddHp += buff.Count; baseAddHpPercent += buff.GrowPercent; break;
            case BuffType::AdditionalHp: additionalHp += buff.Count; break;
            default: break;
        }
    }
    void Apply(const std::optional<std::vector<int>>& ids) {
        if (ids)
            for (int id : *ids) Apply(id);
    }
    // Entries up to `reached` whose buff serves every role, or all of them for the shown role.
    void ApplyUpTo(const std::optional<std::map<int, RoleLevelBuff>>& dic, int reached, bool own) {
        if (!dic) return;
        for (const auto& [key, buff] : *dic) {
            // The map runs in ascending key order, so the first key past the limit ends the walk:
            // with keys 1, 3 and 5 and a limit of 4, keys 1 and 3 apply.
            if (key > reached) break;
            if (buff.IsGlobal || own) Apply(buff.BuffIds);
        }
    }
    void ApplyPart(int partId) {
        const SkinInfo* part = partId > 0 ? SkinSystem::GetSkinPartInfo(partId) : nullptr;
        if (!part) return;
        Apply(part->ShowBuffIds);
        Apply(part->BuffIds);
    }
};

}  // namespace

// ---- Tables ----

void TroopSystem::LoadStaticDatas() {
    // This table stays absent after a failed read, so the next call tries again. The two lists
    // below are set before their read and count as loaded even when it gave no rows.
    if (!TroopLevelInfos) TroopLevelInfos = ReadTable<std::vector<TroopLevelInfo>>("Datas/Actors/TroopLevelInfo");
    if (!ActorInfos) {
        ActorInfos.emplace();
        ActorInfoDic.clear();
        ActorInfoDicByPid.clear();
        auto rows = ReadTable<GameDataManager::List<ActorInfo>>("Datas/Actors/ActorInfo");
        for (auto& row : rows ? *rows : GameDataManager::List<ActorInfo>{}) {
            if (!row) continue;
            Row<ActorInfo> actor = std::move(row);
            ActorInfos->push_back(actor);
            // A repeated id replaces the row at its first position, which keeps the table order.
            // ActorInfos still holds both rows.
            auto same = std::find_if(ActorInfoDic.begin(), ActorInfoDic.end(),
                                     [&](const auto& entry) { return entry.first == actor->Id; });
            if (same != ActorInfoDic.end()) same->second = actor;
            else ActorInfoDic.emplace_back(actor->Id, actor);
            // Roles without a product id are left out, as they would all share the empty key.
            if (!actor->UnlockPurchasePId.empty()) ActorInfoDicByPid[actor->UnlockPurchasePId] = actor;
        }
    }
    if (!ActorSkinInfos) {
        ActorSkinInfos.emplace();
        ActorSkinInfoDic.clear();
        ActorSkinInfoDicByActorId.clear();
        ActorSkinInfoDicByPid.clear();
        auto rows = ReadTable<GameDataManager::List<ActorSkinInfo>>("Datas/Actors/ActorSkinInfo");
        for (auto& row : rows ? *rows : GameDataManager::List<ActorSkinInfo>{}) {
            if (!row) continue;
            Row<ActorSkinInfo> skin = std::move(row);
            ActorSkinInfos->push_back(skin);
            ActorSkinInfoDic[skin->Id] = skin;
            ActorSkinInfoDicByActorId[skin->ActorId].push_back(skin);
            if (!skin->UnlockPurchasePId.empty()) ActorSkinInfoDicByPid[skin->UnlockPurchasePId] = skin;
        }
    }
}

// ---- The player's roles ----

std::vector<int> TroopSystem::OwnedTroopIds() {
    const UserEquipData* block = Block();
    return block && block->OwnedTroopIds ? *block->OwnedTroopIds : std::vector<int>{};
}

int TroopSystem::SelectedTroopId() {
    const UserEquipData* block = Block();
    return block ? block->SelectedTroopId : StarterTroopId;
}

std::vector<int> TroopSystem::OwnedActorSkinIds() {
    const UserEquipData* block = Block();
    return block && block->OwnedActorSkinIds ? *block->OwnedActorSkinIds : std::vector<int>{};
}

int TroopSystem::GetActorUsingSkin(int actorId) { return Entry(&UserEquipData::ActorUsingSkinDic, actorId); }

int TroopSystem::UsingSelectedTroopId() {
    return CurrentTrialRoleId >= 1 ? CurrentTrialRoleId : SelectedTroopId();
}

// ---- Queries ----

const ActorInfo* TroopSystem::GetActorInfo(int actorId) {
    for (const auto& [id, actor] : ActorInfoDic)
        if (id == actorId) return actor.get();
    return nullptr;
}

// Follows the stored selection and ignores a trial role, as does GetSelectedTroopInfo.
const ActorInfo* TroopSystem::GetSelectedActorInfo() { return GetActorInfo(SelectedTroopId()); }

const TroopInfo* TroopSystem::GetSelectedTroopInfo() {
    if (!GameDataManager::TroopInfoDic) return nullptr;
    auto it = GameDataManager::TroopInfoDic->find(SelectedTroopId());
    return it == GameDataManager::TroopInfoDic->end() ? nullptr : it->second.get();
}

int TroopSystem::GetTroopLevel(int troopId) { return Entry(&UserEquipData::TroopLevelDic, troopId); }
int TroopSystem::GetTroopStar(int troopId) { return Entry(&UserEquipData::TroopStarDic, troopId); }
int TroopSystem::GetTroopPieceCount(int troopId) { return Entry(&UserEquipData::OwnedTroopPieceDic, troopId); }

bool TroopSystem::CheckTroopOwned(int troopId) {
    const UserEquipData* block = Block();
    return block && block->OwnedTroopIds &&
           std::find(block->OwnedTroopIds->begin(), block->OwnedTroopIds->end(), troopId) != block->OwnedTroopIds->end();
}

int TroopSystem::GetUnlockTroopPieceCost(int troopId) {
    const ActorInfo* actor = GetActorInfo(troopId);
    return actor ? actor->UnlockPieceCount : 0;
}

const TroopLevelInfo* TroopSystem::GetTroopCurrentLevelInfo(int troopId) {
    const int level = GetTroopLevel(troopId);
    return level == 0 ? nullptr : LevelRow(level);
}

// A stored level is also the index of the row that pays for the next step: at level 4, row 4 holds
// the price of reaching 5. At the table's end the clamp returns the last row again, so check the
// maximum first.
const TroopLevelInfo* TroopSystem::GetTroopNextLevelInfo(int troopId) { return LevelRow(GetTroopLevel(troopId)); }

// Levels run up to the row count, so 30 rows end at level 30. With an empty table a role at level
// 0 is already at its maximum.
bool TroopSystem::CheckTroopRealMaxLevel(int troopId) { return GetTroopLevel(troopId) >= LevelRows(); }

bool TroopSystem::CheckTroopMaxLevel(int troopId) {
    const int level = GetTroopLevel(troopId);
    // At owner level 10 a role stops at 9, and at owner level 1 it cannot leave level 0.
    return level >= LevelRows() || level >= UserLevelSystem::UserLevel() - 1;
}

bool TroopSystem::CheckTroopCanUpgrade(int troopId) {
    // The maximum is tested before the row is read, because the clamp would offer the last row's
    // price to a finished role.
    if (!CheckTroopOwned(troopId) || CheckTroopMaxLevel(troopId)) return false;
    const TroopLevelInfo* row = LevelRow(GetTroopLevel(troopId));
    return row && UserData::Coin() >= row->Coin && UserData::RoleExp() >= row->RoleExp;
}

namespace {
// Each entry is the piece price of one step, so the list length is the highest star. A role
// without the list is at its maximum from star 0.
int StarCount(const ActorInfo& actor) {
    return actor.StarUpCostPieceCount ? static_cast<int>(actor.StarUpCostPieceCount->size()) : 0;
}
}  // namespace

bool TroopSystem::CheckTroopMaxStar(int troopId) {
    const ActorInfo* actor = GetActorInfo(troopId);
    return actor && GetTroopStar(troopId) >= StarCount(*actor);
}

bool TroopSystem::CheckTroopCanStarUp(int troopId) {
    const ActorInfo* actor = GetActorInfo(troopId);
    if (!CheckTroopOwned(troopId) || !actor) return false;
    const int star = GetTroopStar(troopId);
    // The range test must come before the subscript: it keeps the index inside the list and stops
    // an absent list from being read. With prices 10, 20 and 40, star 1 needs 20 pieces and star 3
    // is the end.
    return star >= 0 && star < StarCount(*actor) &&
           GetTroopPieceCount(troopId) >= (*actor->StarUpCostPieceCount)[static_cast<std::size_t>(star)];
}

bool TroopSystem::CheckActorCanUnlock(int troopId) {
    const ActorInfo* actor = GetActorInfo(troopId);
    // A price below 1 marks a role that pieces cannot unlock; without this test a stored count of
    // 0 could already be enough.
    if (CheckTroopOwned(troopId) || !actor || actor->UnlockPieceCount < 1) return false;
    const UserEquipData* block = Block();
    if (!block || !block->OwnedTroopPieceDic || !block->OwnedTroopPieceDic->contains(troopId)) return false;
    return GetTroopPieceCount(troopId) >= actor->UnlockPieceCount;
}

bool TroopSystem::HasActorCanUnlock() {
    return std::any_of(ActorInfoDic.begin(), ActorInfoDic.end(), [](const auto& e) { return CheckActorCanUnlock(e.first); });
}
bool TroopSystem::HasActorCanLevelUp() {
    return std::any_of(ActorInfoDic.begin(), ActorInfoDic.end(), [](const auto& e) { return CheckTroopCanUpgrade(e.first); });
}
bool TroopSystem::HasActorCanStarUp() {
    return std::any_of(ActorInfoDic.begin(), ActorInfoDic.end(), [](const auto& e) { return CheckTroopCanStarUp(e.first); });
}

int TroopSystem::GetTroopCoreHp(const TroopInfo* troopInfo) {
    if (!troopInfo) return 0;
    int base = troopInfo->HP();
    const UserEquipData* block = Block();
    // A stored level 0 adds the bonus of row 0, while a missing entry adds nothing, hence the test
    // on the map. The bonus is that one row's MaxHpUp, not a sum over the rows below it.
    // GetTroopCoreAttack follows the same rule with AttackUp.
    if (block && block->TroopLevelDic && block->TroopLevelDic->contains(troopInfo->Id))
        if (const TroopLevelInfo* row = LevelRow(GetTroopLevel(troopInfo->Id))) base += row->MaxHpUp;
    return Graded(base, troopInfo->Id);
}

int TroopSystem::GetTroopCoreAttack(const TroopInfo* troopInfo) {
    if (!troopInfo) return 0;
    int base = troopInfo->Attack;
    const UserEquipData* block = Block();
    if (block && block->TroopLevelDic && block->TroopLevelDic->contains(troopInfo->Id))
        if (const TroopLevelInfo* row = LevelRow(GetTroopLevel(troopInfo->Id))) base += row->AttackUp;
    return Graded(base, troopInfo->Id);
}

void TroopSystem::GetTroopShownHpAndAttack(const TroopInfo* troopInfo, int& hp, int& attack) {
    // Both outputs are set before the null test, so a call without a troop leaves 0 in each.
    hp = GetTroopCoreHp(troopInfo);
    attack = GetTroopCoreAttack(troopInfo);
    if (!troopInfo) return;
    const int shown = troopInfo->Id;
    const int selected = SelectedTroopId();
    Shown sum;
    const UserEquipData* block = Block();
    if (block && block->OwnedTroopIds) {
        // All owned roles are visited, since a global buff of one also serves the role on screen.
        // A shown role that is not owned gets no level or star buffs of its own.
        for (int id : *block->OwnedTroopIds) {
            const ActorInfo* actor = GetActorInfo(id);
            if (!actor) continue;
            const bool own = id == shown;
            // The limit is one above the stored value: level 4 reaches buffs up to key 5, and
            // level 0 already has those at key 1.
            sum.ApplyUpTo(actor->LevelBuffDic, GetTroopLevel(id) + 1, own);
            sum.ApplyUpTo(actor->StarBuffDic, GetTroopStar(id) + 1, own);
            // Star skills come from the selected role only, even while another role is on screen.
            if (actor->StarSkillDic && id == selected) {
                // Star skills do not add up. The walk goes down and uses the first step that has
                // buff ids: at star 2 it tries 3, 2 and 1, passing over steps that are missing or
                // have none.
                for (int k = GetTroopStar(id) + 1; k >= 1; --k) {
                    auto it = actor->StarSkillDic->find(k);
                    if (it == actor->StarSkillDic->end() || !it->second.BuffIds) continue;
                    sum.Apply(it->second.BuffIds);
                    break;
                }
            }
        }
    }
    const auto slots = SkinSystem::GetActorUsedParts(shown, nullptr);
    if (slots) {
        for (const SkinSystem::PartSlotInfo& slot : *slots) {
            sum.ApplyPart(slot.StatsId);
            sum.ApplyPart(slot.ShowId);
        }
        // The reached set thresholds count as they do in battle.
        if (const auto sets = SkinSystem::GetActorSetsBuffs(shown, &*slots)) {
            for (const SkinSystem::SetsBuffInfo& set : *sets)
                if (set.Count >= set.Total) sum.Apply(set.BuffIds);
        }
    }
    // A core of 1000, a base bonus of 50, a percentage sum of 0.25 and an additional 30 give 1.25
    // * 1050 + 30 = 1342.5, shown as 1343 because fractions round up.
    hp = static_cast<int>(std::ceil((1.0f + sum.baseAddHpPercent) * static_cast<float>(hp + sum.baseAddHp) +
                                    static_cast<float>(sum.additionalHp)));
    attack = static_cast<int>(std::ceil((1.0f + sum.baseAddAttackPercent) * static_cast<float>(attack + sum.baseAddAttack) +
                                        static_cast<float>(sum.additionalAttack)));
}

// ---- Actions ----

void TroopSystem::UpdateSelectedActor(int actorId, std::function<void()> onFinished) {
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    UserData::DoEquipHandler("SelectTroop", std::to_string(actorId), "更新选择角色",
                             [actorId, onFinished = std::move(onFinished)](bool, const std::optional<std::string>&) {
                                 // The success flag is not used: after either reply the overlay
                                 // closes, the role is rebuilt and onFinished runs if it is set.
                                 EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
                                 RebuildRole(actorId);
                                 if (onFinished) onFinished();
                             });
}

void TroopSystem::UnlockTroop(int troopId) {
    if (!CheckTroopOwned(troopId)) UserData::UpdateRedDot();
}

void TroopSystem::UpgradeTroopLevel(int troopId, int levelBefore) {
    // The guard keeps the clamp in LevelRow from charging the last row again past the table's end.
    // The role is rebuilt either way.
    if (levelBefore < LevelRows()) {
        if (const TroopLevelInfo* row = LevelRow(levelBefore)) {
            // A negative amount takes currency, a positive one gives it back, as in ResetRole.
            // From level 4 the price is that of row 4.
            UserData::PayCoin(-row->Coin, "升级角色", true);
            UserData::PayRoleExp(-row->RoleExp);
        }
        UserData::UpdateRedDot();
    }
    RebuildRole(troopId);
}

void TroopSystem::UpgradeTroopStar(int troopId) {
    const ActorInfo* actor = GetActorInfo(troopId);
    if (actor && GetTroopStar(troopId) < StarCount(*actor)) UserData::UpdateRedDot();
    RebuildRole(troopId);
}

std::vector<RewardInfo> TroopSystem::ResetRole(int actorId, int levelBefore) {
    int coins = 0, exp = 0;
    const int n = LevelRows();
    // Adds up the row prices that UpgradeTroopLevel charges. With coin prices 100, 200 and 300, a
    // role at level 2 gets 300 back. An absent table has a row count of 0 and is not touched.
    for (int i = 0; i < std::min(levelBefore, n); ++i) {
        coins += (*TroopLevelInfos)[static_cast<std::size_t>(i)].Coin;
        exp += (*TroopLevelInfos)[static_cast<std::size_t>(i)].RoleExp;
    }
    UserData::PayCoin(coins, "重置角色", true);
    UserData::PayRoleExp(exp);
    // The sums are already credited above, so this list reports the refund, and paying it out
    // again would double it. Both entries are present even at 0.
    std::vector<RewardInfo> rewards(2);
    rewards[0].Type = RewardType::Coin;
    rewards[0].Count = coins;
    rewards[1].Type = RewardType::RoleExp;
    rewards[1].Count = exp;
    UserData::UpdateRedDot();
    RebuildRole(actorId);
    return rewards;
}

void TroopSystem::UnlockActorSkin() { UserData::UpdateRedDot(); }

void TroopSystem::MoneyBuyRole(const std::string& pid, std::vector<RewardInfo>& rewardInfos) {
    auto it = ActorInfoDicByPid.find(pid);
    if (it == ActorInfoDicByPid.end()) return;
    // The grant is built from the table row; the caller's list only feeds the reward screen.
    // MoneyBuyActorSkin works the same way with the skin's product index.
    RewardInfo role;
    role.Type = RewardType::Role;
    role.ItemId = it->second->Id;
    role.Count = 1;
    GameHelper::PayReward(role, "解锁角色", true);
    EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewardInfos);
    EventDispatcher::TriggerEvent(Texts::EventOnPurchaseBuyActor);
}

void TroopSystem::MoneyBuyActorSkin(const std::string& pid, std::vector<RewardInfo>& rewardInfos) {
    auto it = ActorSkinInfoDicByPid.find(pid);
    if (it == ActorSkinInfoDicByPid.end()) return;
    RewardInfo skin;
    skin.Type = RewardType::ActorSkin;
    skin.ItemId = it->second->Id;
    skin.Count = 1;
    GameHelper::PayReward(skin, "解锁角色皮肤", true);
    EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewardInfos);
    EventDispatcher::TriggerEvent(Texts::EventOnPurchaseBuyActorSkin);
}

void TroopSystem::MoneyBuySkinGift(const std::string& pid, std::vector<RewardInfo>& rewardInfos) {
    // The predicate stays empty until it is installed, and calling an empty std::function would
    // throw.
    if (!IsSkinGiftPid || !IsSkinGiftPid(pid)) return;
    // Here the caller's list itself is granted, unlike in the two purchases above.
    GameHelper::PayReward(rewardInfos, "解锁皮肤", true);
    EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewardInfos);
    EventDispatcher::TriggerEvent(Texts::EventOnPurchaseBuyActorSkin);
    GameEventManager::TriggerEvent(GameEvents::UpdateCurrencyAll);
}
