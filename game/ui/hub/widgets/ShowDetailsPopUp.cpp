/*
 * Fills a chest's odds list on two nested levels: ShowDetailsPopUp::Init copies a row template per
 * non-null entry, and each row's Init copies a cell template per reward. Awake has to put the row
 * and cell components on the templates first, because the copies take their behaviour from them. A
 * copy then looks up its own child objects again after cloning. Each refill clears the copies of
 * the one before, and a tap on a cell sends an event carrying that equipment's id and quality.
 */
#include "game/ui/hub/widgets/ShowDetailsPopUp.h"

#include <cstdio>
#include <string>

#include "engine/ui/LayoutUtility.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Format.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipDynamicData.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/widgets/CellTemplates.h"
#include "game/ui/hub/widgets/PopUpParts.h"

namespace {

// A shown copy of a row's or cell's template under its container.
template <class T>
T* CopyOf(const engine::Transform* templateObject, engine::Transform* parent) {
    if (!templateObject || !parent) return nullptr;
    engine::GameObject* copy = celltemplates::Copy(templateObject->gameObject(), parent);
    // Null also when the copy has no T on its root, so a template that never got its component
    // yields no row or cell to fill.
    return copy ? copy->GetComponent<T>() : nullptr;
}

// Turns a fraction into percent with two decimals and no percent sign: 0.125 gives "12.50".
std::string Percent(float rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(rate) * 100.0);
    return text;
}

}  // namespace

// ---- GroupShowItem ----

void GroupShowItem::Awake() { Bind(); }

// The defaulted copy constructor copies the template's references, so the parts are found again
// under this copy's own root.
void GroupShowItem::OnAfterClone(const engine::Component&, const engine::CloneMap&) { Bind(); }

void GroupShowItem::Bind() {
    engine::Transform* root = transform();
    Parent = celltemplates::FindObject(root, "Parent");
    ImgIsS = celltemplates::FindObject(root, "ImgIsS");
    GroupHasGot = celltemplates::FindObject(root, "GroupHasGot");
    ImgBg = celltemplates::Find<engine::ui::Image>(root, "ImgBg");
    ImgItemIcon = celltemplates::Find<engine::ui::Image>(root, "ImgItemIcon");
    ImgBorder = celltemplates::Find<engine::ui::Image>(root, "ImgBorder");
    ImgSlotIcon = celltemplates::Find<engine::ui::Image>(root, "ImgSlotIcon");
    TextAmount = celltemplates::Find<engine::ui::Text>(root, "TextAmount");
    if (auto* button = gameObject()->GetComponent<engine::ui::Button>()) {
        engine::Ref<GroupShowItem> self(this);
        // Bind runs from both Awake and OnAfterClone. Without this reset the listeners would pile
        // up and one tap would open the detail screen several times.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (GroupShowItem* cell = self.Get()) cell->OnClick();
        });
    }
}

void GroupShowItem::Init(int ItemId, int Quality) {
    const auto found = EquipSystem::EquipInfoDic.find(ItemId);
    if (found == EquipSystem::EquipInfoDic.end() || !found->second) return;
    const EquipStaticData& equip = *found->second;
    itemId = ItemId;
    quality = Quality;
    if (engine::ui::Text* amount = TextAmount.Get()) amount->text.clear();
    if (engine::ui::Image* icon = ImgItemIcon.Get()) icon->sprite = popup_parts::Picture(equip.IconPath);
    const int index = EquipSystem::ConvertEquipQualityToIndex(static_cast<EquipQuality>(Quality));
    // A negative index falls back to 0, the first frame and colour. An index past the end of a
    // table fails the size checks below, and that picture or colour stays as it was.
    const auto at = static_cast<std::size_t>(std::max(0, index));
    if (engine::ui::Image* frame = ImgBg.Get(); frame && at < Texts::EquipmentItemFrameBgPath.size()) {
        frame->sprite = popup_parts::Picture(Texts::EquipmentItemFrameBgPath[at]);
    }
    if (engine::ui::Image* border = ImgBorder.Get()) {
        border->gameObject()->SetActive(true);
        const GameMenu* menu = GameMenu::Instance.Get();
        // Without a menu the border is still shown, in the colour it already has.
        if (menu && at < menu->EquipItemBorderQualityColors.size()) border->color = menu->EquipItemBorderQualityColors[at];
    }
    if (engine::ui::Image* slot = ImgSlotIcon.Get()) {
        slot->gameObject()->SetActive(true);
        slot->sprite = popup_parts::Picture(Texts::GetEquipmentTypeSlotIconPath(equip.Type));
    }
    layout_parts::SetShown(ImgIsS, equip.IsS);
}

void GroupShowItem::OnClick() {
    // Only the id and quality are filled in; the other fields keep their defaults, as the cell
    // stands for a possible drop and holds no owned item's data.
    EquipDynamicData equip;
    equip.EquipId = itemId;
    equip.Quality = quality;
    EventDispatcher::TriggerEvent(Texts::EventOpenEquipmentInfoUI, equip, EquipInfoUIMode::NoBottomBtn);
}

// ---- GroupDetailsItem ----

void GroupDetailsItem::Awake() { Bind(); }

void GroupDetailsItem::OnAfterClone(const engine::Component&, const engine::CloneMap&) { Bind(); }

void GroupDetailsItem::Bind() {
    TextPopUpDes = celltemplates::Find<engine::ui::Text>(transform(), "TextPopUpDes");
    ContentReward = celltemplates::FindObject(transform(), "ContentReward");
}

void GroupDetailsItem::Init(const ChestRewardInfo& chestRewardInfo) {
    engine::Transform* content = ContentReward ? ContentReward->transform() : nullptr;
    if (!content) return;
    // The first child is the cell template, so it has to stay first in the container: it survives
    // the clearing and is picked up as child 0 just below.
    popup_parts::ClearButFirst(content);
    engine::Transform* cellTemplate = content->childCount() > 0 ? content->GetChild(0) : nullptr;
    // Hidden on each fill so that the template itself never counts as a reward; CopyOf shows the
    // copies.
    if (cellTemplate) cellTemplate->gameObject()->SetActive(false);
    if (engine::ui::Text* text = TextPopUpDes.Get()) {
        // The S mark is an empty string for other bands, so the format gets the same three
        // arguments either way.
        text->text = Format(Texts::String_ChestRewardDesc(), chestRewardInfo.IsS ? Texts::String_GoldS() : std::string(),
                            Texts::GetEquipmentQualityStyle(static_cast<EquipQuality>(chestRewardInfo.Quality)), Percent(chestRewardInfo.Rate));
    }
    for (const RewardInfo& reward : chestRewardInfo.RewardInfos) {
        if (GroupShowItem* cell = CopyOf<GroupShowItem>(cellTemplate, content)) cell->Init(reward.ItemId, reward.Quality);
    }
    // The row lays out its cells here, before ShowDetailsPopUp::Init lays out the list of rows
    // around it.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

// ---- ShowDetailsPopUp ----

void ShowDetailsPopUp::Awake() {
    TextPopUpTitle = layout_parts::Get<engine::ui::Text>(*this, "TextPopUpTitle");
    SVGroupMidPart = layout_parts::Get<engine::ui::ScrollRect>(*this, "SVGroupMidPart");
    Content = layout_parts::Object(*this, "Content");
    GroupDetailsItem = layout_parts::Object(*this, "GroupDetailsItem");
    // The row template and the cell template inside it get their components once.
    if (engine::GameObject* row = GroupDetailsItem.Get()) {
        // The leading :: is needed because this class has a member named GroupDetailsItem, which
        // hides the type of the same name.
        if (!row->GetComponent<::GroupDetailsItem>()) row->AddComponent<::GroupDetailsItem>();
        if (engine::Transform* cell = row->transform()->FindInSubtree("GroupShowItem")) {
            if (!cell->gameObject()->GetComponent<GroupShowItem>()) cell->gameObject()->AddComponent<GroupShowItem>();
        }
    }
    popup_parts::Bind(*this, "BtnPopUpClose", &ShowDetailsPopUp::OnClickBtnPopUpClose);
}

void ShowDetailsPopUp::Init(int chestIdx, std::vector<std::shared_ptr<ChestRewardInfo>> rewardInfos) {
    gameObject()->SetActive(true);
    if (engine::ui::Text* title = TextPopUpTitle.Get()) {
        switch (chestIdx) {
            case 0: title->text = Texts::String_SmallChestDesc(); break;
            case 1: title->text = Texts::String_MiddleChestDesc(); break;
            case 2: title->text = Texts::String_BigChestDesc(); break;
            default: break;
        }
    }
    // Set on each opening, so the scroll position left from the last visit is not kept.
    if (engine::ui::ScrollRect* scroll = SVGroupMidPart.Get()) scroll->SetVerticalNormalizedPosition(1);
    engine::Transform* content = Content ? Content->transform() : nullptr;
    if (!content) return;
    // If the row template lies inside Content it must be the first child, or it would be destroyed
    // here along with the old rows.
    popup_parts::ClearButFirst(content);
    const engine::Transform* row = GroupDetailsItem ? GroupDetailsItem->transform() : nullptr;
    for (const auto& info : rewardInfos) {
        // Null entries are skipped and leave no empty row.
        if (!info) continue;
        if (::GroupDetailsItem* item = CopyOf<::GroupDetailsItem>(row, content)) item->Init(*info);
    }
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void ShowDetailsPopUp::OnClickBtnPopUpClose() {
    popup_parts::PlayButtonSound();
    // Only hides the pop-up. Its rows stay in place until the next Init clears them.
    gameObject()->SetActive(false);
}
