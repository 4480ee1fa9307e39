#pragma once
// The missions screen: daily and weekly missions with their activity points and chests, and the
// achievements. Finished entries and reached chests are claimed through the server; the screen reads
// the player record, sends the claims and redraws from the replies.

#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"
#include "game/meta/ChestType.h"

class GroupActivityItem;

class MissionUI : public engine::MonoBehaviour {
public:
    using Entries = std::vector<std::shared_ptr<SurvivalQuestsDynamicInfo>>;
    // The live screen; its rows call back into it.
    static engine::Ref<MissionUI> Instance;

    // Opens on the daily tab, its list and chest row built afresh.
    void Init();
    // A tab other than the current rebuilds its list and chests; every press refreshes the points.
    void SwitchTab(int index);
    // The groups, overlays and the list of tab 0 (daily), 1 (weekly) or 2 (achievements).
    void OnClickTab(int index);
    // One chest cell per threshold: the daily ones for tab 0, the weekly ones for the other two.
    void CreatChestItem(int index);
    // Points text, bar and chest states of a mission tab; nothing for the achievements.
    void RefreshUI(int index);
    void InitDaily();
    void InitWeekly();
    void InitNormal();
    void UpdateRedDot();

    void OnClickBtnDay();
    void OnClickBtnWeek();
    void OnClickBtnAchievement();
    void OnClickBtnClose();

    int tabIndex = 0;
    Entries dailyFinished, dailyUnfinished, dailyGotted;
    Entries weeklyFinished, weeklyUnfinished, weeklyGotted;
    Entries normalFinished, normalUnfinished, normalGotted;
    std::vector<engine::Ref<GroupActivityItem>> dailyChest, weeklyChest;

    engine::Ref<engine::ui::Text> TextTitle, TextActivityNow, TextRemainTime;
    engine::Ref<engine::ui::Image> ImgTitle, ImgActivityNow;
    engine::Ref<engine::ui::Slider> SliderActivityValue;
    engine::Ref<engine::GameObject> GroupMission, GroupAchievement, ContentActivity, ContentMission, ContentAchievement,
        ContentAchievementGetted, ImgDayDark, ImgWeekDark, ImgAchievementDark, ImgRedDotDay, ImgRedDotWeek,
        ImgRedDotAchievent;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Rebuilds one tab's container from the quests whose own kind is `type`.
    void BuildList(AcceptType type, Entries& finished, Entries& unfinished, Entries& gotted);
};
