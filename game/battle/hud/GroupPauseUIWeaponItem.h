#pragma once
// One slot cell of the pause screen: empty, or a skill's picture with its level as stars (five
// normal stars, or the super weapon's own row).

#include <array>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "game/data/EquipInfo.h"

class GroupPauseUIWeaponItem : public engine::MonoBehaviour {
public:
    // A new cell named `name` under `parent`, with every reference set.
    static GroupPauseUIWeaponItem* Create(engine::Transform* parent, const std::string& name);

    engine::Ref<engine::GameObject> ImgEmpty, ImgFill;
    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::GameObject> GroupSuperStar, GroupNormalStar;
    std::array<engine::Ref<engine::ui::Image>, 5> imgStars, imgSuperStars;
    // An unreached level: black at 98/255.
    engine::Color starBlack{0, 0, 0, 0.38431373f};

    // None: the empty picture.
    void Init(const std::shared_ptr<const EquipInfo>& info);
    // Normal star i is shown when i < level.
    void EnableStars(int level);
};
