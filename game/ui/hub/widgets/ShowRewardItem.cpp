/*
 * Draws one reward out of a shared list and handles a tap on it. Create copies a cached template,
 * cloning finds the button, icon and amount again in the copy, and Init then stores the list and
 * index and fills those parts. Both Init and the tap handler reach the reward through Current, so
 * a missing list or a bad index is handled in one place.
 */
#include "game/ui/hub/widgets/ShowRewardItem.h"

#include <string>
#include <utility>

#include "engine/object/CloneMap.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MathUtils.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/BagSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/widgets/CellTemplates.h"

namespace {

std::shared_ptr<const engine::Sprite> SpriteAt(const std::string& path) {
    if (auto sprite = engine::Sprite::Load(path)) return sprite;
    return engine::Sprite::Make(path);
}

}  // namespace

engine::GameObject* ShowRewardItem::LoadTemplate() {
    return celltemplates::Load("ShowRewardItem", [](engine::GameObject& root) { root.AddComponent<ShowRewardItem>()->Bind(); });
}

ShowRewardItem* ShowRewardItem::Create(engine::Transform* parent) {
    engine::GameObject* copy = celltemplates::Copy(LoadTemplate(), parent);
    return copy ? copy->GetComponent<ShowRewardItem>() : nullptr;
}

void ShowRewardItem::Bind() {
    engine::Transform* root = transform();
    BtnQuality = celltemplates::Find<engine::ui::Button>(root, "BtnQuality");
    ImgIconActivity = celltemplates::Find<engine::ui::Image>(root, "ImgIconActivity");
    TextAmountActvity = celltemplates::Find<engine::ui::Text>(root, "TextAmountActvity");
}

void ShowRewardItem::Awake() {
    // Skipped when the parts were already found, as they are when LoadTemplate binds the new
    // component itself.
    if (!BtnQuality) Bind();
    engine::Ref<ShowRewardItem> self(this);
    if (engine::ui::Button* button = BtnQuality.Get()) {
        // Added here and not in Bind, which also runs after cloning and would add another listener
        // on each run.
        button->onClick.AddListener([self] {
            if (ShowRewardItem* cell = self.Get()) cell->OnClickBtnQuality();
        });
    }
}

void ShowRewardItem::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // Replaces the references copied from the template with the parts under this copy's own root.
    Bind();
}

const RewardInfo* ShowRewardItem::Current() const {
    // With three rewards the indexes 0 to 2 are valid, while -1 and 3 give null. The returned
    // pointer leads into the shared list and holds only while that list is kept.
    if (!rewards || current < 0 || current >= static_cast<int>(rewards->size())) return nullptr;
    return &(*rewards)[static_cast<std::size_t>(current)];
}

void ShowRewardItem::Init(int index, std::shared_ptr<const std::vector<RewardInfo>> rewardInfos) {
    rewards = std::move(rewardInfos);
    current = index;
    const RewardInfo* reward = Current();
    // The new list and index are already stored, so the cell keeps its old look but a tap on it
    // does nothing.
    if (!reward) return;
    if (engine::ui::Button* button = BtnQuality.Get()) {
        if (auto* frame = button->gameObject()->GetComponent<engine::ui::Image>()) frame->sprite = SpriteAt(PurpleFramePath);
    }
    if (engine::ui::Image* icon = ImgIconActivity.Get()) {
        const auto chest = BagSystem::ChoiceAndRandomChestDataDic.find(reward->ItemId);
        // The chest's own icon needs both a table entry and the helper's consent; otherwise the
        // icon comes from the general reward path.
        const bool ownIcon = chest != BagSystem::ChoiceAndRandomChestDataDic.end() && GameHelper::CheckShowRewardInfo(*reward);
        icon->sprite = SpriteAt(ownIcon ? chest->second.Icon : Texts::GetRewardIconPath(*reward));
    }
    if (engine::ui::Text* amount = TextAmountActvity.Get()) {
        // An offline-coin count is minutes of patrol income, shown as the coins they bring.
        amount->text = reward->Type == RewardType::OfflineCoin
                           ? MathUtils::GetSpecialUnitNumber(StaticDatas::GetPatrolCoin(UserData::OpenBigMapIndex, reward->Count), 4)
                           : std::to_string(reward->Count);
    }
}

// Picks a point 50 units above the cell, or 220 below it when the upper one falls in the top 200
// pixels of the screen. On a screen 1920 high the limit is 1720, so a point at 1800 goes below and
// one at 1500 stays above.
engine::Vector3 ShowRewardItem::AutoInfoBoxPosition(const engine::Transform& cell) {
    const engine::Vector3 above = cell.TransformPoint({0, 50, 0});
    const GameMenu* menu = GameMenu::Instance.Get();
    const engine::Camera* camera = menu ? menu->UICamera.Get() : nullptr;
    // Without a camera the world height is compared as if it were in pixels.
    const float screenY = camera ? camera->WorldToScreenPoint(above).y : above.y;
    if (screenY > static_cast<float>(engine::Screen::height()) - 200) return cell.TransformPoint({0, -220, 0});
    return above;
}

void ShowRewardItem::OnClickBtnQuality() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
    const RewardInfo* reward = Current();
    if (!reward) return;
    const engine::Transform* at = BtnQuality ? BtnQuality->transform() : transform();
    // Copied because the pointer leads into the shared list; the id is read again after the call
    // below, which need not leave that list in place.
    const RewardInfo shown = *reward;
    GameHelper::DoClickBtnGroupRewardItem(shown, AutoInfoBoxPosition(*at));
    // Sent last, once the tap has been handled, and only for ids in the chest table. It closes the
    // list box of ShowItemInfo.
    if (BagSystem::ChoiceAndRandomChestDataDic.contains(shown.ItemId)) EventDispatcher::TriggerEvent(Texts::EventOnHideItemInfo);
}
