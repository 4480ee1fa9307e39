/*
 * Shows achievement progress during a battle and feeds cards for reached achievements to the
 * screen. Two events drive it while it is enabled: one refreshes the score, the bar and the chest,
 * the other only appends to a queue. Update drains that queue as places become free, so a burst of
 * achievements is spread over frames. The chest index stored by the score event is what a later
 * press of the chest acts on.
 */
#include "game/battle/hud/InBattleAchievementTipsHandler.h"

#include <string>

#include "engine/base/Debug.h"
#include "engine/object/CloneMap.h"
#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "game/battle/flow/InBattleAchievementSystem.h"
#include "game/battle/hud/GroupInBattleAchievementTipsItem.h"
#include "game/battle/hud/HudLayout.h"
#include "game/core/AudioController.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

using Handler = InBattleAchievementTipsHandler;

// The same two pairs of event and method are removed in OnDisable; a listener added here needs its
// counterpart there, or it would still be called while the strip is disabled.
void InBattleAchievementTipsHandler::OnEnable() {
    EventDispatcher::AddEventListener(Texts::EventUpdateInBattleAchievementScore, this,
                                      &Handler::OnUpdateInBattleAchievementScore);
    EventDispatcher::AddEventListener(Texts::EventShowInBattleAchievementTips, this,
                                      &Handler::OnShowInBattleAchievementTips);
}

void InBattleAchievementTipsHandler::OnDisable() {
    EventDispatcher::RemoveEventListener(Texts::EventUpdateInBattleAchievementScore, this,
                                         &Handler::OnUpdateInBattleAchievementScore);
    EventDispatcher::RemoveEventListener(Texts::EventShowInBattleAchievementTips, this,
                                         &Handler::OnShowInBattleAchievementTips);
}

void InBattleAchievementTipsHandler::Init() {
    InBattleAchievementSystem::UpdateHUD();
    // Entries still waiting from earlier would otherwise turn into cards in the next frames.
    QueueAchievementData.clear();
    if (engine::GameObject* parent = GroupAchievementParent.Get()) {
        engine::Transform* cards = parent->transform();
        // Runs from the last child down because detaching a card shifts the indices of those after
        // it.
        for (int i = cards->childCount() - 1; i >= 0; --i) {
            engine::Transform* card = cards->GetChild(i);
            // Detached before it is destroyed, so the child count that Update compares with the
            // limit drops at once, whenever the destruction itself takes effect.
            card->SetParent(nullptr, false);
            engine::Object::Destroy(card->gameObject());
        }
    }
}

void InBattleAchievementTipsHandler::OnUpdateInBattleAchievementScore(int score, int next) {
    if (engine::ui::Text* text = TextAchievementScore.Get()) text->text = std::to_string(score) + "/" + std::to_string(next);
    // A score of 30 towards 120 sets the slider to 0.25; a next score of 0 sets it to 0 instead of
    // dividing by it.
    if (engine::ui::Slider* slider = ImgAchievementProgress.Get())
        slider->SetValue(next != 0 ? static_cast<float>(score) / static_cast<float>(next) : 0.0f);
    // Stored for OnClickBtnChest, and refreshed before the image test so that it is current even
    // without a chest image.
    CurrentChestIndex = InBattleAchievementSystem::GetCanOpenChestIndex();
    engine::ui::Image* chest = ImgChest.Get();
    if (!chest) return;
    const bool none = CurrentChestIndex < 0;
    chest->material = none ? (MenuContext::UIGrayMat ? MenuContext::UIGrayMat() : nullptr) : nullptr;
    // With no chest to open, the index is -1 and group 0 supplies the icon, drawn with the gray
    // material; an openable group shows its own icon with no special material.
    const InBattleAchievementChestData* data = InBattleAchievementSystem::GetChestData(none ? 0 : CurrentChestIndex);
    chest->sprite = data ? engine::Sprite::Load(data->IconPath) : nullptr;
}

void InBattleAchievementTipsHandler::OnShowInBattleAchievementTips(Data data) {
    // Null entries are dropped here, so whatever Update takes from the queue through this path has
    // data.
    if (data) QueueAchievementData.push_back(std::move(data));
}

void InBattleAchievementTipsHandler::Update() {
    engine::GameObject* parent = GroupAchievementParent.Get();
    // The limit counts the children of the card parent, not a separate tally: with two cards
    // showing one more is made, with three the queue waits until a card leaves the parent.
    if (QueueAchievementData.empty() || !parent || parent->transform()->childCount() >= MaxItemCount) return;
    // The template reference is preferred, and the resource path is tried only when it is empty or
    // dead.
    const engine::GameObject* card = CardTemplate.Get();
    if (!card) card = engine::Resources::LoadTemplate(GroupInBattleAchievementTipsItem::Path);
    if (!card) {
        engine::Debug::LogError(std::string("InBattleAchievementTipsHandler: no card template at ") +
                                GroupInBattleAchievementTipsItem::Path);
        // Emptying the queue keeps the load and the error from repeating every frame for the same
        // entries; a later achievement tries again.
        QueueAchievementData.clear();
        return;
    }
    // Moved out before the pop, which destroys the front element.
    Data data = std::move(QueueAchievementData.front());
    QueueAchievementData.pop_front();
    engine::GameObject* made = engine::Object::Instantiate(card, parent->transform());
    // New cards go in front of the older ones in sibling order.
    made->transform()->SetAsFirstSibling();
    // The template may be inactive, as the one from CreateLayout sits under a hidden group, so the
    // copy is switched on explicitly.
    made->SetActive(true);
    if (auto* item = made->GetComponent<GroupInBattleAchievementTipsItem>()) item->Init(std::move(data));
}

void InBattleAchievementTipsHandler::OnClickBtnChest() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
    // -1 means no group can be opened; the click sound has already played by then.
    if (CurrentChestIndex < 0) return;
    const auto rewards = InBattleAchievementSystem::GetRewardsByChestGroup(CurrentChestIndex);
    for (const auto& reward : rewards) engine::Debug::LogError(reward->RealName());
    // A chest group without rewards has nothing to choose.
    if (rewards.empty()) return;
    // The first reward of the group is the one selected, by its id.
    InBattleAchievementSystem::OnSelectedReward(rewards.front()->Id);
}

// Points the copied references at the clone's own widgets; without this a cloned strip would write
// to the widgets of its source. A new widget reference needs a line here too.
void InBattleAchievementTipsHandler::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    ImgChest = map.Remap(ImgChest);
    TextAchievementScore = map.Remap(TextAchievementScore);
    ImgAchievementProgress = map.Remap(ImgAchievementProgress);
    GroupAchievementParent = map.Remap(GroupAchievementParent);
    CardTemplate = map.Remap(CardTemplate);
}

InBattleAchievementTipsHandler* InBattleAchievementTipsHandler::CreateLayout(engine::GameObject* strip) {
    using namespace hudlayout;
    auto* handler = strip->AddComponent<InBattleAchievementTipsHandler>();
    engine::Transform* at = strip->transform();
    engine::ui::Button* chest = MakeButton("BtnChest", at, [handler] { handler->OnClickBtnChest(); });
    handler->ImgChest = RefOf(chest->gameObject()->AddComponent<engine::ui::Image>());
    handler->TextAchievementScore = RefOf(Make<engine::ui::Text>("TextAchievementScore", at));
    handler->ImgAchievementProgress = RefOf(Make<engine::ui::Slider>("ImgAchievementProgress", at));
    handler->GroupAchievementParent = engine::Ref<engine::GameObject>(Group("GroupAchievementParent", at, {400, 320}));
    // The holder is deactivated before the template is built under it, so the template is never
    // displayed. It also lies outside GroupAchievementParent, where it would count as a card and
    // be destroyed by Init.
    engine::GameObject* templates = Group("CardTemplates", at);
    templates->SetActive(false);
    handler->CardTemplate = engine::Ref<engine::GameObject>(GroupInBattleAchievementTipsItem::CreateTemplate(templates->transform()));
    return handler;
}
