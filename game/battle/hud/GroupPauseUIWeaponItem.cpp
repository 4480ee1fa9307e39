/*
 * Builds a pause-screen cell and paints it from an equipment record. Create makes the parts and
 * stores the references that Init uses. Init can run again on the same cell, as it sets the empty
 * and filled groups each time. For a filled cell it picks one of two star rows by weapon type,
 * shows the stars the skill can reach and tints those it has not reached yet.
 */
#include "game/battle/hud/GroupPauseUIWeaponItem.h"

#include <string>

#include "engine/render/Sprite.h"
#include "game/battle/hud/HudLayout.h"
#include "game/data/Texts.h"

GroupPauseUIWeaponItem* GroupPauseUIWeaponItem::Create(engine::Transform* parent, const std::string& name) {
    using namespace hudlayout;
    engine::GameObject* root = Group(name, parent, {120, 120});
    auto* cell = root->AddComponent<GroupPauseUIWeaponItem>();
    engine::Transform* r = root->transform();
    cell->ImgEmpty = engine::Ref<engine::GameObject>(Group("ImgEmpty", r));
    cell->ImgFill = engine::Ref<engine::GameObject>(Group("ImgFill", r));
    // The picture and both star rows hang under ImgFill, so hiding that one group in Init hides
    // them all.
    cell->ImgIcon = RefOf(Make<engine::ui::Image>("ImgIcon", cell->ImgFill->transform()));
    cell->GroupSuperStar = engine::Ref<engine::GameObject>(Group("GroupSuperStar", cell->ImgFill->transform()));
    cell->GroupNormalStar = engine::Ref<engine::GameObject>(Group("GroupNormalStar", cell->ImgFill->transform()));
    // Five is the size of both star arrays in the header; the two must change together.
    for (int i = 0; i < 5; ++i) {
        cell->imgStars[i] = RefOf(Make<engine::ui::Image>("ImgStar" + std::to_string(i), cell->GroupNormalStar->transform()));
        cell->imgSuperStars[i] =
            RefOf(Make<engine::ui::Image>("ImgSuperStar" + std::to_string(i), cell->GroupSuperStar->transform()));
    }
    return cell;
}

void GroupPauseUIWeaponItem::EnableStars(int level) {
    for (int i = 0; i < static_cast<int>(imgStars.size()); ++i) {
        if (engine::ui::Image* star = imgStars[i].Get()) star->gameObject()->SetActive(i < level);
    }
}

void GroupPauseUIWeaponItem::Init(const std::shared_ptr<const EquipInfo>& info) {
    if (ImgEmpty) ImgEmpty->SetActive(!info);
    if (ImgFill) ImgFill->SetActive(static_cast<bool>(info));
    if (!info) return;
    // This sets how many normal stars show, and the tint below marks the level. With a top level
    // of 5 and level 3, five stars show: three white, two in starBlack.
    EnableStars(info->MaxLevel());
    if (ImgIcon) ImgIcon->sprite = engine::Sprite::Load(Texts::SkillIconDirPath + std::to_string(info->ID));
    const auto paint = [this](engine::ui::Image* star, bool reached) {
        if (star) star->color = reached ? engine::Color{1, 1, 1, 1} : starBlack;
    };
    const bool super = info->weaponType == EquipType::SuperWeapon;
    if (GroupSuperStar) GroupSuperStar->SetActive(super);
    if (GroupNormalStar) GroupNormalStar->SetActive(!super);
    if (!super) {
        for (int i = 0; i < static_cast<int>(imgStars.size()); ++i) paint(imgStars[i].Get(), i < info->level);
        return;
    }
    // The row shows one star more than the list has entries: 4 entries show 5 stars, and level 2
    // paints the first two white.
    const int entries = info->levels ? static_cast<int>(info->levels->size()) : 0;
    for (int i = 0; i < static_cast<int>(imgSuperStars.size()); ++i) {
        engine::ui::Image* star = imgSuperStars[i].Get();
        if (!star) continue;
        // Without level entries only the first star shows, white.
        const bool shown = entries > 0 ? i < entries + 1 : i == 0;
        star->gameObject()->SetActive(shown);
        if (shown) paint(star, entries > 0 ? i < info->level : true);
    }
}
