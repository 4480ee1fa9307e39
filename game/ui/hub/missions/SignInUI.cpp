/*
 * Shows the sign-in cycle as one cell for each day but the last, which has a large item of its
 * own. Awake prepares the cell template, and Init copies it on the first run and refreshes the
 * copies later. What the large item does depends on the claim count against the cycle length: with
 * 7 rewards, 0 to 5 claims make a press preview the reward, and 6 make it the claim. That press
 * changes the look at once and sends the request shortly after.
 */
#include "game/ui/hub/missions/SignInUI.h"

#include <vector>

#include "engine/object/Later.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/missions/GroupSigninItem.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/missions/RewardReply.h"

using namespace mission_parts;

namespace {

constexpr const char* kTitle = "每日签到";
constexpr const char* kSource = "第七日签到奖励";

// A list that is not loaded counts as 0, and the callers test this count before they reach for the
// last reward.
int RewardCount() {
    const auto& rewards = GameDataManager::rewardInfoList;
    return rewards ? static_cast<int>(rewards->size()) : 0;
}

}  // namespace

bool SignInUI::ClaimedToday() { return UserData::LastLoginRewardData().Date() == UserData::Today(); }

void SignInUI::Awake() {
    TextTitle = Get<engine::ui::Text>(*this, "TextTitle");
    ImgSevenIcon = Get<engine::ui::Image>(*this, "ImgSevenIcon");
    BtnSeventDayItem = Get<engine::ui::Button>(*this, "BtnSeventDayItem");
    ContentDaily = Widget(*this, "ContentDaily");
    GroupDark = Widget(*this, "GroupDark");
    GroupLight = Widget(*this, "GroupLight");
    ContentGotted = Widget(*this, "ContentGotted");
    // The component goes on the template, so that the copies made in Init carry it already.
    if (engine::GameObject* cell = TemplateOf(ContentDaily.Get()); cell && !cell->GetComponent<GroupSigninItem>()) {
        cell->AddComponent<GroupSigninItem>();
    }
    Bind(*this, "BtnClose", &SignInUI::OnClickBtnClose);
    Bind(*this, "BtnSeventDayItem", &SignInUI::OnClickBtnSeventDayItem);
}

void SignInUI::Init() {
    if (engine::ui::Text* title = TextTitle.Get()) title->text = Extensions::ToLocale(kTitle);
    const int count = RewardCount();
    if (engine::ui::Image* icon = ImgSevenIcon.Get(); icon && count > 0) {
        icon->sprite = SpriteAt(Texts::GetRewardIconPath(*GameDataManager::rewardInfoList->back()));
    }
    const int times = UserData::LoginRewardTimes();
    if (times < 6) {
        SetShown(GroupDark, true);
        SetShown(GroupLight, false);
        // With a cycle of 7 the next branch means exactly 6 claims, and the last one means the
        // cycle is complete.
        SetShown(ContentGotted, false);
    } else if (count == times + 1) {
        // The large item is today's claim; once made today its look stays as the press left it.
        if (!ClaimedToday()) {
            SetShown(GroupLight, true);
            SetShown(ContentGotted, false);
        }
    } else {
        SetShown(GroupDark, true);
        SetShown(GroupLight, false);
        SetShown(ContentGotted, true);
    }
    engine::GameObject* content = ContentDaily.Get();
    // The children include the template: 7 rewards need the template and 6 copies, which makes 7.
    // From then on the existing cells are just refreshed.
    if (content && content->transform()->childCount() >= count) {
        for (std::size_t i = 0; i < LoginRewardItems.size(); ++i) {
            if (GroupSigninItem* cell = LoginRewardItems[i].Get()) cell->Init(static_cast<int>(i));
        }
        return;
    }
    LoginRewardItems.clear();
    // Stops one short, because the last day is the large item; a count of 0 or 1 makes no cells.
    for (int i = 0; i + 1 < count; ++i) {
        engine::GameObject* copy = CopyTemplate(content);
        auto* cell = copy ? copy->GetComponent<GroupSigninItem>() : nullptr;
        if (!cell) return;
        LoginRewardItems.emplace_back(cell);
        cell->Init(i);
    }
}

void SignInUI::OnClickBtnSeventDayItem() {
    PlayButtonSound();
    const int count = RewardCount();
    const int times = UserData::LoginRewardTimes();
    if (count == 0) return;
    // The last day is not reached yet, so the press shows what it will give.
    if (times < count - 1) {
        if (engine::ui::Image* icon = ImgSevenIcon.Get()) ShowSmallInfoBox(icon->gameObject(), *GameDataManager::rewardInfoList->back());
        return;
    }
    if (count != times + 1 || ClaimedToday()) return;
    SetShown(GroupDark, true);
    SetShown(GroupLight, false);
    SetShown(ContentGotted, true);
    // Captures the claim count and not the screen, so the request goes out and its rewards are
    // booked even if the screen is gone by then. The count doubles as the zero-based day: 6 for
    // the seventh.
    engine::RunAfterRealtime(0.1, [times] {
        ShowLoading(true);
        UserData::DoPurchase("SevenSignReward", std::to_string(times), kSource, [](bool success, const std::string& payload) {
            ShowLoading(false);
            if (!success) return;
            std::vector<RewardInfo> rewards = reward_reply::Read(payload, "SevenSignReward");
            GameHelper::PayReward(rewards, kSource, true);
            EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewards);
        });
    });
}

void SignInUI::OnClickBtnClose() {
    PlayButtonSound();
    gameObject()->SetActive(false);
    EventDispatcher::TriggerEvent(Texts::EventCloseSigninUI);
}
