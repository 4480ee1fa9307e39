/*
 * Runs the newbie seven-day screen: day tabs, the chosen day's missions, a row of tier chests and
 * a separate final chest. DayIndex ties tabs and list together: a tab writes it, then calls
 * InitMissionItem and CreatDayItem through Instance. Newbie activity points drive the bar and,
 * through Check, the state of the final chest. Check also sets isShowInfo, which decides whether
 * pressing that chest previews its content or claims it from the server.
 */
#include "game/ui/hub/missions/NewbieSevenUI.h"

#include <algorithm>
#include <string>

#include "engine/object/Later.h"
#include "engine/ui/RectTransform.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/ActivityLoginReward.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/meta/BagSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/missions/GroupNewBieItem.h"
#include "game/ui/hub/missions/GroupNewbieRewardItem.h"
#include "game/ui/hub/missions/GroupTabDay.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/missions/RewardReply.h"

SC_STATIC(NewbieSevenUI, Instance);

using namespace mission_parts;

namespace {

constexpr const char* kSource = "开服七日乐奖励";
// Passed to the tier cells both on Init and on a click, so the two always agree on the kind.
constexpr int kNewbieKind = 1;

int TierEntries() {
    const auto& dic = GameDataManager::NewbieSevenRewardDic;
    return dic ? static_cast<int>(dic->size()) : 0;
}

// The final chest's row: the last of the table; none for an empty table.
const ActivityLoginReward* FinalRow() {
    const auto& rows = GameDataManager::NewbieSevenRewardDatas;
    // The count comes from the dictionary but the row from the separate list, hence the check
    // against the list's size. 6 entries give index 5.
    const int index = TierEntries() - 1;
    if (!rows || index < 0 || index >= static_cast<int>(rows->size())) return nullptr;
    return (*rows)[index].get();
}

// Looks only at the first reward of the row. The result points into BagSystem's table, so use it
// at once and do not keep it.
const RewardInfo* ChoiceChestOf(const ActivityLoginReward* row) {
    if (!row || !row->Reward || row->Reward->empty()) return nullptr;
    auto found = BagSystem::ChoiceAndRandomChestDataDic.find(row->Reward->front().ItemId);
    return found == BagSystem::ChoiceAndRandomChestDataDic.end() ? nullptr : &found->second;
}

}  // namespace

void NewbieSevenUI::Awake() {
    TextTitle = Get<engine::ui::Text>(*this, "TextTitle");
    TextActivityNow = Get<engine::ui::Text>(*this, "TextActivityNow");
    ImgActivityNow = Get<engine::ui::Image>(*this, "ImgActivityNow");
    SliderActivityValue = Get<engine::ui::Slider>(*this, "SliderActivityValue");
    BtnActivityItemFinally = Get<engine::ui::Button>(*this, "BtnActivityItemFinally");
    ContentDays = Widget(*this, "ContentDays");
    ContentActivity = Widget(*this, "ContentActivity");
    ContentItem = Widget(*this, "ContentItem");
    if (engine::ui::Button* chest = BtnActivityItemFinally.Get()) {
        engine::GameObject& object = *chest->gameObject();
        // These parts are looked up from the chest button, not from the screen.
        ImgNoGet = layout_parts::Object(*chest, "ImgNoGet");
        ImgGotted = layout_parts::Object(*chest, "ImgGotted");
        TextActvityAmount = Get<engine::ui::Text>(*chest, "TextActvityAmount");
        // The player is only prepared here; Check starts and stops the shake.
        finalAnim = engine::Ref<engine::Animation>(PlayerOf(object, {"Shake"}, true));
    }
    // The three templates get their cell components before Init makes copies, so the copies come
    // with them.
    if (engine::GameObject* tab = TemplateOf(ContentDays.Get()); tab && !tab->GetComponent<GroupTabDay>()) tab->AddComponent<GroupTabDay>();
    if (engine::GameObject* row = TemplateOf(ContentItem.Get()); row && !row->GetComponent<GroupNewBieItem>()) {
        row->AddComponent<GroupNewBieItem>();
    }
    if (engine::GameObject* tier = TemplateOf(ContentActivity.Get()); tier && !tier->GetComponent<GroupNewbieRewardItem>()) {
        tier->AddComponent<GroupNewbieRewardItem>();
    }
    Bind(*this, "BtnActivityItemFinally", &NewbieSevenUI::OnClickBtnActivityItemFinally);
    Bind(*this, "BtnClose", &NewbieSevenUI::OnClickBtnClose);
    Instance = engine::Ref<NewbieSevenUI>(this);
}

void NewbieSevenUI::OnDestroy() {
    if (Instance.Get() == this) Instance = {};
}

void NewbieSevenUI::Init() {
    // Set before CreatRewardItem, whose call to Check may turn it off when the final chest can be
    // claimed. Without a reward table it stays on.
    isShowInfo = true;
    CreatDayItem();
    CreatRewardItem();
    engine::Ref<NewbieSevenUI> self(this);
    // Tabs and chests appear at once, the mission list 0.1 seconds later in real time. DayIndex is
    // read when the delay ends, so a tab pressed meanwhile counts, and the Ref covers a screen
    // destroyed before then.
    engine::RunAfterRealtime(0.1, [self] {
        NewbieSevenUI* screen = self.Get();
        if (!screen) return;
        if (engine::GameObject* content = screen->ContentItem.Get()) {
            if (auto* rect = content->GetComponent<engine::ui::RectTransform>()) rect->SetAnchoredPosition({0, -3});
        }
        screen->InitMissionItem(screen->DayIndex);
    });
}

void NewbieSevenUI::CreatDayItem() {
    // Only the template stays. Each new tab reads DayIndex in its Init, so rebuilding the row is
    // what moves the highlight.
    ClearFrom(ContentDays.Get(), 1);
    for (int i = 0; i < 7; ++i) {
        engine::GameObject* copy = CopyTemplate(ContentDays.Get());
        auto* tab = copy ? copy->GetComponent<GroupTabDay>() : nullptr;
        if (!tab) return;
        tab->Init(i);
    }
}

void NewbieSevenUI::InitMissionItem(int day) {
    engine::GameObject* content = ContentItem.Get();
    ClearFrom(content, 1);
    missionFinished.clear();
    missionUnfinished.clear();
    missionGotted.clear();
    for (const auto& [id, entry] : UserData::NewbieSevenDynamicInfoDic) {
        // The day is part of the static data, so an entry without it cannot be placed and is left
        // out.
        if (!entry || !entry->StaticData || entry->StaticData->Days != day) continue;
        if (entry->QuestsState == QuestsState::Gotted) missionGotted.push_back(entry);
        else if (entry->QuestsState == QuestsState::Doing) missionUnfinished.push_back(entry);
        else if (entry->QuestsState == QuestsState::Finished) missionFinished.push_back(entry);
    }
    int position = 0;
    // Claimable missions come first, then those in progress, then the claimed ones; `position`
    // runs on across the three lists.
    for (const Entries* list : {&missionFinished, &missionUnfinished, &missionGotted}) {
        for (const auto& entry : *list) {
            engine::GameObject* copy = CopyTemplate(content);
            auto* row = copy ? copy->GetComponent<GroupNewBieItem>() : nullptr;
            if (!row) return;
            row->Init(entry, position++);
        }
    }
}

void NewbieSevenUI::CreatRewardItem() {
    FreshRewardItem();
    ClearFrom(ContentActivity.Get(), 2);
    // Stops one short, as the last entry is the final chest with its own button: 6 entries give
    // tiers 0 to 4. An empty table gives none.
    for (int i = 0; i + 1 < TierEntries(); ++i) {
        engine::GameObject* copy = CopyTemplate(ContentActivity.Get());
        auto* tier = copy ? copy->GetComponent<GroupNewbieRewardItem>() : nullptr;
        if (!tier) return;
        engine::Ref<GroupNewbieRewardItem> cell(tier);
        if (auto* button = copy->GetComponent<engine::ui::Button>()) {
            // Resolved at each press, so a listener that outlives its cell does nothing.
            button->onClick.AddListener([cell] {
                if (GroupNewbieRewardItem* live = cell.Get()) live->OnClick(kNewbieKind);
            });
        }
        tier->Init(i, kNewbieKind);
    }
}

void NewbieSevenUI::FreshRewardItem() {
    const int points = UserData::ActivityLevelNewbie();
    if (engine::ui::Text* text = TextActivityNow.Get()) text->text = std::to_string(points);
    const ActivityLoginReward* last = FinalRow();
    if (engine::ui::Slider* bar = SliderActivityValue.Get()) {
        // The final chest's threshold is the full bar: 30 points of 60 give 0.5. A threshold of 0
        // gives an empty bar instead of a division by zero.
        bar->SetValueWithoutNotify(last && last->Count != 0 ? static_cast<float>(points) / static_cast<float>(last->Count) : 0.0f);
    }
    if (!last) {
        // No table: no final chest to show or claim.
        if (engine::ui::Button* chest = BtnActivityItemFinally.Get()) chest->interactable = false;
        if (engine::ui::Text* label = TextActvityAmount.Get()) label->text.clear();
        return;
    }
    Check(BtnActivityItemFinally.Get() ? BtnActivityItemFinally.Get()->gameObject() : nullptr, points, TierEntries() - 1);
    // The label changes only when the final reward is found among the choice chests; otherwise it
    // keeps its text.
    if (const RewardInfo* chest = ChoiceChestOf(last); chest && TextActvityAmount.Get()) {
        TextActvityAmount.Get()->text = chest->RealName();
    }
}

// Leaves the final chest in one of three states. With a threshold of 100, 80 points mean still and
// preview only, 100 points mean shaking and claimable, and 100 points with 100 in the claimed list
// mean claimed and switched off.
void NewbieSevenUI::Check(engine::GameObject* chest, int points, int index) {
    const auto& rows = GameDataManager::NewbieSevenRewardDatas;
    if (!rows || index < 0 || index >= static_cast<int>(rows->size())) return;
    const int threshold = (*rows)[index]->Count;
    auto* button = chest ? chest->GetComponent<engine::ui::Button>() : nullptr;
    SetShown(ImgNoGet, true);
    SetShown(ImgGotted, false);
    if (points < threshold) {
        SetLooping(finalAnim, false);
        isShowInfo = true;
        return;
    }
    SetLooping(finalAnim, true);
    if (button) button->interactable = true;
    // From here a press on the chest claims it instead of opening the preview.
    isShowInfo = false;
    const std::vector<int>* claimed = UserData::ActivityNewbieChestList();
    // Claimed chests are recorded by their threshold, not by their index. This runs after the
    // claimable state is set and overrides it.
    if (claimed && std::find(claimed->begin(), claimed->end(), threshold) != claimed->end()) {
        SetShown(ImgNoGet, false);
        SetLooping(finalAnim, false);
        if (button) button->interactable = false;
        SetShown(ImgGotted, true);
    }
}

void NewbieSevenUI::OnClickBtnActivityItemFinally() {
    PlayButtonSound();
    if (isShowInfo) {
        EventDispatcher::TriggerEvent(Texts::EventClostShowInfo);
        if (const RewardInfo* chest = ChoiceChestOf(FinalRow())) EventDispatcher::TriggerEvent(Texts::EventOpenShowEquipmentPopUpUI, *chest);
        return;
    }
    if (!FinalRow()) return;
    ShowLoading(true);
    engine::Ref<NewbieSevenUI> self(this);
    // The chest is sent as the entry count, one more than its index in the table: with 6 entries,
    // "6" for index 5.
    UserData::DoPurchase("NewbieSevenChoiceSEquips", std::to_string(TierEntries()), kSource,
                         [self](bool success, const std::string& payload) {
                             // Comes before the success test so that a failed claim also ends the
                             // loading indicator.
                             ShowLoading(false);
                             if (!success) return;
                             std::vector<RewardInfo> rewards = reward_reply::Read(payload, "NewbieSevenChoiceSEquips");
                             GameHelper::PayReward(rewards, kSource, true);
                             EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewards);
                             // The rewards above are paid and shown even if the screen is gone by
                             // the time the reply arrives; only the widgets need it alive.
                             NewbieSevenUI* screen = self.Get();
                             if (!screen) return;
                             SetShown(screen->ImgNoGet, false);
                             SetLooping(screen->finalAnim, false);
                             // isShowInfo is still false at this point, so switching the button
                             // off is what keeps another press from sending the claim again.
                             if (engine::ui::Button* chest = screen->BtnActivityItemFinally.Get()) chest->interactable = false;
                             SetShown(screen->ImgGotted, true);
                         });
}

void NewbieSevenUI::OnClickBtnClose() {
    PlayButtonSound();
    gameObject()->SetActive(false);
}
