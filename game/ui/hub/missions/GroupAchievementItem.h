#pragma once
// An achievement row: description, progress, its reward cell and a claim, go-to or claimed button.

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"

class GroupRewardItem;

class GroupAchievementItem : public engine::MonoBehaviour {
public:
    void Init(std::shared_ptr<SurvivalQuestsDynamicInfo> info, int index);
    // Claims the achievement; the reply marks it claimed, grants its rewards and flies diamonds.
    void OnClickBtnGet();
    void OnClickBtnGoto();
    void OnClickBtnGotted();

    std::shared_ptr<SurvivalQuestsDynamicInfo> CurrentInfo;
    int curIndex = 0;
    engine::Ref<engine::ui::Image> ImgIcon, ImgQuality;
    engine::Ref<engine::ui::Text> TextAmount, TextSlider, TextDes;
    engine::Ref<engine::ui::Slider> SliderValue;
    engine::Ref<GroupRewardItem> RewardItem;
    engine::Ref<engine::GameObject> BtnGet, BtnGoto, BtnGotted;

protected:
    void Awake() override;
};
