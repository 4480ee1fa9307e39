/*
 * Draws one task row of the seven-day screen and sends its claim. Awake finds the widgets and
 * binds the buttons, and Init fills them from the shared quest, whose state picks the visible
 * button. OnClickBtnGet measures the flight positions before the request, so the reply carries
 * plain values and needs nothing from the row itself. The reply then refreshes the live
 * NewbieSevenUI, if there still is one.
 */
#include "game/ui/hub/missions/GroupNewBieItem.h"

#include "game/core/EasyDiamondParameter.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/missions/NewbieSevenUI.h"
#include "game/ui/hub/missions/QuestClaims.h"
#include "game/ui/hub/root/GameMenu.h"

using namespace mission_parts;

void GroupNewBieItem::Awake() {
    TextDes = Get<engine::ui::Text>(*this, "TextDes");
    TextSlider = Get<engine::ui::Text>(*this, "TextSlider");
    TextAmountDiamond = Get<engine::ui::Text>(*this, "TextAmountDiamond");
    TextAmountActvity = Get<engine::ui::Text>(*this, "TextAmountActvity");
    SliderValue = Get<engine::ui::Slider>(*this, "SliderValue");
    BtnGet = Widget(*this, "BtnGet");
    BtnGoto = Widget(*this, "BtnGoto");
    BtnGotted = Widget(*this, "BtnGotted");
    Bind(*this, BtnGet.Get(), &GroupNewBieItem::OnClickBtnGet);
    Bind(*this, BtnGoto.Get(), &GroupNewBieItem::OnClickBtnGoto);
    Bind(*this, BtnGotted.Get(), &GroupNewBieItem::OnClickBtnGotted);
}

void GroupNewBieItem::Init(std::shared_ptr<SurvivalQuestsDynamicInfo> info, int index) {
    CurrentInfo = std::move(info);
    curIndex = index;
    if (!CurrentInfo) return;
    const QuestsState state = CurrentInfo->QuestsState;
    quest_claims::ShowButtons(state, BtnGet, BtnGotted, BtnGoto);
    quest_claims::ShowRow(*CurrentInfo, TextAmountActvity.Get(), TextDes.Get(), SliderValue.Get(), TextSlider.Get());
    const auto* data = CurrentInfo->StaticData.get();
    // The diamond amount is read from the second reward, Rewards[1]; with fewer than two rewards
    // the label keeps its previous text.
    if (engine::ui::Text* diamonds = TextAmountDiamond.Get(); diamonds && data && data->Rewards.size() > 1) {
        diamonds->text = std::to_string(data->Rewards[1].Count);
    }
}

void GroupNewBieItem::OnClickBtnGet() {
    if (!CurrentInfo) return;
    PlayButtonSound();
    engine::GameObject* button = BtnGet.Get();
    NewbieSevenUI* screen = NewbieSevenUI::Instance.Get();
    engine::ui::Text* points = screen ? screen->TextActivityNow.Get() : nullptr;
    GameMenu* menu = GameMenu::Instance.Get();
    engine::GameObject* diamond = menu ? menu->ImgDiamond() : nullptr;
    // A missing button gives the zero vector as the start, and a missing target falls back to the
    // start, so that flight covers no distance instead of reading a null object.
    const engine::Vector3 from = button ? button->transform()->position() : engine::Vector3{};
    const engine::Vector3 toPoints = points ? points->transform()->position() : from;
    const engine::Vector3 toDiamond = diamond ? diamond->transform()->position() : from;
    quest_claims::Claim(CurrentInfo->Id, "NewbieSeven", "开服七日乐奖励领取", [from, toPoints, toDiamond](bool claimed) {
        if (claimed) {
            // Reward-tier rows listen for this event and close their previews.
            EventDispatcher::TriggerEvent(Texts::EventClostShowInfo);
            EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds,
                                          EasyDiamondParameter(from, toPoints, CurrencyType::NewbieSevenActivity, 0));
            EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds, EasyDiamondParameter(from, toDiamond, CurrencyType::Diamond, 0));
        }
        // The screen is looked up again because it may have changed during the request. Its
        // DayIndex is read now, so the day rebuilt is the one selected when the reply comes, and
        // this happens after a refusal as well.
        if (NewbieSevenUI* live = NewbieSevenUI::Instance.Get()) {
            live->InitMissionItem(live->DayIndex);
            live->CreatRewardItem();
        }
    });
}

void GroupNewBieItem::OnClickBtnGoto() {
    PlayButtonSound();
    // The first condition alone decides where to go; the screen is hidden even when there is none.
    if (CurrentInfo && CurrentInfo->StaticData && !CurrentInfo->StaticData->Conditions.empty()) {
        GameHelper::DoGotoTarget(CurrentInfo->StaticData->Conditions.front().Type);
    }
    if (NewbieSevenUI* screen = NewbieSevenUI::Instance.Get()) screen->gameObject()->SetActive(false);
}

void GroupNewBieItem::OnClickBtnGotted() { PlayButtonSound(); }
