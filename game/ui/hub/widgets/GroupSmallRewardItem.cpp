/*
 * Builds and runs a small reward cell. Create copies the template, whose root was given this
 * component by LoadTemplate; Bind finds the widgets on template and copy alike, and Init hands
 * them to GameHelper to fill. The click handler is added in Awake, and a click goes either to the
 * override or to the info box of the reward cached by Init.
 */
#include "game/ui/hub/widgets/GroupSmallRewardItem.h"

#include "engine/object/CloneMap.h"
#include "game/core/AudioController.h"
#include "game/data/Texts.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/widgets/CellTemplates.h"

engine::GameObject* GroupSmallRewardItem::LoadTemplate() {
    // The component is added to the template's root, which is where Create looks for it on each
    // copy.
    return celltemplates::Load("GroupSmallRewardItem", [](engine::GameObject& root) { root.AddComponent<GroupSmallRewardItem>()->Bind(); });
}

GroupSmallRewardItem* GroupSmallRewardItem::Create(engine::Transform* parent) {
    engine::GameObject* copy = celltemplates::Copy(LoadTemplate(), parent);
    return copy ? copy->GetComponent<GroupSmallRewardItem>() : nullptr;
}

void GroupSmallRewardItem::Bind() {
    engine::Transform* root = transform();
    ImgBg = celltemplates::Find<engine::ui::Image>(root, "ImgBg");
    ImgItemIcon = celltemplates::Find<engine::ui::Image>(root, "ImgItemIcon");
    TextAmount = celltemplates::Find<engine::ui::Text>(root, "TextAmount");
    GroupSmallInfoBoxPoint = celltemplates::FindObject(root, "GroupSmallInfoBoxPoint");
    BtnItem = celltemplates::Find<engine::ui::Button>(root, "BtnItem");
    // Without a child named BtnItem, a button on the root itself takes its place.
    if (!BtnItem) {
        if (auto* own = gameObject()->GetComponent<engine::ui::Button>()) BtnItem = engine::Ref<engine::ui::Button>(own);
    }
}

void GroupSmallRewardItem::Awake() {
    if (!BtnItem) Bind();
    engine::Ref<GroupSmallRewardItem> self(this);
    if (engine::ui::Button* button = BtnItem.Get()) {
        // The handler holds a Ref and not a bare this, so a click does nothing once the cell is
        // gone.
        button->onClick.AddListener([self] {
            if (GroupSmallRewardItem* cell = self.Get()) cell->OnClickBtnItem();
        });
    }
}

void GroupSmallRewardItem::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // Looks the widgets up again under the clone's own root, so that its fields point at its own
    // children.
    Bind();
}

void GroupSmallRewardItem::Init(const RewardInfo& rewardInfo) {
    cachedRewardInfo = rewardInfo;
    // A refilled cell goes back to the default click, so SetOverrideCallback has to come after
    // Init.
    overrideCallback = nullptr;
    if (!BtnItem) Bind();
    if (engine::ui::Button* button = BtnItem.Get()) button->SetEnabled(true);
    GameHelper::RewardItemCell cell;
    cell.amount = TextAmount.Get();
    cell.icon = ImgItemIcon.Get();
    cell.frame = ImgBg.Get();
    GameHelper::FillGroupRewardItemInfo(cachedRewardInfo, cell);
}

void GroupSmallRewardItem::OnClickBtnItem() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
    if (overrideCallback) {
        // Runs a copy, because the action may call Init or SetOverrideCallback on this cell and so
        // replace the function while it is still running.
        const std::function<void()> action = overrideCallback;
        action();
        return;
    }
    const engine::GameObject* point = GroupSmallInfoBoxPoint.Get();
    GameHelper::DoClickBtnGroupRewardItem(cachedRewardInfo, point ? point->transform()->position() : transform()->position());
}
