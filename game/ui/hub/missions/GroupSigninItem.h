#pragma once
// A day cell of the daily sign-in: claimed, claimable (today's) or dark; a press claims today's day
// or previews the reward.

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GroupSigninItem : public engine::MonoBehaviour {
public:
    void Init(int index);
    void OnClick();

    int cacheIndex = 0;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> ImgIcon, ImgGottedIcon;
    engine::Ref<engine::ui::Text> TextNum, TextDay, TextGottedNum, TextGottedDay;
    engine::Ref<engine::GameObject> ContentDark, ContentLight, ContentGotten;

protected:
    void Awake() override;
};
