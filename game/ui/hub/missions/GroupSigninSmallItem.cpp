/*
 * Draws one day of an activity sign-in and claims it when pressed. Init keeps its own copy of the
 * day's rewards and compares the day number with the days reached and the days claimed, both read
 * from biweekly_source. OnClick uses the stored copy to decide between a preview and a claim. The
 * claim's JSON is built before a short delay, so the request and its reply work without the cell.
 */
#include "game/ui/hub/missions/GroupSigninSmallItem.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/object/Later.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/data/Texts.h"
#include "game/player/UserPrefsX.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/missions/BiweeklySource.h"
#include "game/ui/hub/missions/GroupImageEffect.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/missions/RewardReply.h"
#include "game/player/UserData.h"

using namespace mission_parts;

namespace {

constexpr const char* kSource = "活动签到奖励";

}  // namespace

void GroupSigninSmallItem::Awake() {
    button = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
    ImgIcon = Get<engine::ui::Image>(*this, "ImgIcon");
    ImgGottenIcon = Get<engine::ui::Image>(*this, "ImgGottenIcon");
    TextNum = Get<engine::ui::Text>(*this, "TextNum");
    TextDay = Get<engine::ui::Text>(*this, "TextDay");
    TextGottenNum = Get<engine::ui::Text>(*this, "TextGottenNum");
    TextGottenDay = Get<engine::ui::Text>(*this, "TextGottenDay");
    ContentDark = Widget(*this, "ContentDark");
    ContentLight = Widget(*this, "ContentLight");
    ContentGotten = Widget(*this, "ContentGotten");
    if (engine::GameObject* sparkle = Find(*this, "GroupImageEffect")) {
        GroupImageEffect* found = sparkle->GetComponent<GroupImageEffect>();
        // The effect component is added only if the layout object has none, so a repeated lookup
        // does not stack a second one.
        if (!found) found = sparkle->AddComponent<GroupImageEffect>();
        effect = engine::Ref<GroupImageEffect>(found);
    }
    Bind(*this, gameObject(), &GroupSigninSmallItem::OnClick);
}

void GroupSigninSmallItem::Init(int activityId, int index, const DayRewardInfo& dayReward) {
    cacheActivityId = activityId;
    cacheIndex = index;
    cacheDayRewardInfo = dayReward;
    const int day = dayReward.Day;
    // Refers to the stored copy, not the argument; OnClick reads the same copy later.
    const std::vector<RewardInfo>& rewards = cacheDayRewardInfo.Rewards;
    // The label goes by the cell's index, while the claim state below goes by the day number.
    const std::string label = index >= 0 && index < static_cast<int>(Texts::String_Days.size())
                                  ? Extensions::ToLocale(Texts::String_Days[index])
                                  : std::string();
    for (auto* text : {TextDay.Get(), TextGottenDay.Get()}) {
        if (text) text->text = label;
    }
    engine::ui::Button* live = button.Get();
    if (live) live->interactable = false;
    const std::vector<int> claimedDays = biweekly_source::DayRewardsGetList(activityId);
    const int reached = biweekly_source::Days(activityId);
    // With 3 days reached and days 1 and 2 claimed, day 3 is lit and sparkles, and day 4 stays
    // dark but can be pressed for a preview. If day 2 had not been claimed it would be lit without
    // the sparkle, since that needs the day to equal the days reached.
    const bool claimed = std::find(claimedDays.begin(), claimedDays.end(), day) != claimedDays.end();
    SetShown(ContentGotten, claimed);
    SetShown(ContentLight, !claimed && reached >= day);
    if (live) live->interactable = !claimed;
    // The dark content is on in every state; the light and claimed contents are what tell the
    // states apart.
    SetShown(ContentDark, true);
    if (GroupImageEffect* sparkle = effect.Get()) sparkle->SetShow(!claimed && day == reached);
    // The cell has room for the first reward only, though a claim pays the whole list. An empty
    // list leaves icons and amounts unchanged.
    if (!rewards.empty()) {
        GameHelper::RewardItemCell open;
        open.amount = TextNum.Get();
        open.icon = ImgIcon.Get();
        GameHelper::FillGroupRewardItemInfo(rewards.front(), open);
        GameHelper::RewardItemCell gotten;
        gotten.amount = TextGottenNum.Get();
        gotten.icon = ImgGottenIcon.Get();
        GameHelper::FillGroupRewardItemInfo(rewards.front(), gotten);
    }
}

void GroupSigninSmallItem::OnClick() {
    PlayButtonSound();
    const std::vector<RewardInfo>& rewards = cacheDayRewardInfo.Rewards;
    // A day not reached yet is never claimed from here: the press shows its first reward, or
    // nothing if it has none.
    if (biweekly_source::Days(cacheActivityId) < cacheDayRewardInfo.Day) {
        if (!rewards.empty()) ShowSmallInfoBox(gameObject(), rewards.front());
        return;
    }
    SetShown(ContentGotten, true);
    SetShown(ContentLight, false);
    SetShown(ContentDark, true);
    // Disabled before the delayed request, so pressing again does not send the same day twice
    // while it is pending.
    if (engine::ui::Button* live = button.Get()) live->interactable = false;
    // An ordered_json keeps its keys in insertion order, so activityId is stored ahead of day.
    nlohmann::ordered_json request;
    request["activityId"] = cacheActivityId;
    request["day"] = cacheDayRewardInfo.Day;
    const std::string payload = UserPrefsX::ToJson(request);
    // Only the finished text is captured, so a later Init on this cell cannot change which day is
    // requested.
    engine::RunAfterRealtime(0.1, [payload] {
        ShowLoading(true);
        UserData::DoPurchase("ActivitySigninItem", payload, kSource, [](bool success, const std::string& reply) {
            ShowLoading(false);
            if (!success) return;
            // The whole granted list is booked, not only its first reward.
            std::vector<RewardInfo> rewards = reward_reply::Read(reply, "ActivitySigninItem");
            GameHelper::PayReward(rewards, kSource, true);
            EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewards);
            RefreshRedDots();
        });
    });
}
