/*
 * Fills up to fourteen authored cells from an activity's day rewards. Awake collects the cells in
 * day order and Init pairs each with the reward at the same position, so the two orders must
 * agree. From Init until it is closed or destroyed the screen listens for the activity's close
 * event, which runs the same handler as its close button.
 */
#include "game/ui/hub/missions/SignInBiweeklyUI.h"

#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/Format.h"
#include "game/data/Texts.h"
#include "game/ui/hub/missions/BiweeklySource.h"
#include "game/ui/hub/missions/GroupSigninSmallItem.h"
#include "game/ui/hub/missions/MissionParts.h"

using namespace mission_parts;

namespace {

constexpr const char* kTitle = "双周签到";
constexpr const char* kRemain = "活动剩余时间：{0}";
constexpr int kDays = 14;

// These strings must match the object names in the authored screen, where days 7 and 14 follow
// another pattern: day 3 ends in "SmallItem3", day 7 in "DayItem7".
std::string CellName(int day) {
    if (day == 7 || day == 14) return "GroupSigninSmallItemventDayItem" + std::to_string(day);
    return "GroupSigninSmallItemoupSigninSmallItem" + std::to_string(day);
}

}  // namespace

void SignInBiweeklyUI::Awake() {
    TextTitle = Get<engine::ui::Text>(*this, "TextTitle");
    TextRemainTime = Get<engine::ui::Text>(*this, "TextRemainTime");
    for (int day = 1; day <= kDays; ++day) {
        engine::GameObject* object = Find(*this, CellName(day));
        // A day without an object takes no slot, so index equals day minus 1 only while the days
        // before it were found.
        if (!object) continue;
        GroupSigninSmallItem* cell = object->GetComponent<GroupSigninSmallItem>();
        if (!cell) cell = object->AddComponent<GroupSigninSmallItem>();
        _listGroupSigninSmallItem.emplace_back(cell);
    }
    Bind(*this, "BtnClose", &SignInBiweeklyUI::OnClickBtnClose);
}

void SignInBiweeklyUI::OnDestroy() {
    // Covers a screen destroyed while open, whose handler would otherwise stay registered.
    EventDispatcher::RemoveEventListener(Texts::EventCloseActivityUI, this, &SignInBiweeklyUI::OnClickBtnClose);
}

void SignInBiweeklyUI::Init(int activityId) {
    cacheActivityId = activityId;
    if (engine::ui::Text* title = TextTitle.Get()) title->text = Extensions::ToLocale(kTitle);
    const std::vector<DayRewardInfo> days = biweekly_source::DayRewards(activityId);
    for (std::size_t i = 0; i < _listGroupSigninSmallItem.size(); ++i) {
        GroupSigninSmallItem* cell = _listGroupSigninSmallItem[i].Get();
        if (!cell) continue;
        // An activity with fewer day rewards than cells leaves the missing days out.
        const bool present = i < days.size();
        cell->gameObject()->SetActive(present);
        // The cell gets a zero-based index: day 1 is passed as 0.
        if (present) cell->Init(activityId, static_cast<int>(i), days[i]);
    }
    const std::string end = biweekly_source::EndTime(activityId);
    if (engine::ui::Text* remain = TextRemainTime.Get()) {
        const bool ends = end != Texts::PPkey_RemainTimeUnlimited;
        remain->gameObject()->SetActive(ends);
        if (ends) remain->text = Format(Extensions::ToLocale(kRemain), end);
    }
    // Removing first keeps a single registration when Init runs again without a close in between.
    EventDispatcher::RemoveEventListener(Texts::EventCloseActivityUI, this, &SignInBiweeklyUI::OnClickBtnClose);
    EventDispatcher::AddEventListener(Texts::EventCloseActivityUI, this, &SignInBiweeklyUI::OnClickBtnClose);
}

void SignInBiweeklyUI::OnClickBtnClose() {
    EventDispatcher::RemoveEventListener(Texts::EventCloseActivityUI, this, &SignInBiweeklyUI::OnClickBtnClose);
    PlayButtonSound();
    gameObject()->SetActive(false);
    EventDispatcher::TriggerEvent(Texts::EventCloseSigninUI);
}

void SignInBiweeklyUI::OnClickBtnLight() { PlayButtonSound(); }
