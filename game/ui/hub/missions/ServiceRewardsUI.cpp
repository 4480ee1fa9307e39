/*
 * Shows two neighbouring entries of a repeating reward list and claims the first of them through a
 * purchase request. Awake looks up the widgets and animation players once; Init derives both
 * indices from the claim count and paints everything from them, so it needs Awake to have run. A
 * granted press repaints today's parts by itself, without going through Init again. Widgets are
 * tested before use, so a missing one drops just its own part of the picture.
 */
#include "game/ui/hub/missions/ServiceRewardsUI.h"

#include <string>

#include "engine/object/Later.h"
#include "engine/ui/Button.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/MathUtils.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/missions/RewardReply.h"

using namespace mission_parts;

namespace {

constexpr const char* kSource = "签到奖励";
constexpr const char* kGetted = "已领取";
constexpr const char* kGet = "领取";
constexpr const char* kChestClip = "ServiceRewards_Chest";
constexpr const char* kLightClip = "ServiceRewardsUI_Light";
constexpr float kEntrance = 2.33f;

// Compares calendar dates, not elapsed hours: after a claim at 23:50 the next one opens at
// midnight.
bool ClaimedToday() { return UserData::LastDayRewardData().Date() == UserData::Today(); }

// Passing false clears the material, which undoes an earlier graying.
void SetGray(const engine::Ref<engine::ui::Image>& image, bool gray) {
    if (engine::ui::Image* live = image.Get()) live->material = gray ? GrayMaterial() : nullptr;
}

// Just the offline-coin type has an amount to show, and its Count is read as hours; other types
// and a null reward give an empty text.
std::string CountText(const RewardInfo* reward) {
    if (!reward || reward->Type != RewardType::OfflineCoin) return "";
    return MathUtils::GetSpecialUnitNumber(ServiceRewardsUI::OfflineCoinAmount(reward->Count), 4);
}

}  // namespace

// The hours are turned into minutes for the lookup: a reward of 2 hours asks for 120. The result
// follows the player's open map, so the same reward is worth more or less as that index changes.
int ServiceRewardsUI::OfflineCoinAmount(int hours) { return StaticDatas::GetPatrolCoin(UserData::OpenBigMapIndex, hours * 60); }

void ServiceRewardsUI::Awake() {
    // Pairs each widget name with the address of its member, so one loop fills them. The players
    // and buttons further down use these members and must come after it.
    for (auto [name, target] : {std::pair{"ContentRole", &ContentRole}, std::pair{"ContentBornEff", &ContentBornEff},
                                std::pair{"ContentIdleEff", &ContentIdleEff}, std::pair{"ImgTodayAni", &ImgTodayAni},
                                std::pair{"ContentChestTodayEff", &ContentChestTodayEff},
                                std::pair{"ContentCoinTodayEff", &ContentCoinTodayEff}, std::pair{"BtnGet", &BtnGet},
                                std::pair{"ImgTomorrowAni", &ImgTomorrowAni},
                                std::pair{"ContentChestTomrrowEff", &ContentChestTomrrowEff},
                                std::pair{"ContentCoinTomrrowEff", &ContentCoinTomrrowEff}}) {
        *target = Widget(*this, name);
    }
    ImgToday = Get<engine::ui::Image>(*this, "ImgToday");
    ImgTomorrom = Get<engine::ui::Image>(*this, "ImgTomorrom");
    // The same widget is kept twice: BtnGet as the object that carries the button, BtnGetImage as
    // the image that is grayed.
    BtnGetImage = Get<engine::ui::Image>(*this, "BtnGet");
    TextTodayCount = Get<engine::ui::Text>(*this, "TextTodayCount");
    TextTomorrowCount = Get<engine::ui::Text>(*this, "TextTomorrowCount");
    TextGet = Get<engine::ui::Text>(*this, "TextGet");
    screenAnim = engine::Ref<engine::Animation>(PlayerOf(*gameObject(), {"ServiceRewardsUI", "ServiceRewardsUI_Idle"}, false));
    if (engine::GameObject* role = ContentRole.Get()) roleAnim = engine::Ref<engine::Animation>(PlayerOf(*role, {"idle", "born"}, true));
    if (engine::ui::Image* today = ImgToday.Get()) {
        todayChestAnim = engine::Ref<engine::Animation>(PlayerOf(*today->gameObject(), {kChestClip}, true));
    }
    if (engine::GameObject* light = ImgTodayAni.Get()) todayLightAnim = engine::Ref<engine::Animation>(PlayerOf(*light, {kLightClip}, true));
    if (engine::GameObject* light = ImgTomorrowAni.Get()) {
        tomorrowLightAnim = engine::Ref<engine::Animation>(PlayerOf(*light, {kLightClip}, true));
    }
    Bind(*this, "BtnGet", &ServiceRewardsUI::OnClickBtnGet);
    Bind(*this, "BtnClose", &ServiceRewardsUI::OnClickBtnClose);
}

// Null stands for "no entry", which covers the -1 of an empty cycle as well as an index past the
// end.
const RewardInfo* ServiceRewardsUI::Today() const {
    return todayIndx >= 0 && todayIndx < static_cast<int>(rewardInfos.size()) ? rewardInfos[todayIndx].get() : nullptr;
}

const RewardInfo* ServiceRewardsUI::Tomorrow() const {
    return tomorrmIndx >= 0 && tomorrmIndx < static_cast<int>(rewardInfos.size()) ? rewardInfos[tomorrmIndx].get() : nullptr;
}

void ServiceRewardsUI::Init() {
    // A table that is not loaded counts as an empty cycle. The copied list shares its entries with
    // the table through shared pointers, so the raw pointers taken below stay valid while
    // rewardInfos holds them.
    rewardInfos = GameDataManager::daysInfoList.value_or(decltype(rewardInfos){});
    const int n = static_cast<int>(rewardInfos.size());
    const int t = UserData::DaysRewardTimes();
    // An empty cycle has no entry to show or claim.
    todayIndx = n > 0 ? t % n : -1;
    // The modulo wraps the cycle: with 7 entries and 6 claims made, today is index 6 and tomorrow
    // index 0. With a single entry both indices are 0.
    tomorrmIndx = n > 0 ? (t + 1) % n : -1;
    const RewardInfo* today = Today();
    const RewardInfo* tomorrow = Tomorrow();
    if (engine::ui::Image* image = ImgToday.Get()) image->sprite = today ? SpriteAt(Texts::GetRewardIconPath(*today)) : nullptr;
    if (engine::ui::Image* image = ImgTomorrom.Get()) image->sprite = tomorrow ? SpriteAt(Texts::GetRewardIconPath(*tomorrow)) : nullptr;
    // Has to run before the claimed branch below, which hides the chest effect that this call may
    // have just shown.
    DetermineEff();
    RoleAni();
    if (engine::ui::Text* text = TextTodayCount.Get()) text->text = CountText(today);
    if (engine::ui::Text* text = TextTomorrowCount.Get()) text->text = CountText(tomorrow);
    SetLooping(tomorrowLightAnim, true);
    // A missing entry takes the claimed branch, which is why the other branch can read `today`
    // without a null check.
    const bool claimed = ClaimedToday() || !today;
    // The button stays pressable on a claimed day; OnClickBtnGet turns that press away. It is
    // disabled just when there is no entry.
    if (auto* button = BtnGet.Get() ? BtnGet.Get()->GetComponent<engine::ui::Button>() : nullptr) button->interactable = today != nullptr;
    if (claimed) {
        SetShown(ContentChestTodayEff, false);
        SetLooping(todayChestAnim, false);
        SetGray(BtnGetImage, true);
        if (engine::ui::Text* label = TextGet.Get()) label->text = Extensions::ToLocale(today ? kGetted : kGet);
        SetLooping(todayLightAnim, false);
    } else {
        SetGray(BtnGetImage, false);
        SetLooping(todayChestAnim, today->Type == RewardType::GiftBag);
        if (engine::ui::Text* label = TextGet.Get()) label->text = Extensions::ToLocale(kGet);
        SetLooping(todayLightAnim, true);
    }
}

// Hides the four effects first, so that a missing entry or a reward of another type leaves none
// over from an earlier Init.
void ServiceRewardsUI::DetermineEff() {
    for (const auto* effect : {&ContentChestTodayEff, &ContentCoinTodayEff, &ContentChestTomrrowEff, &ContentCoinTomrrowEff}) {
        SetShown(*effect, false);
    }
    const RewardInfo* today = Today();
    const RewardInfo* tomorrow = Tomorrow();
    if (today) {
        SetShown(ContentChestTodayEff, today->Type == RewardType::GiftBag);
        SetShown(ContentCoinTodayEff, today->Type == RewardType::OfflineCoin);
    }
    if (tomorrow) {
        SetShown(ContentChestTomrrowEff, tomorrow->Type == RewardType::GiftBag);
        SetShown(ContentCoinTomrrowEff, tomorrow->Type == RewardType::OfflineCoin);
    }
}

// Plays the entrance on the first opening and goes straight to the idle look on later ones.
void ServiceRewardsUI::RoleAni() {
    engine::Animation* role = roleAnim.Get();
    engine::Animation* screen = screenAnim.Get();
    if (Frist) {
        if (role) role->Play("born");
        if (screen) screen->Play("ServiceRewardsUI");
        SetShown(ContentBornEff, true);
        SetShown(ContentIdleEff, false);
        engine::Ref<ServiceRewardsUI> self(this);
        // The timer holds a Ref and looks it up again, since the screen may be destroyed during
        // the 2.33 seconds. It runs on real time, so a changed time scale does not stretch the
        // entrance.
        engine::RunAfterRealtime(kEntrance, [self] {
            ServiceRewardsUI* live = self.Get();
            if (!live) return;
            if (engine::Animation* idle = live->roleAnim.Get()) idle->Play("idle");
            SetShown(live->ContentBornEff, false);
            SetShown(live->ContentIdleEff, true);
            // Lowered when the entrance is over, not when it starts, so an Init in between takes
            // the entrance branch again.
            live->Frist = false;
        });
        return;
    }
    if (screen) screen->Play("ServiceRewardsUI_Idle");
    if (role) role->Play("idle");
    SetShown(ContentBornEff, false);
    SetShown(ContentIdleEff, true);
}

void ServiceRewardsUI::OnClickBtnGet() {
    // Checked again at the press, because the button is also pressable on a claimed day.
    if (ClaimedToday() || !Today()) return;
    PlayButtonSound();
    ShowLoading(true);
    engine::Ref<ServiceRewardsUI> self(this);
    UserData::DoPurchase("DaysReward", std::to_string(todayIndx), kSource, [self](bool success, const std::string& payload) {
        ShowLoading(false);
        if (!success) return;
        std::vector<RewardInfo> rewards = reward_reply::Read(payload, "DaysReward");
        // Paid before the screen is looked up, so a screen destroyed during the request does not
        // cost the player the rewards.
        GameHelper::PayReward(rewards, kSource, true);
        if (ServiceRewardsUI* screen = self.Get()) {
            SetShown(screen->ContentChestTodayEff, false);
            if (engine::Animation* chest = screen->todayChestAnim.Get()) chest->Stop(kChestClip);
            SetGray(screen->BtnGetImage, true);
            if (engine::ui::Text* label = screen->TextGet.Get()) label->text = Extensions::ToLocale(kGetted);
            if (engine::Animation* light = screen->todayLightAnim.Get()) light->Stop(kLightClip);
        }
        EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewards);
        RefreshRedDots();
    });
}

void ServiceRewardsUI::OnClickBtnClose() {
    PlayButtonSound();
    // Hides the object without destroying it, so Frist and the widget refs are kept for the next
    // opening.
    gameObject()->SetActive(false);
}
