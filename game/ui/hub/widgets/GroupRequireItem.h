#pragma once
// A required troop in a list: its translated name and description, and its tower icon.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/TroopInfo.h"

class GroupRequireItem : public engine::MonoBehaviour {
public:
    GroupRequireItem() = default;
    GroupRequireItem(const GroupRequireItem& other) = default;

    static constexpr const char* TowerIconFolder = "UIAssets/UISprites/TowerIcons/";

    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::ui::Text> TextName, TextDesc;

    void Init(const TroopInfo& troopInfo);
    void Bind();

protected:
    void Awake() override { Bind(); }
};
