#pragma once
// A cell of a list of rewards or slots: background, icon and name.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RewardListItem : public engine::MonoBehaviour {
public:
    engine::Ref<engine::ui::Image> ImgBg;
    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::ui::Text> TextName;
};
