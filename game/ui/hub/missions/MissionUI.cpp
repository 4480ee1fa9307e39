/*
 * Runs a three-tab screen: daily missions, weekly missions and achievements. SwitchTab is the way
 * in for the tab buttons: on a change of tab OnClickTab swaps the groups and rebuilds the list,
 * CreatChestItem rebuilds the chests, and RefreshUI then redraws points and chest states.
 * BuildList sorts the player's quests into three lists by state and lays them out as rows. Closing
 * only hides the screen, so Instance and the red-dot listener stay until it is destroyed.
 */
#include "game/ui/hub/missions/MissionUI.h"

#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/meta/RedDotSystem.h"
#include "game/player/UserData.h"
#include "game/ui/hub/missions/GroupAchievementItem.h"
#include "game/ui/hub/missions/GroupActivityItem.h"
#include "game/ui/hub/missions/GroupMissionItem.h"
#include "game/ui/hub/missions/MissionParts.h"

SC_STATIC(MissionUI, Instance);

namespace {

using namespace mission_parts;

constexpr const char* kMission = "任务";
constexpr const char* kAchievement = "成就";
constexpr const char* kSilver = "UIAssets/UISprites/MissionIcons/ItemIcon_Trophy_Silver";
constexpr const char* kGoldTitle = "UIAssets/UISprites/MissionIcons/ItemIcon_Trophy_Gold1";
constexpr const char* kGold = "UIAssets/UISprites/MissionIcons/ItemIcon_Trophy_Gold";

void SetSprite(const engine::Ref<engine::ui::Image>& image, const char* path) {
    if (engine::ui::Image* live = image.Get()) live->sprite = SpriteAt(path);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* live = label.Get()) live->text = text;
}

}  // namespace

void MissionUI::Awake() {
    TextTitle = Get<engine::ui::Text>(*this, "TextTitle");
    TextActivityNow = Get<engine::ui::Text>(*this, "TextActivityNow");
    TextRemainTime = Get<engine::ui::Text>(*this, "TextRemainTime");
    ImgTitle = Get<engine::ui::Image>(*this, "ImgTitle");
    ImgActivityNow = Get<engine::ui::Image>(*this, "ImgActivityNow");
    SliderActivityValue = Get<engine::ui::Slider>(*this, "SliderActivityValue");
    // Pairs each widget name with the address of its field, so one loop fills them all; a new
    // widget needs only another pair.
    for (auto [name, target] : {std::pair{"GroupMission", &GroupMission}, std::pair{"GroupAchievement", &GroupAchievement},
                                std::pair{"ContentActivity", &ContentActivity}, std::pair{"ContentMission", &ContentMission},
                                std::pair{"ContentAchievement", &ContentAchievement},
                                std::pair{"ContentAchievementGetted", &ContentAchievementGetted},
                                std::pair{"ImgDayDark", &ImgDayDark}, std::pair{"ImgWeekDark", &ImgWeekDark},
                                std::pair{"ImgAchievementDark", &ImgAchievementDark}, std::pair{"ImgRedDotDay", &ImgRedDotDay},
                                std::pair{"ImgRedDotWeek", &ImgRedDotWeek}, std::pair{"ImgRedDotAchievent", &ImgRedDotAchievent}}) {
        *target = Widget(*this, name);
    }
    // The containers' first children are the templates the rows and chests are copied from.
    if (engine::GameObject* row = TemplateOf(ContentMission.Get()); row && !row->GetComponent<GroupMissionItem>()) {
        row->AddComponent<GroupMissionItem>()->FindWidgets();
    }
    if (engine::GameObject* row = TemplateOf(ContentAchievement.Get()); row && !row->GetComponent<GroupAchievementItem>()) {
        row->AddComponent<GroupAchievementItem>();
    }
    if (engine::GameObject* chest = TemplateOf(ContentActivity.Get()); chest && !chest->GetComponent<GroupActivityItem>()) {
        chest->AddComponent<GroupActivityItem>();
    }
    Bind(*this, "BtnClose", &MissionUI::OnClickBtnClose);
    Bind(*this, "BtnDay", &MissionUI::OnClickBtnDay);
    Bind(*this, "BtnWeek", &MissionUI::OnClickBtnWeek);
    Bind(*this, "BtnAchievement", &MissionUI::OnClickBtnAchievement);
    Instance = engine::Ref<MissionUI>(this);
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, this, &MissionUI::UpdateRedDot);
}

void MissionUI::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventUpdateRedDot, this, &MissionUI::UpdateRedDot);
    // Cleared only while it still points here, so destroying an older screen does not unset a
    // newer one.
    if (Instance.Get() == this) Instance = {};
}

void MissionUI::Init() {
    if (engine::ui::Slider* bar = SliderActivityValue.Get()) bar->SetValueWithoutNotify(UserData::ActivityLevelDaily() / 100.0f);
    // Called directly because SwitchTab skips the rebuild when the tab is already current, and
    // tabIndex starts at 0. SwitchTab(0) then has only the points and chests to refresh.
    OnClickTab(0);
    SwitchTab(0);
    CreatChestItem(0);
    UpdateRedDot();
    if (engine::ui::Text* remain = TextRemainTime.Get()) remain->gameObject()->SetActive(false);
}

void MissionUI::OnClickBtnDay() {
    PlayButtonSound();
    SwitchTab(0);
}

void MissionUI::OnClickBtnWeek() {
    PlayButtonSound();
    SwitchTab(1);
}

void MissionUI::OnClickBtnAchievement() {
    PlayButtonSound();
    SwitchTab(2);
}

void MissionUI::OnClickBtnClose() {
    PlayButtonSound();
    gameObject()->SetActive(false);
}

void MissionUI::SwitchTab(int index) {
    if (index != tabIndex) {
        // The chests must be rebuilt before RefreshUI, which walks the cell list that
        // CreatChestItem fills.
        OnClickTab(index);
        CreatChestItem(index);
    }
    RefreshUI(index);
}

void MissionUI::OnClickTab(int index) {
    // An index outside 0 to 2 leaves the tab and the display as they were.
    if (index < 0 || index > 2) return;
    tabIndex = index;
    const bool missions = index != 2;
    SetShown(GroupMission, missions);
    SetShown(GroupAchievement, !missions);
    // The dark overlay covers the tabs that are not selected: for index 1, day and achievement are
    // dark and week is not.
    SetShown(ImgDayDark, index != 0);
    SetShown(ImgWeekDark, index != 1);
    SetShown(ImgAchievementDark, index != 2);
    if (index == 0) InitDaily();
    else if (index == 1) InitWeekly();
    else InitNormal();
}

// Works in two passes: sort the matching quests by state, then lay out finished, unfinished and
// claimed in that order, so claimable entries come first. With 2 finished, 3 unfinished and 1
// claimed, they take positions 0-1, 2-4 and 5.
void MissionUI::BuildList(AcceptType type, Entries& finished, Entries& unfinished, Entries& gotted) {
    const bool achievements = type == AcceptType::Default;
    // Daily and weekly lists share one container, so changing between them reuses the same rows.
    engine::GameObject* content = achievements ? ContentAchievement.Get() : ContentMission.Get();
    finished.clear();
    unfinished.clear();
    gotted.clear();
    for (const auto& [id, entry] : UserData::SurvivalQuestsDynamicInfoDic) {
        if (!entry || entry->AcceptType != type) continue;
        switch (entry->QuestsState) {
            case QuestsState::Doing: unfinished.push_back(entry); break;
            case QuestsState::Finished: finished.push_back(entry); break;
            case QuestsState::Gotted:
                // A claimed achievement that opened a follow-up gives way to it.
                if (achievements && entry->StaticData && entry->StaticData->OpenOtherIds != 0) break;
                gotted.push_back(entry);
                break;
            default: break;
        }
    }
    int position = 0;
    for (const Entries* list : {&finished, &unfinished, &gotted}) {
        for (const auto& entry : *list) {
            engine::GameObject* row = RowAt(content, position);
            if (!row) return;
            if (achievements) {
                if (auto* cell = row->GetComponent<GroupAchievementItem>()) cell->Init(entry, position);
            } else if (auto* cell = row->GetComponent<GroupMissionItem>()) {
                cell->Init(entry, position);
            }
            ++position;
        }
    }
    // Rows left from a longer earlier list are hidden, not destroyed; RowAt shows them again when
    // needed.
    HideFrom(content, position);
    // Shown only when no achievement got a row at all.
    if (achievements) SetShown(ContentAchievementGetted, position == 0);
}

void MissionUI::InitDaily() {
    SetText(TextTitle, Extensions::ToLocale(kMission));
    SetSprite(ImgTitle, kSilver);
    SetSprite(ImgActivityNow, kSilver);
    BuildList(AcceptType::Daily, dailyFinished, dailyUnfinished, dailyGotted);
}

void MissionUI::InitWeekly() {
    SetText(TextTitle, Extensions::ToLocale(kMission));
    SetSprite(ImgTitle, kGoldTitle);
    SetSprite(ImgActivityNow, kGold);
    BuildList(AcceptType::Weekly, weeklyFinished, weeklyUnfinished, weeklyGotted);
}

// Changes the title and the list only; both trophy images keep the picture of the last mission
// tab.
void MissionUI::InitNormal() {
    SetText(TextTitle, Extensions::ToLocale(kAchievement));
    BuildList(AcceptType::Default, normalFinished, normalUnfinished, normalGotted);
}

void MissionUI::CreatChestItem(int index) {
    // Both lists are emptied whichever tab is asked for, because the cells they refer to are about
    // to be destroyed.
    dailyChest.clear();
    weeklyChest.clear();
    // The first two children stay: the template and the one after it.
    ClearFrom(ContentActivity.Get(), 2);
    const ChestType type = index == 0 ? ChestType::Daily : ChestType::Weekly;
    auto& cells = type == ChestType::Daily ? dailyChest : weeklyChest;
    const auto& levels = GameDataManager::ChestActivityLevelDic;
    // The empty iterator only fills the other branch when there is no table; the next line tests
    // `levels` first, so it is never compared.
    const auto found = levels ? levels->find(type) : std::unordered_map<ChestType, std::vector<int>>::const_iterator{};
    if (!levels || found == levels->end()) return;
    for (int i = 0; i < static_cast<int>(found->second.size()); ++i) {
        engine::GameObject* copy = CopyTemplate(ContentActivity.Get());
        auto* chest = copy ? copy->GetComponent<GroupActivityItem>() : nullptr;
        if (!chest) return;
        engine::Ref<GroupActivityItem> cell(chest);
        if (auto* button = copy->GetComponent<engine::ui::Button>()) {
            // The listener holds a Ref and resolves it at each press, so it does nothing once the
            // cell is gone. `type` is captured by value and stays that of the row it was built
            // for.
            button->onClick.AddListener([cell, type] {
                if (GroupActivityItem* live = cell.Get()) live->Onclick(type);
            });
        }
        // `i` is the position in the threshold list, and also in `cells`, which RefreshUI relies
        // on to pass each cell the same index again.
        chest->Init(type, i);
        cells.push_back(cell);
    }
}

void MissionUI::RefreshUI(int index) {
    if (index != 0 && index != 1) return;
    const ChestType type = index == 0 ? ChestType::Daily : ChestType::Weekly;
    const int points = GroupActivityItem::Points(type);
    SetText(TextActivityNow, std::to_string(points));
    // A full bar stands for 100 points, so 60 points fill 0.6 of it.
    if (engine::ui::Slider* bar = SliderActivityValue.Get()) bar->SetValueWithoutNotify(points / 100.0f);
    auto& cells = type == ChestType::Daily ? dailyChest : weeklyChest;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Initialises the existing cells again instead of making new ones; their click listeners
        // were added in CreatChestItem and are not touched here.
        if (GroupActivityItem* cell = cells[i].Get()) cell->Init(type, static_cast<int>(i));
    }
}

void MissionUI::UpdateRedDot() {
    SetShown(ImgRedDotDay, RedDotSystem::HasDailyMissionRedDot);
    SetShown(ImgRedDotWeek, RedDotSystem::HasWeeklyMissionRedDot);
    SetShown(ImgRedDotAchievent, RedDotSystem::HasAchievementRedDot);
}
