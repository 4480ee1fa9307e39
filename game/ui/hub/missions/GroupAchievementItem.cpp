/*
 * Fills one achievement row from a shared quest record and sends its claim. Init stores the
 * record, and the button handlers later read the quest id and the go-to target from it, so a row
 * without a record ignores a claim. The answer to a claim arrives in a callback that may outlast
 * the row, which is why it looks up the row, the menu and the mission screen again.
 */
#include "game/ui/hub/missions/GroupAchievementItem.h"

#include "game/core/EasyDiamondParameter.h"
#include "game/core/EventDispatcher.h"
#include "game/data/RewardInfo.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/missions/MissionUI.h"
#include "game/ui/hub/missions/QuestClaims.h"
#include "game/ui/hub/root/GameMenu.h"

using namespace mission_parts;

void GroupAchievementItem::Awake() {
    ImgIcon = Get<engine::ui::Image>(*this, "ImgIcon");
    ImgQuality = Get<engine::ui::Image>(*this, "ImgQuality");
    TextAmount = Get<engine::ui::Text>(*this, "TextAmount");
    TextSlider = Get<engine::ui::Text>(*this, "TextSlider");
    TextDes = Get<engine::ui::Text>(*this, "TextDes");
    SliderValue = Get<engine::ui::Slider>(*this, "SliderValue");
    BtnGet = Widget(*this, "BtnGet");
    BtnGoto = Widget(*this, "BtnGoto");
    BtnGotted = Widget(*this, "BtnGotted");
    if (engine::GameObject* slot = Find(*this, "GroupRewardItem")) {
        // A cell already on the slot is reused; one is created under the slot only when there is
        // none, so the row has a single reward cell.
        GroupRewardItem* cell = slot->GetComponent<GroupRewardItem>();
        if (!cell) cell = GroupRewardItem::Create(slot->transform());
        RewardItem = engine::Ref<GroupRewardItem>(cell);
    }
    Bind(*this, BtnGet.Get(), &GroupAchievementItem::OnClickBtnGet);
    Bind(*this, BtnGoto.Get(), &GroupAchievementItem::OnClickBtnGoto);
    Bind(*this, BtnGotted.Get(), &GroupAchievementItem::OnClickBtnGotted);
}

void GroupAchievementItem::Init(std::shared_ptr<SurvivalQuestsDynamicInfo> info, int index) {
    CurrentInfo = std::move(info);
    curIndex = index;
    // A null record leaves the widgets as they were.
    if (!CurrentInfo) return;
    const QuestsState state = CurrentInfo->QuestsState;
    quest_claims::ShowButtons(state, BtnGet, BtnGotted, BtnGoto);
    quest_claims::ShowRow(*CurrentInfo, TextAmount.Get(), TextDes.Get(), SliderValue.Get(), TextSlider.Get());
    // The row has room for one reward: the first of the list is shown, and with an empty list the
    // cell is left untouched.
    if (GroupRewardItem* cell = RewardItem.Get(); cell && CurrentInfo->StaticData && !CurrentInfo->StaticData->Rewards.empty()) {
        cell->Init(RewardInfo::FromRewardInfo(CurrentInfo->StaticData->Rewards.front()));
    }
}

void GroupAchievementItem::OnClickBtnGet() {
    if (!CurrentInfo || !CurrentInfo->StaticData) return;
    PlayButtonSound();
    // The callback captures this Ref and not the bare pointer, since the row may be gone when the
    // answer comes.
    engine::Ref<GroupAchievementItem> self(this);
    quest_claims::Claim(CurrentInfo->StaticData->Id, "Quests", "成就奖励", [self](bool claimed) {
        GroupAchievementItem* row = self.Get();
        if (claimed && row) {
            GameMenu* menu = GameMenu::Instance.Get();
            engine::GameObject* to = menu ? menu->ImgDiamond() : nullptr;
            // The flight needs both ends, the row's icon and the menu's diamond image; without
            // either one it is skipped and the claim still stands.
            if (engine::ui::Image* icon = row->ImgIcon.Get(); icon && to) {
                EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds,
                                              EasyDiamondParameter(icon->transform()->position(), to->transform()->position(),
                                                                   CurrencyType::Diamond, 0));
            }
            if (engine::GameObject* gotted = row->BtnGotted.Get()) {
                if (auto* image = gotted->GetComponent<engine::ui::Image>()) image->material = GrayMaterial();
            }
        }
        // Runs for a refused claim too, and even when the row is gone, so the list is set up again
        // after each answer.
        if (MissionUI* screen = MissionUI::Instance.Get()) screen->InitNormal();
    });
}

void GroupAchievementItem::OnClickBtnGoto() {
    PlayButtonSound();
    // The target is the type of the first condition; a quest without conditions goes nowhere, but
    // the screen is still hidden.
    if (CurrentInfo && CurrentInfo->StaticData && !CurrentInfo->StaticData->Conditions.empty()) {
        GameHelper::DoGotoTarget(CurrentInfo->StaticData->Conditions.front().Type);
    }
    if (MissionUI* screen = MissionUI::Instance.Get()) screen->gameObject()->SetActive(false);
}

void GroupAchievementItem::OnClickBtnGotted() { PlayButtonSound(); }
