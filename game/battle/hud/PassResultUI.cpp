/*
 * Runs the end screen of a won or lost battle. Init finishes the battle, resets what the last
 * showing left and sends the report; the answer arrives in OnReport, and the base class's hooks
 * then move the gold pig on and offer the extra reward. Taking that offer plays a video, asks the
 * server for a second grant and appends its cells to the list. The number in opening, shared with
 * the base class, ties a late extra reply to the showing that asked for it.
 */
#include "game/battle/hud/PassResultUI.h"

#include <algorithm>
#include <memory>
#include <string>

#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/MapPassReport.h"
#include "game/core/EasyDiamondParameter.h"
#include "game/core/EventDispatcher.h"
#include "game/data/GameDataManager.h"
#include "game/meta/shop/ActivityShopInfo.h"
#include "game/data/Localisation.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

// Seconds of game time before the first extra cell shows; the cells after it keep the pace of
// DelayActiveRewards.
constexpr float kExtraRevealDelay = 0.05f;

}  // namespace

// Without a menu the map counts as a main one, so a defeat then shows its rewards, asks for pig
// savings and qualifies for the extra reward.
MapCategory PassResultUI::Category() const {
    const GameMenu* menu = GameMenu::Instance.Get();
    return menu ? menu->CurrentMapCategory : MapCategory::Main;
}

void PassResultUI::Init() {
    // Comes first because the text it returns goes into the report sent at the end of Init.
    const std::optional<std::string> stats = FinishBattle(victory ? Texts::SoundPathWin : Texts::SoundPathFailed);
    const GameMenu* menu = GameMenu::Instance.Get();
    if (TextLevelName) {
        TextLevelName->text = menu && menu->CurrentBigMapInfo ? Localisation::GetText(menu->CurrentBigMapInfo->CNShowName) : "";
    }
    if (TextKillCount) {
        const GameWorld* world = GameWorld::Instance();
        TextKillCount->text = std::to_string(world ? world->LevelKillEnemyCount : 0);
    }
    // CheckExtraReward tests whether BtnClose is shown, so hiding it here also holds back the
    // extra offer until the close button returns.
    SetShown(BtnClose, false);
    SetShown(BtnExtra, false);
    SetShown(ExtraPAD, false);
    // The defeat screen's pig is decided by the pig step alone.
    if (victory) SetShown(BtnPig, false);
    // The limit of one extra reward counts from here. This and ClearRewards come before
    // SendReport, so the new answer's cells cannot be wiped by the reset.
    extraTaken = false;
    ClearRewards();
    ShowTimes();
    SendReport(MapPassReport::ForResult(victory, stats));
}

void PassResultUI::OnReport(bool accepted, const MapPassInfo&) {
    // A defeat shows the granted rewards on main maps only; elsewhere they are still applied on closing.
    if (accepted && (victory || Category() == MapCategory::Main)) MapResultUI::OnReport(true, {});
}

// Must run before AfterCloseShown: CheckExtraReward there copies the pig button's visibility to
// ExtraPAD. A defeat away from main maps still refreshes the pig, but asks for no savings.
void PassResultUI::AfterClosable() {
    UpdateGoldPigProgress(victory || Category() == MapCategory::Main);
    if (victory) UserData::LimitTimeGiftShow();
}

const char* PassResultUI::RewardReason() const { return victory ? "胜利结算奖励" : "失败结算奖励"; }

bool PassResultUI::IsMapHaveExtraReward() const {
    const MapCategory category = Category();
    return category == MapCategory::Main || (victory && category == MapCategory::Expedition);
}

// Both BeforeReveal and AfterCloseShown call this, and the offer opens on the call that finds
// everything ready: an accepted report, at least one reward and a visible close button. An earlier
// call changes nothing. Revealing the extra cells runs BeforeReveal again, and extraTaken then
// keeps the button from coming back.
void PassResultUI::CheckExtraReward() {
    if (extraTaken || !IsMapHaveExtraReward() || !cacheMapPassInfo || rewardInfos.empty() || !IsShown(BtnClose)) return;
    SetShown(BtnExtra, true);
    FreshAdFreeShow();
    SetShown(ExtraPAD, IsShown(BtnPig));
}

void PassResultUI::FreshAdFreeShow() {
    // Advertisement tickets come with the player's bag; until then the video is always watched.
    SetShown(ImgWatch, true);
    SetShown(ImgFree, false);
}

void PassResultUI::OnClickBtnExtra() {
    PlayClick();
    SetShown(BtnExtra, false);
    SetShown(ExtraPAD, false);
    // One extra reward at most per showing, watched or not.
    if (extraTaken || !cacheMapPassInfo) return;
    // Set before the video starts, so the two empty callbacks passed below have nothing to restore
    // when no reward comes.
    extraTaken = true;
    // The video and the server answer later, when the screen may be destroyed or reopened. The Ref
    // detects the first and the number the second: a reply asked under opening 3 adds no cells
    // once opening is 4.
    engine::Ref<PassResultUI> self(this);
    const int asked = opening;
    // A shared copy lives as long as the callbacks do and stays the same if cacheMapPassInfo
    // changes meanwhile.
    auto report = std::make_shared<MapPassInfo>(*cacheMapPassInfo);
    GameHelper::PlayRewardVideo(
        [self, asked, report] {
            EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
            UserData::DoMapExtraReward(
                report->MapId, *report,
                [self, asked](bool, const std::optional<std::vector<RewardInfo>>& rewards) {
                    // Ends the loading display ahead of the checks, so a dropped or empty reply
                    // cannot leave it up.
                    EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
                    PassResultUI* screen = self.Get();
                    if (!screen || screen->opening != asked || !screen->gameObject()->activeInHierarchy()) return;
                    if (!rewards || rewards->empty()) return;
                    // With three cells already listed and two granted, first is 3, so the reveal
                    // leaves cells 0 to 2 alone.
                    const std::size_t first = screen->AddRewards(*rewards);
                    screen->StartRoutine(screen->DelayActiveRewards(first, kExtraRevealDelay, true));
                });
        },
        [] {}, [] {}, Texts::VideoMapExtraReward, VideoType::Normal);
}

void PassResultUI::OnClickBtnPig() { PlayClick(); }

void PassResultUI::UpdateGoldPigProgress(bool addProgress) {
    const auto& stages = GameDataManager::GoldPigInfos;
    const int stage = UserData::GoldPigStage;
    // Also guards the index used further down: with three stages only 0, 1 and 2 pass, and
    // anything else hides the pig.
    if (!GameHelper::CheckModuleOpen(ModuleType::GoldPig) || !stages || stage < 0 ||
        stage >= static_cast<int>(stages->size())) {
        SetShown(BtnPig, false);
        return;
    }
    SetShown(BtnPig, true);
    const int step = victory ? StaticDatas::GoldPigVictoryProgress : StaticDatas::GoldPigDefeatProgress;
    // The sum is capped: if the maximum were 100, a progress of 95 and a step of 10 would store
    // 100. Once full, the whole block is skipped, the flight event included.
    if (addProgress && UserData::GoldPigProgress < StaticDatas::GoldPigMaxProgress) {
        UserData::GoldPigProgress = std::min(UserData::GoldPigProgress + step, StaticDatas::GoldPigMaxProgress);
        const EasyDiamondParameter flight(RewardArea ? RewardArea->transform()->position() : engine::Vector3(),
                                          TextGoldPig ? TextGoldPig->transform()->position() : engine::Vector3(),
                                          CurrencyType::Diamond, 0);
        EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds, flight);
    }
    GameDataManager::IsGoldPigAdd = true;
    const std::shared_ptr<ActivityShopInfo>& info = (*stages)[static_cast<std::size_t>(stage)];
    // A missing stage record or an empty reward list counts as 0 instead of being read.
    const int count = info && !info->Reward.empty() ? info->Reward.front().Count : 0;
    if (TextGoldPig) {
        // The saved share of the stage's reward: a count of 50 at progress 3 gives 50 * 3 / 10 =
        // 15, out of 50.
        TextGoldPig->text = std::to_string(count * UserData::GoldPigProgress / 10) + "/" + std::to_string(count);
    }
    // Read after the step was added, so the showing that fills the pig already gets the full
    // effect.
    const bool full = UserData::GoldPigProgress >= StaticDatas::GoldPigMaxProgress;
    SetShown(GroupEffectNormal, !full);
    SetShown(GroupEffectFull, full);
}

void PassResultUI::BuildShared(engine::Transform* r, const char* rewardArea, const char* watch, const char* free) {
    using namespace hudlayout;
    TextLevelName = RefOf(Make<engine::ui::Text>("TextLevelName", r));
    TextKillCount = RefOf(Make<engine::ui::Text>("TextKillCount", r));
    RewardArea = engine::Ref<engine::GameObject>(Group(rewardArea, r, {900, 600}));
    engine::GameObject* view = Group("SVRewardItems", RewardArea->transform(), {900, 400});
    SVRewardItems = RefOf(view->AddComponent<engine::ui::ScrollRect>());
    engine::GameObject* content = Group("ContentRewardItems", view->transform(), {900, 400});
    ContentRewardItems = engine::Ref<engine::GameObject>(content);
    // The scroll view's content and ContentRewardItems are the same object.
    SVRewardItems->content = engine::Ref<engine::ui::RectTransform>(content->GetComponent<engine::ui::RectTransform>());
    GroupLoading = engine::Ref<engine::GameObject>(Group("GroupLoading", r));
    TextLoadingContent = RefOf(Make<engine::ui::Text>("TextLoadingContent", GroupLoading->transform()));
    ExtraPAD = engine::Ref<engine::GameObject>(Group("ExtraPAD", r));
    // Each handler holds a Ref and tests it on the click, so a click that outlives the screen does
    // nothing.
    engine::Ref<PassResultUI> self(this);
    BtnClose = RefOf(MakeButton("BtnClose", r, [self] {
        if (self) self.Get()->OnClickBtnClose();
    }));
    BtnExtra = RefOf(MakeButton("BtnExtra", r, [self] {
        if (self) self.Get()->OnClickBtnExtra();
    }));
    ImgWatch = engine::Ref<engine::GameObject>(Group(watch, BtnExtra->transform()));
    ImgFree = engine::Ref<engine::GameObject>(Group(free, BtnExtra->transform()));
    TextAdFreeCount = RefOf(Make<engine::ui::Text>("TextAdFreeCount", ImgFree->transform()));
    BtnPig = RefOf(MakeButton("BtnPig", r, [self] {
        if (self) self.Get()->OnClickBtnPig();
    }));
    // The label and both effects sit under BtnPig, so hiding that button is enough to hide them
    // too.
    TextGoldPig = RefOf(Make<engine::ui::Text>("TextGoldPig", BtnPig->transform()));
    GroupEffectNormal = engine::Ref<engine::GameObject>(Group("GroupEffectNormal", BtnPig->transform()));
    GroupEffectFull = engine::Ref<engine::GameObject>(Group("GroupEffectFull", BtnPig->transform()));
}
