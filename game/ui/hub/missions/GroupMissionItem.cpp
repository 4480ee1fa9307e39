/*
 * Draws one quest row and handles its claim, go-to and claimed buttons. The widgets are found by
 * name or remapped from the row it was cloned from, and must be in place before Awake binds the
 * buttons. Init then stores the shared quest and draws the row from its state. A claim is sent
 * through quest_claims, and its reply works on whichever MissionUI is live by then, so neither the
 * row nor the screen has to outlive the request.
 */
#include "game/ui/hub/missions/GroupMissionItem.h"

#include "engine/object/CloneMap.h"

#include "game/core/EasyDiamondParameter.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/missions/MissionUI.h"
#include "game/ui/hub/missions/QuestClaims.h"

namespace {

using namespace mission_parts;

constexpr const char* kGold = "UIAssets/UISprites/MissionIcons/ItemIcon_Trophy_Gold";
constexpr const char* kSilver = "UIAssets/UISprites/MissionIcons/ItemIcon_Trophy_Silver";

}  // namespace

void GroupMissionItem::FindWidgets() {
    widgetsFound_ = true;
    ImgMissionIcon = Get<engine::ui::Image>(*this, "ImgMissionIcon");
    TextMissionAmount = Get<engine::ui::Text>(*this, "TextMissionAmount");
    TextMissionProgress = Get<engine::ui::Text>(*this, "TextMissionProgress");
    TextDes = Get<engine::ui::Text>(*this, "TextDes");
    SliderMission = Get<engine::ui::Slider>(*this, "SliderMission");
    BtnGet = Widget(*this, "BtnGet");
    BtnGoto = Widget(*this, "BtnGoto");
    BtnGotted = Widget(*this, "BtnGotted");
    ImgGottedBg = Widget(*this, "ImgGottedBg");
}

// A clone starts with references to the source row's widgets, so each is swapped for its
// counterpart in the copy. A widget added to FindWidgets has to be added here too.
void GroupMissionItem::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    ImgMissionIcon = map.Remap(ImgMissionIcon);
    for (auto* text : {&TextMissionAmount, &TextMissionProgress, &TextDes}) *text = map.Remap(*text);
    SliderMission = map.Remap(SliderMission);
    for (auto* object : {&BtnGet, &BtnGoto, &BtnGotted, &ImgGottedBg}) *object = map.Remap(*object);
}

void GroupMissionItem::Awake() {
    // The lookup is skipped when the widgets are already known, but the bindings are made for
    // every instance because they tie its own buttons to its own methods.
    if (!widgetsFound_) FindWidgets();
    Bind(*this, BtnGet.Get(), &GroupMissionItem::OnClickBtnGet);
    Bind(*this, BtnGoto.Get(), &GroupMissionItem::OnClickBtnGoto);
    Bind(*this, BtnGotted.Get(), &GroupMissionItem::OnClickBtnGotted);
}

void GroupMissionItem::Init(std::shared_ptr<SurvivalQuestsDynamicInfo> info, int index) {
    CurrentInfo = std::move(info);
    curIndex = index;
    // With no quest the row keeps its earlier look, which is why the click handlers test
    // CurrentInfo again.
    if (!CurrentInfo) return;
    const QuestsState state = CurrentInfo->QuestsState;
    quest_claims::ShowButtons(state, BtnGet, BtnGotted, BtnGoto);
    SetShown(ImgGottedBg, state == QuestsState::Gotted);
    quest_claims::ShowRow(*CurrentInfo, TextMissionAmount.Get(), TextDes.Get(), SliderMission.Get(), TextMissionProgress.Get());
    // Weekly gets the gold trophy and daily the silver one; for another type the sprite stays as
    // it was.
    if (engine::ui::Image* icon = ImgMissionIcon.Get(); icon && CurrentInfo->StaticData) {
        if (CurrentInfo->StaticData->AcceptType == AcceptType::Weekly) icon->sprite = SpriteAt(kGold);
        else if (CurrentInfo->StaticData->AcceptType == AcceptType::Daily) icon->sprite = SpriteAt(kSilver);
    }
}

void GroupMissionItem::OnClickBtnGet() {
    if (!CurrentInfo || !CurrentInfo->StaticData) return;
    EventDispatcher::TriggerEvent(Texts::EventCloseMissionShowInfo);
    PlayButtonSound();
    // Id and type are copied out now, since Init may put another quest in CurrentInfo before the
    // reply arrives.
    const int questId = CurrentInfo->StaticData->Id;
    const AcceptType type = CurrentInfo->StaticData->AcceptType;
    engine::Ref<GroupMissionItem> self(this);
    // The row is marked claimed by the reply, not before it: a refused claim stays claimable.
    quest_claims::Claim(questId, "Quests", "任务奖励", [self, type](bool claimed) {
        MissionUI* screen = MissionUI::Instance.Get();
        if (!screen) return;
        const bool weekly = type == AcceptType::Weekly;
        if (claimed) {
            screen->RefreshUI(weekly ? 1 : 0);
            // The row is resolved only after RefreshUI; if it is gone by then, the flight of
            // points is skipped.
            GroupMissionItem* row = self.Get();
            engine::GameObject* from = row ? row->BtnGet.Get() : nullptr;
            engine::ui::Text* to = screen->TextActivityNow.Get();
            if (from && to) {
                EventDispatcher::TriggerEvent(
                    Texts::EventSpawnUIDiamonds,
                    EasyDiamondParameter(from->transform()->position(), to->transform()->position(),
                                         weekly ? CurrencyType::WeeklyLevel : CurrencyType::DailyLevel, 0));
            }
        }
        // This sits outside the claimed test, so the list is set up again after a refused claim
        // too.
        if (weekly) screen->InitWeekly();
        else if (type == AcceptType::Daily) screen->InitDaily();
    });
}

void GroupMissionItem::OnClickBtnGoto() {
    PlayButtonSound();
    // Only the first condition picks the destination; without one, the screen is still hidden
    // below.
    if (CurrentInfo && CurrentInfo->StaticData && !CurrentInfo->StaticData->Conditions.empty()) {
        GameHelper::DoGotoTarget(CurrentInfo->StaticData->Conditions.front().Type);
    }
    if (MissionUI* screen = MissionUI::Instance.Get()) screen->gameObject()->SetActive(false);
}

void GroupMissionItem::OnClickBtnGotted() { PlayButtonSound(); }
