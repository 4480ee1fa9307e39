/*
 * Draws one blessing and turns a press into a request for it. Init stores the data and sets the
 * icon, name and active mark; OnClickBtnItem asks BlessingBuffSystem for the blessing, and the
 * callback it passes along runs Init again to refresh the mark. Cells are cloned from
 * CreateTemplate's object, with OnAfterClone redirecting the part references to the copy.
 */
#include "game/ui/account/GroupBlessingBuffItem.h"

#include "engine/object/CloneMap.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/battle/flow/BlessingBuffSystem.h"
#include "game/battle/flow/GuideManager.h"
#include "game/battle/hud/HudLayout.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/server/GameHelper.h"

void GroupBlessingBuffItem::Init(std::shared_ptr<const BlessingBuffData> data, int index) {
    data_ = std::move(data);
    index_ = index;
    // Null data leaves the old picture standing, but presses are ignored from then on.
    if (!data_) return;
    if (engine::ui::Image* icon = ImgIcon.Get()) icon->sprite = engine::Sprite::Load(data_->IconPath);
    if (engine::ui::Text* name = TextName.Get()) name->text = data_->RealName();
    const bool active = data_->IsSpecial ? BlessingBuffSystem::IsSpecialActive()
                                         : BlessingBuffSystem::IsNormalBlessingBuffActive(data_->Id);
    if (engine::GameObject* group = GroupActive.Get()) group->SetActive(active);
}

void GroupBlessingBuffItem::OnClickBtnItem() {
    if (!data_ || data_->IsSpecial || BlessingBuffSystem::IsNormalBlessingBuffActive(data_->Id)) return;
    engine::Ref<GroupBlessingBuffItem> self(this);
    const int id = data_->Id;
    // The answer may come after the cell is gone, hence the Ref. The redraw uses whatever data the
    // cell holds by then, while `id` stays the blessing that was pressed.
    auto reinit = [self] {
        if (GroupBlessingBuffItem* cell = self.Get()) cell->Init(cell->data_, cell->index_);
    };
    GuideManager& guide = GuideManager::Instance();
    if (guide.IsGuiding) {
        // The guide is told of a press on the first cell only, and before the blessing is asked
        // for.
        if (index_ == 0) guide.OnGuideEvent(GuideEvent::OnClickFirstBlessItem);
        BlessingBuffSystem::OnGetBlessingBuff(id, reinit);
        return;
    }
    // Outside the guide, a holder of either month card stops here and no video plays.
    if (ActivitySystem::IsMonthCardOrSuperMonthCard()) return;
    GameHelper::PlayRewardVideo([id, reinit] { BlessingBuffSystem::OnGetBlessingBuff(id, reinit); }, nullptr, nullptr,
                                Texts::VideoBlessingBuff, VideoType::Normal);
}

void GroupBlessingBuffItem::Awake() {
    // Wired by each live cell, so a copy's button presses the copy.
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.AddListener([this] { OnClickBtnItem(); });
}

void GroupBlessingBuffItem::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // A copy would otherwise draw into the source's icon, name and mark.
    ImgIcon = map.Remap(ImgIcon);
    TextName = map.Remap(TextName);
    GroupActive = map.Remap(GroupActive);
}

engine::GameObject* GroupBlessingBuffItem::CreateTemplate(engine::Transform* parent) {
    using namespace hudlayout;
    engine::GameObject* root = Group("GroupBlessingBuffItem", parent, {200, 200});
    root->SetActive(false);
    auto* cell = root->AddComponent<GroupBlessingBuffItem>();
    root->AddComponent<engine::ui::Button>();
    cell->ImgIcon = RefOf(Make<engine::ui::Image>("ImgIcon", root->transform()));
    cell->TextName = RefOf(Make<engine::ui::Text>("TextName", root->transform()));
    cell->GroupActive = engine::Ref<engine::GameObject>(Group("GroupActive", root->transform()));
    return root;
}
