#pragma once
// A task row of the newbie seven-day screen: points and diamonds it gives, progress, and a claim,
// go-to or claimed button by its state.

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"

class GroupNewBieItem : public engine::MonoBehaviour {
public:
    void Init(std::shared_ptr<SurvivalQuestsDynamicInfo> info, int index);
    void OnClickBtnGet();
    void OnClickBtnGoto();
    void OnClickBtnGotted();

    std::shared_ptr<SurvivalQuestsDynamicInfo> CurrentInfo;
    int curIndex = 0;
    engine::Ref<engine::ui::Text> TextDes, TextSlider, TextAmountDiamond, TextAmountActvity;
    engine::Ref<engine::ui::Slider> SliderValue;
    engine::Ref<engine::GameObject> BtnGet, BtnGoto, BtnGotted;

protected:
    void Awake() override;
};
