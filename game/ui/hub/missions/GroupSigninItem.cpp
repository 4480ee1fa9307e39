/*
 * Draws one day of the sign-in calendar and claims it when pressed. The number of rewards taken so
 * far, LoginRewardTimes, doubles as the index of the next day, and both Init and OnClick judge the
 * cell from it together with SignInUI::ClaimedToday. A press either marks the cell at once and
 * sends the claim shortly after, or opens a small box with the reward. The delayed request
 * captures no part of the cell, so it completes even if the cell is gone.
 */
#include "game/ui/hub/missions/GroupSigninItem.h"

#include <string>
#include <vector>

#include "engine/object/Later.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/missions/RewardReply.h"
#include "game/ui/hub/missions/SignInUI.h"

using namespace mission_parts;

namespace {

constexpr const char* kSource = "签到奖励";

// Gives null when the list is absent, the index lies outside it or the entry is empty. The pointer
// belongs to GameDataManager's list, so use it at once and do not keep it.
const RewardInfo* DayReward(int index) {
    const auto& rewards = GameDataManager::rewardInfoList;
    if (!rewards || index < 0 || index >= static_cast<int>(rewards->size())) return nullptr;
    return (*rewards)[index].get();
}

// An index beyond the day names gives an empty label instead of reading past the list.
std::string DayLabel(int index) {
    return index >= 0 && index < static_cast<int>(Texts::String_Days.size()) ? Extensions::ToLocale(Texts::String_Days[index]) : "";
}

}  // namespace

void GroupSigninItem::Awake() {
    button = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
    ImgIcon = Get<engine::ui::Image>(*this, "ImgIcon");
    ImgGottedIcon = Get<engine::ui::Image>(*this, "ImgGottedIcon");
    TextNum = Get<engine::ui::Text>(*this, "TextNum");
    TextDay = Get<engine::ui::Text>(*this, "TextDay");
    TextGottedNum = Get<engine::ui::Text>(*this, "TextGottedNum");
    TextGottedDay = Get<engine::ui::Text>(*this, "TextGottedDay");
    ContentDark = Widget(*this, "ContentDark");
    ContentLight = Widget(*this, "ContentLight");
    ContentGotten = Widget(*this, "ContentGotten");
    Bind(*this, gameObject(), &GroupSigninItem::OnClick);
}

void GroupSigninItem::Init(int index) {
    cacheIndex = index;
    for (auto* label : {TextDay.Get(), TextGottedDay.Get()}) {
        if (label) label->text = DayLabel(index);
    }
    const int times = UserData::LoginRewardTimes();
    // With 3 rewards taken, cells 0 to 2 are claimed, cell 3 is claimable unless today's claim is
    // done, and cell 4 onwards stays dark.
    const bool claimed = index < times;
    const bool claimable = index == times && !SignInUI::ClaimedToday();
    SetShown(ContentGotten, claimed);
    SetShown(ContentLight, !claimed && claimable);
    // The exact opposite of the light condition, so one of the two is shown and never both.
    SetShown(ContentDark, claimed || !claimable);
    // Days still to come remain pressable, because a press on them previews the reward.
    if (engine::ui::Button* live = button.Get()) live->interactable = !claimed;
    if (const RewardInfo* reward = DayReward(index)) {
        GameHelper::RewardItemCell open;
        open.amount = TextNum.Get();
        open.icon = ImgIcon.Get();
        open.frame = ImgGottedIcon.Get();
        GameHelper::FillGroupRewardItemInfo(*reward, open);
        GameHelper::RewardItemCell gotten;
        gotten.amount = TextGottedNum.Get();
        gotten.icon = ImgGottedIcon.Get();
        gotten.frame = ImgGottedIcon.Get();
        GameHelper::FillGroupRewardItemInfo(*reward, gotten);
    }
}

void GroupSigninItem::OnClick() {
    PlayButtonSound();
    const int times = UserData::LoginRewardTimes();
    // With 3 rewards taken, cell 3 claims if today is still open and previews if it is not; cell 4
    // fails the first test and previews.
    if (times >= cacheIndex && (cacheIndex != times || !SignInUI::ClaimedToday())) {
        SetShown(ContentGotten, true);
        SetShown(ContentLight, false);
        SetShown(ContentDark, true);
        // The button goes off before the delay starts, so further presses do not queue a second
        // request while this one waits.
        if (engine::ui::Button* live = button.Get()) live->interactable = false;
        // `times` is captured as it was at the press, so the day requested does not shift if the
        // counter changes during the delay.
        engine::RunAfterRealtime(0.1, [times] {
            ShowLoading(true);
            UserData::DoPurchase("SigninItem", std::to_string(times), kSource, [](bool success, const std::string& payload) {
                ShowLoading(false);
                if (!success) return;
                // The whole granted list is booked, not only its first reward.
                std::vector<RewardInfo> rewards = reward_reply::Read(payload, "SigninItem");
                GameHelper::PayReward(rewards, kSource, true);
                EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewards);
                RefreshRedDots();
            });
        });
        return;
    }
    if (const RewardInfo* reward = DayReward(cacheIndex)) ShowSmallInfoBox(ImgIcon.Get() ? ImgIcon.Get()->gameObject() : nullptr, *reward);
}
