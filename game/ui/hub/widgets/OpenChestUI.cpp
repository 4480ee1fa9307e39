/*
 * Plays a chest opening and then shows its rewards one at a time. Init stores the list and starts
 * InitRewards, which waits for the chest and hands over to InitSingleReward; each close tap moves
 * showIndex on and starts that routine for the next reward, until the last tap hides the screen.
 * Skip stops the reveal and ends the screen at once. running_ holds the current routine, and
 * starting another without stopping it would let two reveals change the same widgets.
 */
#include "game/ui/hub/widgets/OpenChestUI.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/routine/Waits.h"
#include "game/battle/flow/GuideManager.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/data/GameDataManager.h"
#include "game/data/TroopInfo.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/ui/events/EventScreens.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

constexpr const char* kRewardClip = "OpenChest_GroupReward";
constexpr const char* kRewardSuperClip = "OpenChest_GroupReward_Super";

// The object's player, made with these clips when the layout gave it none (the first is the default).
engine::Animation* PlayerOf(engine::GameObject& object, std::initializer_list<const char*> clips) {
    auto* animation = object.GetComponent<engine::Animation>();
    if (!animation) {
        animation = object.AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        // These clips are made only for an object without a player; one that comes with the layout
        // keeps its own clips, and the names passed in are then ignored.
        for (const char* name : clips) animation->AddClip(std::make_shared<engine::AnimationClip>(name, 0.5f), name);
        // A default is needed because InitSingleReward plays the chest with Play() and no clip
        // name.
        if (clips.size() > 0) animation->clip = animation->GetState(0) ? animation->GetState(0)->clip() : nullptr;
    }
    return animation;
}

void PlaySound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get()) live->SetActive(shown);
}

}  // namespace

// Init reads this with at(), which throws on a missing key, so a new ChestStyle needs an entry
// here. The numbers run against the size: Small is 3 and Big has none, as with the GroupChest
// objects.
const std::map<ChestStyle, const char*> OpenChestUI::ChestStyleAnimNameDic = {
    {ChestStyle::Small, "OpenChestUI3"}, {ChestStyle::Middle, "OpenChestUI2"}, {ChestStyle::Big, "OpenChestUI"}};

void OpenChestUI::Awake() {
    engine::Transform* root = transform();
    // Searches the whole subtree by name, so parts may move within the layout as long as their
    // names stay; a missing one gives an empty Ref.
    const auto object = [root](const char* name) {
        engine::Transform* found = root->FindInSubtree(name);
        return found ? engine::Ref<engine::GameObject>(found->gameObject()) : engine::Ref<engine::GameObject>();
    };
    GroupChest = object("GroupChest");
    GroupChest2 = object("GroupChest2");
    GroupChest3 = object("GroupChest3");
    GroupReward = object("GroupReward");
    GroupPanelClose = object("GroupPanelClose");
    if (engine::GameObject* parent = object("RewardItemParent").Get()) RewardItemParent = engine::Ref<engine::Transform>(parent->transform());
    if (engine::GameObject* name = object("TextRewardName").Get()) {
        TextRewardName = engine::Ref<engine::ui::Text>(name->GetComponent<engine::ui::Text>());
    }
    engine::Ref<OpenChestUI> self(this);
    const auto bind = [&](engine::Ref<engine::ui::Button>& button, const char* name, void (OpenChestUI::*click)()) {
        engine::GameObject* found = object(name).Get();
        auto* live = found ? found->GetComponent<engine::ui::Button>() : nullptr;
        // A missing button leaves its Ref empty and gets no handler; the uses of BtnSkip test for
        // that.
        if (!live) return;
        button = engine::Ref<engine::ui::Button>(live);
        // The handler keeps a Ref to the screen, so a click after its destruction does nothing.
        live->onClick.AddListener([self, click] {
            if (OpenChestUI* screen = self.Get()) (screen->*click)();
        });
    };
    bind(BtnClose, "BtnClose", &OpenChestUI::OnClickBtnClose);
    bind(BtnSkip, "BtnSkip", &OpenChestUI::OnClickBtnSkip);
    anim = engine::Ref<engine::Animation>(PlayerOf(*gameObject(), {"OpenChestUI", "OpenChestUI2", "OpenChestUI3"}));
    if (engine::GameObject* reward = GroupReward.Get()) rewardAnim = engine::Ref<engine::Animation>(PlayerOf(*reward, {kRewardClip, kRewardSuperClip}));
    const std::pair<ChestStyle, engine::Ref<engine::GameObject>*> chests[] = {
        {ChestStyle::Small, &GroupChest3}, {ChestStyle::Middle, &GroupChest2}, {ChestStyle::Big, &GroupChest}};
    for (const auto& [style, chest] : chests) {
        // A style is entered even when its object is missing; SetShown copes with the empty Ref.
        // The animation table gets an entry only for a chest that exists, which is why
        // InitSingleReward looks it up with find.
        ChestStyleDic[style] = *chest;
        if (engine::GameObject* live = chest->Get()) ChestStyleAnimDic[style] = engine::Ref<engine::Animation>(PlayerOf(*live, {"Open"}));
    }
}

// Stops the routine in progress before the next one starts, so a quick tap cannot leave an old
// reveal to show its reward over the new one.
void OpenChestUI::Restart(engine::Routine routine) {
    if (running_) StopRoutine(running_);
    running_ = StartRoutine(std::move(routine));
}

void OpenChestUI::Init(std::vector<RewardInfo> rewards, ChestStyle chestStyle) {
    cachedRewards = std::move(rewards);
    showIndex = 0;
    // Stays hidden until a reward is fully out; InitSingleReward shows it again.
    SetShown(GroupPanelClose, false);
    hasPurple = false;
    currentChestStyle = chestStyle;
    if (engine::Animation* player = anim.Get()) player->Play(ChestStyleAnimNameDic.at(chestStyle));
    // Goes through every style, so the chest of an earlier opening is hidden as the new one
    // appears.
    for (const auto& [style, chest] : ChestStyleDic) SetShown(chest, style == chestStyle);
    // Hidden while the chest opens; InitRewards brings it back if there is something to skip.
    if (engine::ui::Button* skip = BtnSkip.Get()) skip->gameObject()->SetActive(false);
    Restart(InitRewards());
}

engine::Routine OpenChestUI::InitRewards() {
    co_await engine::WaitForSecondsRealtime(ChestOpensAfter);
    // With a single reward there is nothing to skip, so the button appears from two rewards up.
    if (engine::ui::Button* skip = BtnSkip.Get()) skip->gameObject()->SetActive(cachedRewards.size() > 1);
    // Indexing entry 0 of an empty list would be out of bounds, so the reveal ends here.
    if (cachedRewards.empty()) co_return;
    // The reveal goes on as a routine of its own, so that a tap or the skip can stop it.
    running_ = StartRoutine(InitSingleReward(cachedRewards[static_cast<std::size_t>(showIndex)]));
}

void OpenChestUI::ShowName(const RewardInfo& reward) {
    engine::ui::Text* label = TextRewardName.Get();
    if (!label) return;
    if (reward.Type == RewardType::Equip) {
        const auto equip = EquipSystem::EquipInfoDic.find(reward.ItemId);
        // An unknown equipment id leaves the label as it is.
        if (equip == EquipSystem::EquipInfoDic.end() || !equip->second) return;
        const int quality = reward.Quality;
        // A quality outside the name table falls back to entry 0, so the lookup stays in bounds.
        // The label then reads as the translated quality on one line and the item's name on the
        // next.
        const std::size_t index = quality >= 0 && quality < static_cast<int>(Texts::String_EquipQualityStr_CN.size())
                                      ? static_cast<std::size_t>(quality)
                                      : 0;
        label->text = Extensions::ToLocale(Texts::String_EquipQualityStr_CN[index]) + "\n" + equip->second->RealName();
        const GameMenu* menu = GameMenu::Instance.Get();
        // The colour has an index of its own, apart from the name's, and is checked against the
        // menu's list; if it does not fit, or there is no menu, the label keeps its colour.
        const int colour = EquipSystem::ConvertEquipQualityToIndex(static_cast<EquipQuality>(quality));
        if (menu && colour >= 0 && colour < static_cast<int>(menu->EquipInfoTextQualityColors.size())) {
            label->color = menu->EquipInfoTextQualityColors[static_cast<std::size_t>(colour)];
        }
        return;
    }
    if (reward.Type == RewardType::Role || reward.Type == RewardType::RolePiece) {
        // The troop table is held by pointer and may not be there yet, so it is tested before the
        // lookup.
        if (!GameDataManager::TroopInfoDic) return;
        const auto troop = GameDataManager::TroopInfoDic->find(reward.ItemId);
        if (troop != GameDataManager::TroopInfoDic->end() && troop->second) label->text = troop->second->RealName();
    }
}

void OpenChestUI::OpenTrialObtained(const RewardInfo& reward) {
    // The trial screens belong to boxes opened by an activity; for other chests this does nothing.
    if (!ActivitySystem::IsActivityOpenBox) return;
    if (reward.ItemId == EquipSystem::CurrentTrialWeaponId) EventDispatcher::TriggerEvent(Texts::EventOpenSWeaponObtainUI, reward.ItemId);
    if (reward.ItemId == TroopSystem::CurrentTrialRoleId && reward.Type == RewardType::Role) {
        EventDispatcher::TriggerEvent(Texts::EventOpenSRoleObtainUI, reward.ItemId);
    }
}

// The reward is taken by value on purpose: the routine goes on after its waits, when a reference
// into cachedRewards could dangle because Init had replaced the list.
engine::Routine OpenChestUI::InitSingleReward(RewardInfo reward) {
    SetShown(GroupReward, false);
    SetShown(GroupPanelClose, false);
    if (engine::Transform* parent = RewardItemParent.Get()) {
        for (int i = parent->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = parent->GetChild(i)->gameObject();
            // Switched off first so that the old cell is out of sight at once, whenever the
            // destruction itself takes effect.
            child->SetActive(false);
            engine::Object::Destroy(child);
        }
        if (GroupRewardItem* cell = GroupRewardItem::Create(parent)) cell->Init(reward);
    }
    // The name is set while GroupReward is still hidden, so the change is not seen.
    ShowName(reward);
    if (auto found = ChestStyleAnimDic.find(currentChestStyle); found != ChestStyleAnimDic.end()) {
        if (engine::Animation* chest = found->second.Get()) chest->Play();
    }
    co_await engine::WaitForSecondsRealtime(RewardShowsAfter);
    SetShown(GroupReward, true);
    // Stays false for anything but equipment, and for equipment whose id is unknown or whose row
    // is empty; those get the normal clip.
    bool super = false;
    if (reward.Type == RewardType::Equip) {
        const auto equip = EquipSystem::EquipInfoDic.find(reward.ItemId);
        super = equip != EquipSystem::EquipInfoDic.end() && equip->second && equip->second->IsS;
    }
    if (engine::Animation* player = rewardAnim.Get()) player->Play(super ? kRewardSuperClip : kRewardClip);
    // Comes after the reward is on show, so the close area appears once there is something to
    // close.
    SetShown(GroupPanelClose, true);
    // Set and never cleared during an opening, so one such reward is enough for the rating check
    // when the last one is closed.
    if (reward.Quality > 2) hasPurple = true;
    OpenTrialObtained(reward);
}

void OpenChestUI::OnClickBtnClose() {
    PlaySound();
    // With 3 rewards, the first two taps move showIndex to 1 and 2, and the third finds 3 < 3
    // false and closes. An empty list closes on the first tap.
    if (showIndex + 1 < static_cast<int>(cachedRewards.size())) {
        ++showIndex;
        Restart(InitSingleReward(cachedRewards[static_cast<std::size_t>(showIndex)]));
        return;
    }
    // The summary of all rewards is for lists of two or more, as a single one has just been seen
    // in full.
    if (cachedRewards.size() > 1) EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, cachedRewards);
    gameObject()->SetActive(false);
    // Cleared only at the end, because OpenTrialObtained reads it for each reward on the way.
    ActivitySystem::IsActivityOpenBox = false;
    GameMenu* menu = GameMenu::Instance.Get();
    const ::SWeaponWheelUI* wheel = menu ? menu->SWeaponWheelUI() : nullptr;
    // The guide is told of the closing unless the weapon wheel is on screen; a missing menu or
    // wheel counts as not on screen.
    if (!wheel || !wheel->gameObject()->activeInHierarchy()) GuideManager::Instance().OnGuideEvent(GuideEvent::OnCloseChestReward);
    if (hasPurple && menu) menu->CheckRateShown();
}

void OpenChestUI::OnClickBtnSkip() {
    PlaySound();
    // Stopped first, so the reveal cannot go on to show its reward or open a trial screen after
    // the skip.
    if (running_) StopRoutine(running_);
    running_ = {};
    if (cachedRewards.size() > 1) EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, cachedRewards);
    // Rewards not yet reached still get their trial screens. Skipping at index 1 of 5 goes through
    // entries 2, 3 and 4.
    for (std::size_t i = static_cast<std::size_t>(showIndex) + 1; i < cachedRewards.size(); ++i) OpenTrialObtained(cachedRewards[i]);
    gameObject()->SetActive(false);
}
