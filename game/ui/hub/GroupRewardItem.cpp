/*
 * Binds, draws and handles clicks for a reward cell. A cell is copied from a cached template,
 * finds its widgets by name, and is then given a reward through Init, which resets the cell before
 * the shared drawing routine fills it. Callers set the bag flag, use flag, red dot or override
 * after Init, because Init clears them all. OnClickBtnItem reads these flags to pick one action.
 */
#include "game/ui/hub/GroupRewardItem.h"

#include <string>

#include "engine/animation/Animation.h"
#include "engine/base/Debug.h"
#include "engine/object/CloneMap.h"
#include "engine/object/Time.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/core/AudioController.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/BagSystem.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/widgets/CellTemplates.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

// The overload for components: it switches the whole object the widget sits on, not just the
// component.
template <class T>
void SetShown(const engine::Ref<T>& widget, bool shown) {
    if (T* live = widget.Get()) live->gameObject()->SetActive(shown);
}

}  // namespace

engine::GameObject* GroupRewardItem::LoadTemplate() {
    // Bind runs here on the template's root as the component is added; copies bind again for
    // themselves in OnAfterClone.
    return celltemplates::Load("GroupRewardItem", [](engine::GameObject& root) { root.AddComponent<GroupRewardItem>()->Bind(); });
}

GroupRewardItem* GroupRewardItem::Create(engine::Transform* parent) {
    engine::GameObject* copy = celltemplates::Copy(LoadTemplate(), parent);
    return copy ? copy->GetComponent<GroupRewardItem>() : nullptr;
}

void GroupRewardItem::Bind() {
    using celltemplates::Find;
    using celltemplates::FindObject;
    engine::Transform* root = transform();
    Parent = FindObject(root, "Parent");
    ImgBg = Find<engine::ui::Image>(root, "ImgBg");
    ImgBorder = Find<engine::ui::Image>(root, "ImgBorder");
    ImgSlotIcon = Find<engine::ui::Image>(root, "ImgSlotIcon");
    ImgItemIcon = Find<engine::ui::Image>(root, "ImgItemIcon");
    TextAmount = Find<engine::ui::Text>(root, "TextAmount");
    ImgIsS = FindObject(root, "ImgIsS");
    GroupIsSBg = FindObject(root, "GroupIsSBg");
    ImgSubQualityBg = Find<engine::ui::Image>(root, "ImgSubQualityBg");
    TextSubQuality = Find<engine::ui::Text>(root, "TextSubQuality");
    GroupEquipPiece = FindObject(root, "GroupEquipPiece");
    ImgEquipPieceIcon = Find<engine::ui::Image>(root, "ImgEquipPieceIcon");
    GroupTimer = FindObject(root, "GroupTimer");
    TextTimer = Find<engine::ui::Text>(root, "TextTimer");
    GroupHasGot = FindObject(root, "GroupHasGot");
    GroupSelected = FindObject(root, "GroupSelected");
    ImgRedDot = FindObject(root, "ImgRedDot");
    GroupSmallInfoBoxPoint = FindObject(root, "GroupSmallInfoBoxPoint");
    BtnItem = Find<engine::ui::Button>(root, "BtnItem");
    // The cell object's own button when the template names none.
    if (!BtnItem) {
        if (auto* own = gameObject()->GetComponent<engine::ui::Button>()) BtnItem = engine::Ref<engine::ui::Button>(own);
    }
}

void GroupRewardItem::Awake() {
    // A cell that was already bound keeps its references; an unbound one must find its button
    // before the listener can be added.
    if (!BtnItem) Bind();
    engine::Ref<GroupRewardItem> self(this);
    if (engine::ui::Button* button = BtnItem.Get()) {
        button->onClick.AddListener([self] {
            if (GroupRewardItem* cell = self.Get()) cell->OnClickBtnItem();
        });
    }
}

void GroupRewardItem::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // Looks the widgets up again from the copy's own root, so that drawing into a copy does not
    // change the template or a sibling.
    Bind();
}

// Parent's visibility and the button's interactable flag are not reset: a cell hidden by
// HideParent stays hidden through Init until ShowParent. Reveals and RevealedAt also carry over.
void GroupRewardItem::Init(const RewardInfo& rewardInfo) {
    isInBag = false;
    canUse = false;
    hasRedDot = false;
    SetShown(ImgRedDot, false);
    cachedRewardInfo = rewardInfo;
    overrideCallback = nullptr;
    if (!BtnItem) Bind();
    if (engine::ui::Button* button = BtnItem.Get()) button->SetEnabled(true);
    buttonOff = false;
    for (const engine::Ref<engine::GameObject>* hidden : {&GroupHasGot, &GroupSelected, &ImgIsS, &GroupIsSBg, &GroupEquipPiece}) {
        SetShown(*hidden, false);
    }
    // These three are Image references, so they cannot join the loop above, which takes GameObject
    // references.
    SetShown(ImgSubQualityBg, false);
    SetShown(ImgBorder, false);
    SetShown(ImgSlotIcon, false);
    // The drawing routine receives raw pointers, null for each widget the template lacks. Marks
    // are hidden before this call, so whatever it turns on stays visible.
    GameHelper::RewardItemCell cell;
    cell.amount = TextAmount.Get();
    cell.icon = ImgItemIcon.Get();
    cell.frame = ImgBg.Get();
    cell.border = ImgBorder.Get();
    cell.slotIcon = ImgSlotIcon.Get();
    cell.subQualityBg = ImgSubQualityBg.Get();
    cell.subQualityText = TextSubQuality.Get();
    cell.sBadge = ImgIsS.Get();
    cell.sBgGroup = GroupIsSBg.Get();
    cell.pieceGroup = GroupEquipPiece.Get();
    cell.pieceIcon = ImgEquipPieceIcon.Get();
    cell.timerGroup = GroupTimer.Get();
    cell.timerText = TextTimer.Get();
    GameHelper::FillGroupRewardItemInfo(cachedRewardInfo, cell);
}

void GroupRewardItem::UpdateCount() {
    if (engine::ui::Text* amount = TextAmount.Get()) amount->text = std::to_string(cachedRewardInfo.Count);
}

void GroupRewardItem::HasGotReward(bool hasGot) { SetShown(GroupHasGot, hasGot); }

void GroupRewardItem::SetSelected(bool selected) { SetShown(GroupSelected, selected); }

void GroupRewardItem::HideParent() {
    SetShown(Parent, false);
    // Uses interactable, while DisableBtn uses the enabled flag and buttonOff. Keeping the two
    // apart lets ShowParent undo this without undoing DisableBtn.
    if (engine::ui::Button* button = BtnItem.Get()) button->interactable = false;
}

void GroupRewardItem::ShowParent() {
    SetShown(Parent, true);
    if (engine::ui::Button* button = BtnItem.Get()) button->interactable = true;
    if (engine::GameObject* parent = Parent.Get()) {
        if (auto* animation = parent->GetComponent<engine::Animation>()) animation->Play();
    }
    // Counted on each call, even when the cell has no Parent or no animation to play.
    ++Reveals;
    RevealedAt = engine::Time::time();
}

void GroupRewardItem::DisableBtn() {
    if (engine::ui::Button* button = BtnItem.Get()) button->SetEnabled(false);
    // Checked in OnClickBtnItem as well, so a direct call to that method is refused too, not only
    // a tap on the button.
    buttonOff = true;
}

void GroupRewardItem::SetHasRedDot(bool has) {
    hasRedDot = has;
    SetShown(ImgRedDot, has);
}

void GroupRewardItem::OnClickBtnItem() {
    if (buttonOff) return;
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
    // Runs before the action is chosen, so the mark goes whether the click ends in the override,
    // the use screen or the detail. Outside the bag a red dot survives the click.
    if (isInBag && hasRedDot) {
        SetHasRedDot(false);
        if (cachedRewardInfo.Type == RewardType::ADTicket) {
            ActivitySystem::ClearMonthCardAdTicketRedDot();
        } else if (cachedRewardInfo.Type == RewardType::ResetRole) {
            BagSystem::ClearNewResetRole();
        } else {
            // Every other type is cleared by its id: a chest with Id 12 removes entry 12, while
            // the two types above have a single mark each.
            BagSystem::RemoveNewChoiceChest(cachedRewardInfo.Id);
        }
    }
    // The override wins over canUse: a usable bag item with an override runs only the override.
    if (overrideCallback) {
        // A copy: the action may re-initialise this cell.
        const std::function<void()> action = overrideCallback;
        action();
        return;
    }
    if (canUse) {
        GameHelper::DoUseBagRewardItem(cachedRewardInfo);
        return;
    }
    const engine::GameObject* point = GroupSmallInfoBoxPoint.Get();
    // The info box is placed at the marker object, or at the cell itself when the template has no
    // marker.
    GameHelper::DoClickBtnGroupRewardItem(cachedRewardInfo, point ? point->transform()->position() : transform()->position());
}
