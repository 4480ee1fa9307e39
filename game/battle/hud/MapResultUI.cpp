/*
 * Ends the battle, sends its report and walks the player through the granted rewards to the close
 * button. FinishBattle opens a new round, SendReport waits for the server's reply, and that reply
 * fills the reward list and starts the routines that reveal the items and the close button. The
 * items and their reward data are kept in parallel, one for showing and one for paying out on
 * close. A counter raised on each opening ties a reply to the display that asked for it.
 */
#include "game/battle/hud/MapResultUI.h"

#include <exception>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/routine/Waits.h"
#include "engine/object/Time.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/AudioController.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

constexpr float kRevealGap = 0.1f;
constexpr float kCloseDelay = 0.5f;

// The granted rewards of a reply: a JSON list; anything else grants nothing shown.
std::vector<RewardInfo> ReadRewards(const std::optional<std::string>& payload) {
    // No payload simply means no rewards; only text that cannot be read is logged.
    if (!payload || payload->empty()) return {};
    try {
        return json_record::ReadTable<RewardInfo>(json_record::ParseJson(*payload, "map_finished"), "map_finished");
    } catch (const std::exception& error) {
        engine::Debug::LogWarning(std::string("map_finished: unreadable reward list: ") + error.what());
        return {};
    }
}

}  // namespace

void MapResultUI::PlayClick() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
}

void MapResultUI::SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* live = button.Get()) live->gameObject()->SetActive(shown);
}

void MapResultUI::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

bool MapResultUI::IsShown(const engine::Ref<engine::ui::Button>& button) const {
    const engine::ui::Button* live = button.Get();
    // A dead reference counts as hidden, and the object's own flag is read, so a hidden parent
    // makes no difference.
    return live && live->gameObject()->activeSelf();
}

// Returns the statistics from the world's finish, or nothing when there is no world.
std::optional<std::string> MapResultUI::FinishBattle(const char* sound) {
    // Makes replies to reports of an earlier opening stale; SendReport's callback compares against
    // this number.
    ++opening;
    closing = false;
    // Reveals or close delays left from an earlier display would otherwise act on this one.
    StopAllRoutines();
    if (AudioController* audio = AudioController::Instance.Get()) {
        audio->BGMPause();
        audio->SoundPlay(sound);
    }
    GameWorld* world = GameWorld::Instance();
    if (!world) return std::nullopt;
    // Suspended before the battle is finished, so the flag is already set while BattleFinish runs.
    world->IsSuspended = true;
    return world->BattleFinish();
}

// Drops the data together with the items, so the rewards of an earlier display cannot be paid
// again on the next close.
void MapResultUI::ClearRewards() {
    cacheMapPassInfo.reset();
    rewardInfos.clear();
    for (const engine::Ref<GroupRewardItem>& item : items) {
        if (GroupRewardItem* live = item.Get()) engine::Object::Destroy(live->gameObject());
    }
    items.clear();
    // Also removes children of the list that were never recorded in the items.
    if (engine::GameObject* content = ContentRewardItems.Get()) {
        engine::Transform* list = content->transform();
        for (int i = 0; i < list->childCount(); ++i) engine::Object::Destroy(list->GetChild(i)->gameObject());
    }
}

void MapResultUI::SendReport(MapPassInfo report) {
    SetShown(GroupLoading, true);
    if (TextLoadingContent) TextLoadingContent->text = Texts::String_MapFinishedLoading();
    engine::Ref<MapResultUI> self(this);
    const int asked = opening;
    const int mapId = report.MapId;
    // The map id and this copy are taken before the report is moved into the request. The callback
    // needs the copy for the cached report and for OnReport.
    auto kept = std::make_shared<MapPassInfo>(report);
    UserData::DoMapReward(mapId, std::move(report),
                          [self, asked, kept](bool success, const std::optional<std::string>& payload) {
                              MapResultUI* screen = self.Get();
                              // The reply may arrive after the screen was destroyed, closed or
                              // opened again; in each case it is ignored. If opening 3 asked and
                              // the screen is now at 4, the reply is dropped.
                              if (!screen || screen->opening != asked || !screen->gameObject()->activeInHierarchy()) {
                                  return;
                              }
                              if (success) {
                                  // The items must exist before OnReport, whose reveal walks
                                  // through them.
                                  screen->AddRewards(ReadRewards(payload));
                                  screen->cacheMapPassInfo = *kept;
                              }
                              screen->OnReport(success, *kept);
                              // Started after a failed report as well, so the player can still
                              // leave the screen.
                              screen->StartRoutine(screen->DelayActiveClose());
                          });
}

// Reveals from index 0 after a short gap; a refused report reveals nothing.
void MapResultUI::OnReport(bool accepted, const MapPassInfo&) {
    if (accepted) StartRoutine(DelayActiveRewards(0, kRevealGap, ScrollsWhileRevealing()));
}

// Appends and returns the index of the first new item, so that a later batch can be revealed
// alone: with four items present, the new ones start at 4. For an empty batch the index equals the
// item count.
std::size_t MapResultUI::AddRewards(const std::vector<RewardInfo>& rewards) {
    const std::size_t first = items.size();
    engine::Transform* content = ContentRewardItems ? ContentRewardItems->transform() : transform();
    for (const RewardInfo& reward : rewards) {
        rewardInfos.push_back(reward);
        GroupRewardItem* item = GroupRewardItem::Create(content);
        item->Init(reward);
        // Built hidden and uncovered one at a time by DelayActiveRewards.
        item->HideParent();
        items.emplace_back(item);
    }
    return first;
}

engine::Routine MapResultUI::DelayActiveRewards(std::size_t first, float delay, bool scroll) {
    co_await engine::WaitForSeconds(delay);
    BeforeReveal();
    // The size is read again after each wait, so items appended during the reveal are shown too.
    for (std::size_t i = first; i < items.size(); ++i) {
        if (GroupRewardItem* item = items[i].Get()) item->ShowParent();
        if (!scroll) {
            co_await engine::WaitForSeconds(kRevealGap);
            continue;
        }
        // For a tenth of a second the list moves halfway toward its end each frame.
        const float until = engine::Time::time() + kRevealGap;
        // Runs at least once per item, and each pass halves the distance to position 0: 0.8
        // becomes 0.4, then 0.2. How close it gets depends on the frame rate.
        do {
            if (engine::ui::ScrollRect* view = SVRewardItems.Get()) {
                view->SetVerticalNormalizedPosition(view->verticalNormalizedPosition() / 2);
            }
            co_await engine::WaitForNextFrame();
        } while (engine::Time::time() < until);
    }
}

// The loading cover goes first and the button follows after the delay, with one step run just
// before it appears and one just after.
engine::Routine MapResultUI::DelayActiveClose() {
    SetShown(GroupLoading, false);
    co_await engine::WaitForSeconds(kCloseDelay);
    AfterClosable();
    SetShown(BtnClose, true);
    AfterCloseShown();
}

void MapResultUI::OnClickBtnClose() {
    // A second press before the screen is gone would pay the rewards twice; FinishBattle lifts the
    // block for the next battle.
    if (closing) return;
    closing = true;
    PlayClick();
    // Payment happens here and not when the reply arrives, so it covers whatever the list holds at
    // closing, including items not yet revealed.
    GameHelper::PayReward(rewardInfos, RewardReason(), true);
    gameObject()->SetActive(false);
    if (GameMenu* menu = GameMenu::Instance.Get()) menu->DoBackToMain();
}
