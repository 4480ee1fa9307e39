#pragma once
// The newbie seven-day screen: seven day tabs that open with the server's count of newbie days, each
// listing that day's tasks; a points bar with its reward tiers and a final choice chest.

#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"

class NewbieSevenUI : public engine::MonoBehaviour {
public:
    using Entries = std::vector<std::shared_ptr<SurvivalQuestsDynamicInfo>>;
    static engine::Ref<NewbieSevenUI> Instance;
    // The threshold whose first reward the final chest's preview shows.
    static constexpr int FinalChestThreshold = 700;

    void Init();
    void CreatDayItem();
    void CreatRewardItem();
    void FreshRewardItem();
    void InitMissionItem(int day);
    // The final chest against the row at `index` of the tier table.
    void Check(engine::GameObject* chest, int points, int index);
    void OnClickBtnActivityItemFinally();
    void OnClickBtnClose();
    void UpdateRedDot() {}

    // The selected day, kept across openings.
    int DayIndex = 1;
    bool isShowInfo = true;
    Entries missionFinished, missionUnfinished, missionGotted;

    engine::Ref<engine::ui::Text> TextTitle, TextActivityNow, TextActvityAmount;
    engine::Ref<engine::ui::Image> ImgActivityNow;
    engine::Ref<engine::ui::Slider> SliderActivityValue;
    engine::Ref<engine::ui::Button> BtnActivityItemFinally;
    engine::Ref<engine::Animation> finalAnim;
    engine::Ref<engine::GameObject> ContentDays, ContentActivity, ContentItem, ImgNoGet, ImgGotted;

protected:
    void Awake() override;
    void OnDestroy() override;
};
