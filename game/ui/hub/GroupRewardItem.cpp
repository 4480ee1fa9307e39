#include "game/ui/hub/GroupRewardItem.h"

#include "engine/object/Time.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObject.h"
#include "game/data/Texts.h"

GroupRewardItem* GroupRewardItem::Create(engine::Transform* parent) {
    engine::GameObject* root = engine::ui::CreateUiObject("GroupRewardItem", parent);
    root->GetComponent<engine::ui::RectTransform>()->sizeDelta = {120, 120};
    auto* item = root->AddComponent<GroupRewardItem>();
    engine::GameObject* visual = engine::ui::CreateUiObject("Visual", root->transform());
    item->Visual = engine::Ref<engine::GameObject>(visual);
    item->BtnItem = engine::Ref<engine::ui::Button>(visual->AddComponent<engine::ui::Button>());
    item->ImgIcon = engine::Ref<engine::ui::Image>(engine::ui::CreateUiObject("ImgIcon", visual->transform())
                                                       ->AddComponent<engine::ui::Image>());
    item->TextName = engine::Ref<engine::ui::Text>(engine::ui::CreateUiObject("TextName", visual->transform())
                                                       ->AddComponent<engine::ui::Text>());
    item->TextCount = engine::Ref<engine::ui::Text>(engine::ui::CreateUiObject("TextCount", visual->transform())
                                                        ->AddComponent<engine::ui::Text>());
    return item;
}

void GroupRewardItem::Init(const RewardInfo& reward) {
    Reward = reward;
    if (TextName) TextName->text = reward.RealName();
    if (TextCount) TextCount->text = std::to_string(reward.Count);
    if (ImgIcon) ImgIcon->sprite = engine::Sprite::Load(Texts::GetRewardIconPath(reward));
}

void GroupRewardItem::HideParent() {
    if (Visual) Visual->SetActive(false);
    if (BtnItem) BtnItem->interactable = false;
}

void GroupRewardItem::ShowParent() {
    if (Visual) Visual->SetActive(true);
    if (BtnItem) BtnItem->interactable = true;
    ++Reveals;
    RevealedAt = engine::Time::time();
}
