/*
 * Shows one reward bag at a time: Init stores the reward in Info, writes the title, description
 * and icon from it, then rebuilds the cells for what the bag holds. Awake finds the parts by name,
 * and a part that was not found is skipped. Closing only hides the pop-up, so Info and the cells
 * stay until the next Init.
 */
#include "game/ui/hub/widgets/ShowEquipmentPopUp.h"

#include <utility>

#include "game/core/Format.h"
#include "game/data/EquipQuality.h"
#include "game/data/Texts.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/widgets/PopUpParts.h"

namespace {

constexpr float kCellDepth = 500;

}  // namespace

void ShowEquipmentPopUp::Awake() {
    ImgPopUpIcon = layout_parts::Get<engine::ui::Image>(*this, "ImgPopUpIcon");
    TextPopUpTitle = layout_parts::Get<engine::ui::Text>(*this, "TextPopUpTitle");
    TextPopUpDes = layout_parts::Get<engine::ui::Text>(*this, "TextPopUpDes");
    ContentReward = layout_parts::Object(*this, "ContentReward");
    popup_parts::Bind(*this, "BtnPopUpClose", &ShowEquipmentPopUp::OnClickBtnPopUpClose);
}

std::string ShowEquipmentPopUp::ChestIconOf(RewardType type) {
    switch (type) {
        case RewardType::RandomEquips: return Texts::RandomEquipsPath;
        case RewardType::ChoiceSEquips:
        case RewardType::ChoiceEquips: return Texts::SelectEquipsPath;
        case RewardType::RolePieceChoiceChest: return Texts::RolePieceChoiceChestIconPath;
        case RewardType::ActorSkinChoiceChest: return Texts::ActorSkinChoiceChestIconPath;
        case RewardType::WeaponSkinChoiceChest: return Texts::WeaponSkinChoiceChestIconPath;
        case RewardType::EquipPieceChoiceChest: return Texts::EquipPieceChoiceChestIconPath;
        case RewardType::RandomBagReward: return Texts::RandomRewardIconPath;
        case RewardType::ChoiceChest: return Texts::ChoiceChestIconPath;
        case RewardType::ChoiceEquipMergeMaterial: return Texts::ChoiceEquipMergeMaterialIconPath;
        // The empty result tells Init that there is no picture to set.
        default: return {};
    }
}

void ShowEquipmentPopUp::Init(RewardInfo reward) {
    // The parameter is moved from here, so the rest of the method has to read Info.
    Info = std::move(reward);
    // A bag without a quality of its own reads as purple.
    const int quality = Info.Quality < 1 ? static_cast<int>(EquipQuality::Purple) : Info.Quality;
    if (engine::ui::Text* title = TextPopUpTitle.Get()) {
        // The quality's colour text serves as the format string that the name is put into.
        title->text = Format(Texts::GetEquipmentQualityColor(static_cast<EquipQuality>(quality)), Info.RealName());
    }
    if (engine::ui::Text* desc = TextPopUpDes.Get()) desc->text = Info.RealDesc();
    // The reward's own icon wins over the one for its type. If both are empty, the image keeps the
    // picture from the previous reward.
    const std::string icon = Info.Icon.empty() ? ChestIconOf(Info.Type) : Info.Icon;
    if (engine::ui::Image* image = ImgPopUpIcon.Get(); image && !icon.empty()) image->sprite = popup_parts::Picture(icon);
    engine::Transform* content = ContentReward ? ContentReward->transform() : nullptr;
    if (!content) return;
    popup_parts::ClearButFirst(content);
    // Checked after the clearing, so a reward without a bag list shows no cells left over from the
    // last one.
    if (!Info.GiftBagReward) return;
    for (const RewardInfo& inside : *Info.GiftBagReward) {
        GroupRewardItem* cell = GroupRewardItem::Create(content);
        if (!cell) break;
        const engine::Vector3 laidOut = cell->transform()->localPosition();
        // Only the depth changes; x and y stay as Create left them.
        cell->transform()->SetLocalPosition({laidOut.x, laidOut.y, kCellDepth});
        cell->Init(inside);
    }
}

void ShowEquipmentPopUp::OnClickBtnPopUpClose() {
    popup_parts::PlayButtonSound();
    gameObject()->SetActive(false);
}
