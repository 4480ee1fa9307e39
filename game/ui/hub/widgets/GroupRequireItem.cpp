/*
 * Shows one troop's name, description and icon, finding the child widgets on the first Init if
 * they are not bound yet.
 */
#include "game/ui/hub/widgets/GroupRequireItem.h"

#include <string>

#include "engine/render/Sprite.h"
#include "game/ui/hub/widgets/CellTemplates.h"

void GroupRequireItem::Bind() {
    engine::Transform* root = transform();
    ImgIcon = celltemplates::Find<engine::ui::Image>(root, "ImgIcon");
    TextName = celltemplates::Find<engine::ui::Text>(root, "TextName");
    TextDesc = celltemplates::Find<engine::ui::Text>(root, "TextDesc");
}

void GroupRequireItem::Init(const TroopInfo& troopInfo) {
    if (!TextName) Bind();
    if (engine::ui::Text* label = TextName.Get()) label->text = troopInfo.RealName();
    if (engine::ui::Text* label = TextDesc.Get()) label->text = troopInfo.RealDesc();
    if (engine::ui::Image* icon = ImgIcon.Get()) {
        // The icon file is named by the troop's id, so id 12 loads "12" under TowerIconFolder. If
        // that fails, a sprite made from the same path replaces it, so a reused cell does not keep
        // the previous troop's picture.
        const std::string path = TowerIconFolder + std::to_string(troopInfo.Id);
        auto sprite = engine::Sprite::Load(path);
        icon->sprite = sprite ? sprite : engine::Sprite::Make(path);
    }
}
