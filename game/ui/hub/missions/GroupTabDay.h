#pragma once
// A day tab of the newbie seven-day screen: locked until the newbie days reach it, lit while selected.

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class GroupTabDay : public engine::MonoBehaviour {
public:
    // `index` from 0; the tab is day index + 1.
    void Init(int index);
    void FreshItem();
    void UpdateRedDot();
    void OnClick();

    int curIndex = 1;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> TextDay;
    engine::Ref<engine::GameObject> GroupLightHot, GroupDarkHot, GroupRedDotHot, ImgLocked;

protected:
    void Awake() override;
    void OnDestroy() override;
};
