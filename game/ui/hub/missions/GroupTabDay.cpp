/*
 * Drives one day tab: Init fixes its day, then FreshItem sets lock and highlight and UpdateRedDot
 * sets the badge. The selected day is not kept here but in NewbieSevenUI's DayIndex, which
 * FreshItem reads and OnClick writes. A click then has the screen rebuild the mission list and the
 * tabs.
 */
#include "game/ui/hub/missions/GroupTabDay.h"

#include <array>

#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/meta/RedDotSystem.h"
#include "game/player/UserData.h"
#include "game/ui/hub/missions/MissionParts.h"
#include "game/ui/hub/missions/NewbieSevenUI.h"

using namespace mission_parts;

void GroupTabDay::Awake() {
    button = engine::Ref<engine::ui::Button>(gameObject()->GetComponent<engine::ui::Button>());
    TextDay = Get<engine::ui::Text>(*this, "TextDay");
    GroupLightHot = Widget(*this, "GroupLightHot");
    GroupDarkHot = Widget(*this, "GroupDarkHot");
    GroupRedDotHot = Widget(*this, "GroupRedDotHot");
    ImgLocked = Widget(*this, "ImgLocked");
    Bind(*this, gameObject(), &GroupTabDay::OnClick);
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, this, &GroupTabDay::UpdateRedDot);
}

void GroupTabDay::OnDestroy() { EventDispatcher::RemoveEventListener(Texts::EventUpdateRedDot, this, &GroupTabDay::UpdateRedDot); }

void GroupTabDay::Init(int index) {
    // Tabs count from 0 and days from 1, so index 0 becomes day 1; the later comparisons use the
    // day.
    curIndex = index + 1;
    // The stored label, whatever the language.
    if (engine::ui::Text* label = TextDay.Get(); label && index >= 0 && index < static_cast<int>(Texts::String_Days.size())) {
        label->text = Texts::String_Days[index];
    }
    FreshItem();
    UpdateRedDot();
}

void GroupTabDay::FreshItem() {
    engine::ui::Button* live = button.Get();
    // With 3 newbie days reached, tabs 1 to 3 are open and 4 to 7 locked.
    const bool locked = UserData::NewbieSevenDays() < curIndex;
    SetShown(ImgLocked, locked);
    if (live) live->SetEnabled(!locked);
    NewbieSevenUI* screen = NewbieSevenUI::Instance.Get();
    const bool selected = screen && screen->DayIndex == curIndex;
    SetShown(GroupLightHot, selected);
    SetShown(GroupDarkHot, !selected);
    if (live) live->interactable = !selected;
}

void GroupTabDay::UpdateRedDot() {
    using R = RedDotSystem;
    // Pointers to the flags, not their values: the array is built once, yet each call reads the
    // current state.
    static const std::array<const bool*, 7> flags = {&R::HasNewbieOneDayRedDot,  &R::HasNewbieTwoDayRedDot,
                                                     &R::HasNewbieThereDayRedDot, &R::HasNewbieFourDayRedDot,
                                                     &R::HasNewbieFiveDayRedDot, &R::HasNewbieSixDayRedDot,
                                                     &R::HasNewbieSevenDayRedDot};
    if (curIndex >= 1 && curIndex <= 7) SetShown(GroupRedDotHot, *flags[curIndex - 1]);
}

void GroupTabDay::OnClick() {
    NewbieSevenUI* screen = NewbieSevenUI::Instance.Get();
    if (!screen) return;
    screen->DayIndex = curIndex;
    FreshItem();
    screen->InitMissionItem(curIndex);
    // Comes last because it destroys the existing tabs, this one included; the new ones pick up
    // the highlight from DayIndex.
    screen->CreatDayItem();
}
