// Granting rewards the server already credited: the refresh events, the bag's new marks and the red
// dots, by reward type; and the small rules of choice and random chests.
#include <algorithm>
#include <memory>

#include "engine/base/Debug.h"
#include "engine/object/Later.h"
#include "engine/object/Runtime.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/BagSystem.h"
#include "game/meta/RedDotSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/data/CurrencyType.h"

SC_STATIC(GameHelper, RedDotPasses, 0);

namespace {

// True while a pass is queued; UpdateRedDot then returns at once, which merges many requests into
// one pass.
bool redDotPassDue = false;

// Held by the queued pass: whether the pass ran or its runtime ended first and dropped it, the due
// mark goes with it, so a later runtime can ask again.
struct DuePass {
    DuePass() { redDotPassDue = true; }
    ~DuePass() { redDotPassDue = false; }
    // A copy's destructor would clear the mark while the pass is still queued, so the object is
    // shared by pointer and never copied.
    DuePass(const DuePass&) = delete;
    DuePass& operator=(const DuePass&) = delete;
};
// The currency type of the player's experience on the currency-changed event.

void RunRedDotPass() {
    // Cleared before the markers are recomputed, so that a request raised during the pass is not
    // turned away.
    redDotPassDue = false;
    ++GameHelper::RedDotPasses;
    RedDotSystem::UpdateAllRedDot();
}

}  // namespace

void GameHelper::UpdateRedDot() {
    // Every marker is recomputed in one pass at the end of the frame, however many grants asked.
    if (redDotPassDue) return;
    // With no runtime there is no later point to wait for, so the pass runs immediately.
    if (!engine::Runtime::Current()) {
        RunRedDotPass();
        return;
    }
    // Copies of the queued closure share this one object, and the mark falls when the last of them
    // is gone.
    auto due = std::make_shared<DuePass>();
    // If the pass cannot be queued it runs here, so the request is not lost.
    if (!engine::RunLater([due] { RunRedDotPass(); })) RunRedDotPass();
}

// Decides for PayReward, DoUseBagRewardItem and the click handling whether a reward is a chest the
// player picks from. A type added here changes all three at once.
bool GameHelper::IsChoiceChestType(RewardType type) {
    switch (type) {
        case RewardType::ChoiceSEquips:
        case RewardType::RolePieceChoiceChest:
        case RewardType::EquipPieceChoiceChest:
        case RewardType::ChoiceEquips:
        case RewardType::ChoiceEquipMergeMaterial:
        case RewardType::ActorSkinChoiceChest:
        case RewardType::WeaponSkinChoiceChest:
        case RewardType::ChoiceChest: return true;
        default: return false;
    }
}

// Pays in list order and takes the rewards by mutable reference, because each count may be
// corrected in place.
void GameHelper::PayReward(std::vector<RewardInfo>& rewards, const std::string& reason, bool refreshCurrency) {
    for (RewardInfo& reward : rewards) PayReward(reward, reason, refreshCurrency);
}

// Choice chests go to the bag and end there; for the other types the switch calls the matching
// local operation or raises the refresh events. Types without a case need nothing done and are
// passed over silently.
void GameHelper::PayReward(RewardInfo& reward, const std::string& reason, bool refreshCurrency) {
    // Zero and negative counts become 1, and the caller sees the corrected value: 0 and -3 both
    // come back as 1.
    reward.Count = std::max(1, reward.Count);
    const int count = reward.Count;
    if (IsChoiceChestType(reward.Type)) {
        // The chest is added unopened. Returning here keeps it out of the switch, since nothing
        // has been chosen yet.
        BagSystem::AddChoiceChest(reward.ItemId, count);
        return;
    }
    // The keys, tickets and pieces are the server's balances: their local operations only refresh the
    // red dots (keys and tickets) or do nothing (summer currencies and pieces).
    switch (reward.Type) {
        case RewardType::GiftBag:
            if (reward.GiftBagReward) {
                // The contents are paid through PayReward again, so they follow the same rules by
                // type. Their currency display is refreshed whatever the caller asked for.
                PayReward(*reward.GiftBagReward, reason, true);
            } else {
                engine::Debug::LogWarning("PayReward: a gift bag without contents");
            }
            break;
        case RewardType::Diamond: UserData::PayDiamond(count, reason, refreshCurrency); break;
        case RewardType::Coin: UserData::PayCoin(count, reason, refreshCurrency); break;
        case RewardType::Energy: GameEventManager::TriggerEvent(GameEvents::UpdateCurrencyAll); break;
        case RewardType::UserExp:
            // Nothing but the display event is raised, so without a refresh request this case does
            // nothing.
            if (refreshCurrency) GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, CurrencyType::UserExp);
            break;
        case RewardType::Equip:
        case RewardType::RandomDropEquips:
            UpdateRedDot();
            EventDispatcher::TriggerEvent(Texts::EventUpdateMainModuleUnlocked);
            break;
        case RewardType::EquipLevelUpMaterial:
        case RewardType::EquipMergeMaterial: UpdateRedDot(); break;
        case RewardType::TalentPoint:
            GameEventManager::TriggerEvent(GameEvents::ShowTalentPointCurrency);
            UpdateRedDot();
            break;
        case RewardType::ReliveCoin:
            UserData::PayReliveCoin(count, reason);
            UpdateRedDot();
            break;
        case RewardType::GoldenKey:
        case RewardType::SliverKey:
        case RewardType::DiamondKey:
        case RewardType::Ticket:
        case RewardType::SEquipTicket:
        case RewardType::BossPartyTicket: UpdateRedDot(); break;
        case RewardType::OfflineCoin:
            // The count is hours of patrol income; the display always follows.
            UserData::PayCoin(StaticDatas::GetPatrolCoin(UserData::OpenBigMapIndex, count * 60), reason, true);
            break;
        case RewardType::Role:
            UpdateRedDot();
            // The item id travels with the event so that listeners know which role was unlocked;
            // the two skin cases do the same.
            EventDispatcher::TriggerEvent(Texts::EventOnUnlockActor, reward.ItemId);
            break;
        case RewardType::ActorSkin:
            UpdateRedDot();
            EventDispatcher::TriggerEvent(Texts::EventOnUnlockActorSkin, reward.ItemId);
            break;
        case RewardType::WeaponSkin:
            UpdateRedDot();
            EventDispatcher::TriggerEvent(Texts::EventOnUnlockWeaponSkin, reward.ItemId);
            break;
        case RewardType::HeadIcon: UpdateRedDot(); break;
        case RewardType::ResetRole: BagSystem::AddResetRole(); break;
        default: break;
    }
}

// Reads the mark in the prop table, unlike IsChoiceChestType, which uses a fixed list of types. A
// type missing from the table needs no choice.
bool GameHelper::CheckRewardNeedChoice(const RewardInfo& reward) {
    auto found = BagSystem::PropInfoDic.find(reward.Type);
    return found != BagSystem::PropInfoDic.end() && found->second.IsChoiceChest;
}

bool GameHelper::CheckNeedShowRandomRewardList(const RewardInfo& reward) {
    auto found = BagSystem::PropInfoDic.find(reward.Type);
    return found != BagSystem::PropInfoDic.end() && found->second.IsRandomChest;
}

// True for choice and random chests alike; the reward cell uses it to decide whether a chest's own
// icon applies.
bool GameHelper::CheckShowRewardInfo(const RewardInfo& reward) {
    return CheckRewardNeedChoice(reward) || CheckNeedShowRandomRewardList(reward);
}

// Only choice chests and role resets open a window when used from the bag; other types do nothing
// here.
void GameHelper::DoUseBagRewardItem(const RewardInfo& reward) {
    if (IsChoiceChestType(reward.Type)) {
        EventDispatcher::TriggerEvent(Texts::EventOpenSelectPropUI, reward);
    } else if (reward.Type == RewardType::ResetRole) {
        EventDispatcher::TriggerEvent(Texts::EventOpenResetRoleUI, reward);
    }
}

// Builds the list to pay once the player has chosen: the other rewards in their old order, then
// the chosen item last. The input list is left unchanged.
std::vector<RewardInfo> GameHelper::ChoiceGeneratePayRewards(int choiceItemId, const std::vector<RewardInfo>& rewards,
                                                             const RewardInfo& choiceBox) {
    std::vector<RewardInfo> result;
    for (const RewardInfo& reward : rewards) {
        if (reward.Type != RewardType::ChoiceEquips && reward.Type != RewardType::ChoiceChest &&
            reward.Type != RewardType::ChoiceSEquips)
            result.push_back(reward);
    }
    // A box type with no branch below is appended as it came, and choiceItemId is then not used.
    RewardInfo chosen = choiceBox;
    if (choiceBox.Type == RewardType::ChoiceSEquips || choiceBox.Type == RewardType::ChoiceEquips) {
        // Starting from an empty reward keeps the box's id, count and other fields out of the
        // equipment.
        chosen = RewardInfo{};
        chosen.Type = RewardType::Equip;
        chosen.ItemId = choiceItemId;
        chosen.Quality = 3;
    } else if (choiceBox.Type == RewardType::RolePieceChoiceChest) {
        chosen = RewardInfo{};
        chosen.Type = RewardType::RolePiece;
        chosen.ItemId = choiceItemId;
        chosen.Quality = 3;
        // Role pieces keep the size of the box: a box with count 10 and chosen item 7 gives 10
        // pieces of item 7. The equipment branch keeps the default count instead.
        chosen.Count = choiceBox.Count;
    }
    result.push_back(chosen);
    return result;
}
