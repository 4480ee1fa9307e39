/*
 * Claims the rewards for the levels gained and reveals them one after another. Init resets the
 * pop-up and sends the purchase; its reply reaches OnClaimed, which pays the rewards, builds
 * hidden cells and starts Reveal. The close button returns after a refusal or at the end of
 * Reveal, and the close click raises the event on which MainUI refreshes its entries.
 */
#include "game/ui/hub/hub/LevelUpUI.h"

#include <string>

#include "engine/routine/Waits.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/Format.h"
#include "game/core/GameEventManager.h"
#include "game/data/CurrencyType.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/widgets/PopUpParts.h"

namespace {

constexpr const char* kDesc = "冒险等级达到{0}级";
constexpr const char* kSource = "升级奖励";

}  // namespace

void LevelUpUI::Awake() {
    using layout_parts::Get;
    using layout_parts::Object;
    BtnClosePanel = Object(*this, "BtnClosePanel");
    GroupRewardParent = Object(*this, "GroupRewardParent");
    TextDesc = Get<engine::ui::Text>(*this, "TextDesc");
    TextLevel = Get<engine::ui::Text>(*this, "TextLevel");
    popup_parts::Bind(*this, "BtnClosePanel", &LevelUpUI::OnClickBtnClosePanel);
}

void LevelUpUI::Init() {
    const int level = UserLevelSystem::UserLevel();
    if (engine::ui::Text* text = TextLevel.Get()) text->text = std::to_string(level);
    if (engine::ui::Text* text = TextDesc.Get()) text->text = Format(Extensions::ToLocale(kDesc), level);
    layout_parts::SetShown(BtnClosePanel, false);
    // A reveal still running from an earlier Init would walk the new list and bring the close
    // button back too early.
    if (reveal_) StopRoutine(reveal_);
    reveal_ = {};
    rewardItems.clear();
    popup_parts::ClearAll(GroupRewardParent ? GroupRewardParent->transform() : nullptr);
    const int levels = UserLevelSystem::HasNewLevelToShowCount();
    popup_parts::ShowLoading(true);
    // The pop-up may be gone when the reply comes, so the callback holds a Ref and takes the
    // loading cover down before testing it.
    engine::Ref<LevelUpUI> self(this);
    UserData::DoPurchase("LevelUpReward", std::to_string(levels), kSource, [self, levels](bool success, const std::string&) {
        popup_parts::ShowLoading(false);
        if (LevelUpUI* popup = self.Get()) popup->OnClaimed(success, levels);
    });
}

void LevelUpUI::OnClaimed(bool success, int levels) {
    // Nothing was granted: show nothing and let the player leave.
    if (!success) {
        layout_parts::SetShown(BtnClosePanel, true);
        return;
    }
    engine::Transform* parent = GroupRewardParent ? GroupRewardParent->transform() : transform();
    for (int n = 0; n < levels; ++n) {
        // The whole reward list is paid once per level: 3 levels with 2 rewards each pay 6 times
        // and build up to 6 cells.
        for (RewardInfo reward : UserLevelSystem::LevelUpRewards()) {
            GameHelper::PayReward(reward, kSource, true);
            GroupRewardItem* cell = GroupRewardItem::Create(parent);
            // The reward is already paid here, so a missing cell costs only its display.
            if (!cell) continue;
            cell->Init(reward);
            cell->HideParent();
            cell->DisableBtn();
            rewardItems.emplace_back(cell);
        }
    }
    if (gameObject()->activeInHierarchy()) reveal_ = StartRoutine(Reveal());
    GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, CurrencyType::Energy);
}

engine::Routine LevelUpUI::Reveal() {
    co_await engine::WaitForSecondsRealtime(FirstRevealDelay);
    for (std::size_t i = 0; i < rewardItems.size(); ++i) {
        // A destroyed cell is skipped but still takes its gap: 4 entries bring the close button
        // after 0.5 + 4 × 0.1 = 0.9 seconds.
        if (GroupRewardItem* cell = rewardItems[i].Get()) cell->ShowParent();
        co_await engine::WaitForSecondsRealtime(RevealGap);
    }
    layout_parts::SetShown(BtnClosePanel, true);
    reveal_ = {};
}

void LevelUpUI::OnClickBtnClosePanel() {
    popup_parts::PlayButtonSound();
    gameObject()->SetActive(false);
    EventDispatcher::TriggerEvent(Texts::EventCloseLevelUpUI);
}
