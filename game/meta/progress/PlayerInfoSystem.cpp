/*
 * Builds the profile block from the hero, skin, equipment and level systems, sends it to the
 * server and keeps the last accepted one in UserMetadata. SetPlayerMetadata numbers each block and
 * remembers the newest unanswered one, so quick successive changes build on each other and one
 * answer settles them all. TakeAccountMetadata starts over from the login's text. The head and
 * star tables must be loaded before head lookups and star bonuses give results.
 */
#include "game/meta/progress/PlayerInfoSystem.h"

#include <cstdint>
#include <exception>

#include "engine/base/Debug.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/Texts.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/progress/ProgressTableReader.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"
#include "game/player/UserPrefsX.h"
#include "game/server/GameHelper.h"

namespace {

// The blocks in flight: only the newest one's answer is applied.
std::uint64_t sentBlocks = 0;
// A head asked for by a block still in flight; the newer blocks carry it too.
std::optional<int> pendingHead;
// The base for the next block while an answer is outstanding; empty once the newest block is
// answered, whether it succeeded or not.
std::optional<PlayerInfoMetadata> newestSent;

}  // namespace

void PlayerInfoSystem::LoadStaticDatas() {
    PlayerHeadInfos = progress_tables::ReadRows<PlayerHeadInfo>("Datas/Actors/PlayerHeadInfo", "PlayerInfoSystem");
    // Cleared first so that a reload drops heads no longer in the table. Of two rows with one id,
    // the later wins.
    PlayerHeadInfoDic.clear();
    for (const auto& row : PlayerHeadInfos) PlayerHeadInfoDic[row->Id] = row;
    ActorStarScoreDic = progress_tables::Read<std::map<int, int>>("Datas/Actors/ActorStarScore", "PlayerInfoSystem");
    // The lookup runs when an icon is asked for, so the hook follows later reloads; an unknown id
    // gives none.
    Texts::IconRecords.PlayerHead = [](int id) -> std::optional<std::string> {
        const PlayerHeadInfo* head = GetPlayerHeadInfo(id);
        return head ? std::optional<std::string>(head->IconPath) : std::nullopt;
    };
}

const PlayerHeadInfo* PlayerInfoSystem::GetPlayerHeadInfo(int id) {
    const auto found = PlayerHeadInfoDic.find(id);
    return found == PlayerHeadInfoDic.end() ? nullptr : found->second.get();
}

double PlayerInfoSystem::PropertyScore() {
    const GameWorld* world = GameWorld::Instance();
    const double attack = world ? world->GetCurrentPanelAttack() : UserMetadata.Attack;
    const double hp = world ? world->GetCurrentPanelHp() : UserMetadata.Hp;
    const auto star = ActorStarScoreDic.find(TroopSystem::GetTroopStar(TroopSystem::SelectedTroopId()));
    // Attack 100, health 300 and a star bonus of 50 score 250 + 300 + 50 = 600. A star count
    // without a row adds 0.
    return attack * 2.5 + hp + (star == ActorStarScoreDic.end() ? 0 : star->second);
}

std::vector<int> PlayerInfoSystem::OwnedHeadIds() {
    if (UserData::userStatsData && UserData::userStatsData->OwnedHeadIds) return *UserData::userStatsData->OwnedHeadIds;
    return {};
}

int PlayerInfoSystem::RenameMonthlyTimes() {
    return UserData::userActivityData ? UserData::userActivityData->RenameMonthlyTimes : 0;
}

void PlayerInfoSystem::UnlockHead(int headId) {
    const auto owned = OwnedHeadIds();
    // Nothing is added to the owned heads here, and without a menu there are no badges to refresh.
    if (std::find(owned.begin(), owned.end(), headId) == owned.end() && MenuContext::IsPresent()) GameHelper::UpdateRedDot();
}

void PlayerInfoSystem::SetPlayerMetadata(int newHeadId, int openBigMapIndex) {
    // A block still in flight was built on top of the accepted one; build on it so its change is kept.
    PlayerInfoMetadata copy = (newestSent ? *newestSent : UserMetadata).CloneNew();
    if (newHeadId != -1) {
        copy.HeadIconId = newHeadId;
        // Remembered apart from the block because an older block's answer is ignored. If block 1
        // changes the head and block 2 passes -1, block 2 still carries that head and its answer
        // must apply it.
        pendingHead = newHeadId;
    }
    const int troop = TroopSystem::SelectedTroopId();
    copy.AvatarId = troop;
    auto slots = std::make_shared<std::map<PartType, SkinSystem::PartSlotInfo>>();
    // Keyed by part type, so a later part of the same type replaces an earlier one.
    for (const auto& part : SkinSystem::GetActorUsedParts(troop)) (*slots)[part.Type] = part;
    copy.SkinSlots = std::move(slots);
    copy.WeaponSkinId = EquipSystem::GetWeaponSkinId(UserData::MainEquipId);
    // Without a battle world the copy keeps the attack and health of the block it was built on.
    if (const GameWorld* world = GameWorld::Instance()) {
        copy.Attack = world->GetCurrentPanelAttack();
        copy.Hp = world->GetCurrentPanelHp();
    }
    copy.Chapter = openBigMapIndex < 0 ? UserData::OpenBigMapIndex : openBigMapIndex;
    copy.Score = PropertyScore();
    // A list of its own: the clone shares the accepted block's, which must not change before the answer.
    auto equips = std::make_shared<std::vector<EquipData>>();
    for (const auto& [id, item] : EquipSystem::EquipedEquipDic) equips->push_back({item.EquipId, item.Quality, item.Level});
    copy.Equips = std::move(equips);
    copy.TroopStar = TroopSystem::GetTroopStar(troop);
    copy.TroopLevel = TroopSystem::GetTroopLevel(troop);
    copy.UserLevel = UserLevelSystem::UserLevel();
    copy.SkinTriggerIds = std::make_shared<std::vector<int>>(TroopSystem::GetPlayerShowTriggerIds(troop));

    const std::uint64_t block = ++sentBlocks;
    // Stored before sending, so that the answer finds it in place and clears it, even if the
    // callback runs at once.
    newestSent = copy;
    UserData::DoUpdateUserInfo("SetMetadata", UserPrefsX::ToJson(copy),
                               [block, copy](bool success, const std::optional<std::string>&) {
                                   // With blocks 4 and 5 in flight, the answer to 4 stops here and
                                   // leaves the pending head and newest block for the answer to 5.
                                   if (block != sentBlocks) return;  // a newer block is on its way
                                   newestSent.reset();
                                   // Taken out before the success test, so a refused head is
                                   // forgotten and not applied by the answer to some later block.
                                   const std::optional<int> head = std::exchange(pendingHead, std::nullopt);
                                   if (!success) return;
                                   // Only now does the profile count as accepted; a failure leaves
                                   // the previous one, which the next block builds on.
                                   UserMetadata = copy;
                                   if (head) {
                                       // Set before the event is raised, so that listeners reading
                                       // the head id get the new one.
                                       UserData::HeadIconId = *head;
                                       EventDispatcher::TriggerEvent(Texts::EventUpdateUserHeadIcon);
                                   }
                               });
}

void PlayerInfoSystem::GetOtherUserInfo(const std::string& userId, OtherUserReply onFinished) {
    UserData::DoGetOtherUserInfo(userId, std::move(onFinished));
}

void PlayerInfoSystem::TakeAccountMetadata(const std::string& text) {
    // Emptied before parsing, so that missing or unreadable text cannot leave the previous profile
    // behind, and the next block does not build on one sent before this login.
    UserMetadata = {};
    newestSent.reset();
    pendingHead.reset();
    if (text.empty()) return;
    try {
        const auto json = json_record::ParseJson(text, "PlayerInfoMetadata");
        if (json.is_object()) UserMetadata = json_record::ReadRecord<PlayerInfoMetadata>(json, "PlayerInfoMetadata");
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Unreadable profile metadata: ") + e.what());
    }
}
