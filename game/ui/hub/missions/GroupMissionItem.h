#pragma once
// A daily or weekly mission row: its description, progress and points, and a claim, go-to or claimed
// button by its state.

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"

class GroupMissionItem : public engine::MonoBehaviour {
public:
    void Init(std::shared_ptr<SurvivalQuestsDynamicInfo> info, int index);
    // Claims the mission; the reply marks it claimed, grants its rewards and flies the points.
    void OnClickBtnGet();
    void OnClickBtnGoto();
    void OnClickBtnGotted();
    // Finds the row's widgets by name. Done once on the template: each copy takes them over.
    void FindWidgets();

    std::shared_ptr<SurvivalQuestsDynamicInfo> CurrentInfo;
    int curIndex = 0;
    engine::Ref<engine::ui::Image> ImgMissionIcon;
    engine::Ref<engine::ui::Text> TextMissionAmount, TextMissionProgress, TextDes;
    engine::Ref<engine::ui::Slider> SliderMission;
    engine::Ref<engine::GameObject> BtnGet, BtnGoto, BtnGotted, ImgGottedBg;

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    bool widgetsFound_ = false;
};
