/*
 * Fills the obtained-rewards screen, reveals it step by step and settles it on exit. Init clears
 * the last showing, builds a hidden cell for each reward while Classify notes what kinds there
 * are, opens the special screens and starts AnimationPlay. OnClickBtnExit reads those same flags
 * to choose the flying effects and events, and runs the stored close actions last. The flags,
 * bagRewardInfos and the ids are thus shared between Init and the exit and must stay untouched in
 * between.
 */
#include "game/ui/hub/widgets/ObtainUI.h"

#include <utility>

#include "engine/routine/Waits.h"
#include "game/core/AudioController.h"
#include "game/core/EasyDiamondParameter.h"
#include "game/core/EventDispatcher.h"
#include "game/core/IgnoreTimeScale.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/BagSystem.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/ui/hub/bars/MainUITopBar.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

void GiveRealTimeDriver(engine::GameObject& object) {
    // Leaves an object that already has the component as it is, so none gets a second one.
    if (object.GetComponent<IgnoreTimeScale>()) return;
    object.AddComponent<IgnoreTimeScale>()->IsAutoIgnore = true;
}

// A missing target gives the fallback; the exit passes its own start position there, so the effect
// still has a valid end point when the top bar is absent.
engine::Vector3 PositionOf(const engine::GameObject* target, engine::Vector3 fallback) {
    return target ? target->transform()->position() : fallback;
}

}  // namespace

void ObtainUI::Awake() {
    engine::Transform* root = transform();
    if (engine::Transform* content = root->FindInSubtree("ContentReward")) ContentReward = engine::Ref<engine::Transform>(content);
    if (engine::Transform* exit = root->FindInSubtree("GroupExitPanel")) GroupExitPanel = engine::Ref<engine::GameObject>(exit->gameObject());
    if (engine::Transform* button = root->FindInSubtree("BtnExit")) {
        if (auto* live = button->gameObject()->GetComponent<engine::ui::Button>()) {
            BtnExit = engine::Ref<engine::ui::Button>(live);
            engine::Ref<ObtainUI> self(this);
            live->onClick.AddListener([self] {
                if (ObtainUI* screen = self.Get()) screen->OnClickBtnExit();
            });
        }
    }
    GiveRealTimeDriver(*gameObject());
    // Loads the template along with the screen, ahead of the first Init, and keeps a reference to
    // it.
    rewardItemTemplate = engine::Ref<engine::GameObject>(GroupRewardItem::LoadTemplate());
}

void ObtainUI::Init(std::vector<RewardInfo> rewardDatas, std::function<void()> callback) {
    // The three ids are not reset here, so each one counts only while its flag is set.
    hasDiamond = hasCoin = hasEnergy = hasExp = hasBagItem = hasPurpleEquip = hasRole = hasSkin = hasWeaponSkin = false;
    bagRewardInfos.clear();
    // Added to the list and not assigned, so an action still waiting from an earlier showing is
    // kept; an empty function is allowed, as the exit tests each one.
    callbacksOnClose.push_back(std::move(callback));
    if (engine::GameObject* exit = GroupExitPanel.Get()) exit->SetActive(false);
    engine::Transform* content = ContentReward ? ContentReward.Get() : transform();
    // Counts down so that the indices still to come stay valid even if a child leaves the list.
    for (int i = content->childCount() - 1; i >= 0; --i) {
        engine::GameObject* child = content->GetChild(i)->gameObject();
        // Out of the layout now; gone at the end of the frame.
        child->SetActive(false);
        engine::Object::Destroy(child);
    }
    groupRewardItems.clear();
    groupRewardItems.reserve(rewardDatas.size());
    for (const RewardInfo& reward : rewardDatas) {
        GroupRewardItem* cell = GroupRewardItem::Create(content);
        if (!cell) break;
        const engine::Vector3 laidOut = cell->transform()->localPosition();
        // Keeps the x and y the layout gave and changes the depth alone.
        cell->transform()->SetLocalPosition({laidOut.x, laidOut.y, 500});
        cell->Init(reward);
        // The cell is filled but hidden until AnimationPlay calls ShowParent on it.
        cell->HideParent();
        cell->DisableBtn();
        GiveRealTimeDriver(*cell->gameObject());
        groupRewardItems.emplace_back(cell);
        Classify(reward);
    }
    // One of the two screens opens at most, and a role wins over a skin. The weapon skin below is
    // tested on its own and can open as well.
    if (hasRole) {
        EventDispatcher::TriggerEvent(Texts::EventOpenSpyObtainUI, roleId);
    } else if (hasSkin) {
        EventDispatcher::TriggerEvent(Texts::EventOpenSpySkinObtainUI, skinId);
    }
    if (hasWeaponSkin) EventDispatcher::TriggerEvent(Texts::EventOpenWeaponSkinObtainUI, weaponSkinId);
    // A reveal left from an earlier showing would go on over the new cells and bring up the exit
    // too early.
    if (reveal_) StopRoutine(reveal_);
    reveal_ = StartRoutine(AnimationPlay());
}

void ObtainUI::Classify(const RewardInfo& reward) {
    switch (reward.Type) {
        case RewardType::Diamond: hasDiamond = true; break;
        case RewardType::Coin: hasCoin = true; break;
        case RewardType::Energy: hasEnergy = true; break;
        case RewardType::UserExp: hasExp = true; break;
        default: break;
    }
    // Separate from the switch above, so a reward can set its currency flag and also count as a
    // bag item when its row allows it.
    if (auto row = BagSystem::PropInfoDic.find(reward.Type); row != BagSystem::PropInfoDic.end() && !row->second.DontShowInBag) {
        hasBagItem = true;
        bagRewardInfos.push_back(reward);
    }
    if (reward.Type == RewardType::Equip && reward.Quality >= static_cast<int>(EquipQuality::Purple)) hasPurpleEquip = true;
    if (reward.Type == RewardType::Role) {
        hasRole = true;
        roleId = reward.ItemId;
    }
    // Only legacy skins count; any other actor skin is shown as a plain cell with no screen of its
    // own.
    if (reward.Type == RewardType::ActorSkin && SkinSystem::IsLegacySkin(reward.ItemId)) {
        hasSkin = true;
        skinId = reward.ItemId;
    }
    if (reward.Type == RewardType::WeaponSkin) {
        hasWeaponSkin = true;
        weaponSkinId = reward.ItemId;
    }
}

void ObtainUI::ShowExit() {
    if (engine::GameObject* exit = GroupExitPanel.Get()) exit->SetActive(true);
}

engine::Routine ObtainUI::AnimationPlay() {
    // Worked times: with 3 rewards the exit appears after about 0.3 + 3 * 0.1 = 0.6 s. With 20, it
    // appears after cell index 10 and its gap, at about 0.3 + 11 * 0.1 = 1.4 s, while the last
    // cells are still coming.
    co_await engine::WaitForSecondsRealtime(FirstRevealDelay);
    for (std::size_t i = 0; i < groupRewardItems.size(); ++i) {
        // A cell destroyed in the meantime is skipped, but its gap is still waited.
        if (GroupRewardItem* cell = groupRewardItems[i].Get()) cell->ShowParent();
        co_await engine::WaitForSecondsRealtime(RevealGap);
        if (static_cast<int>(i) >= ExitShownFromIndex) ShowExit();
    }
    // Covers lists too short to reach ExitShownFromIndex, and an empty list. Calling it again on a
    // long list changes nothing.
    ShowExit();
}

void ObtainUI::OnClickBtnExit() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
    // The exit can be pressed while cells are still coming, so the reveal is stopped and its
    // handle cleared.
    if (reveal_) StopRoutine(reveal_);
    reveal_ = {};
    // Hidden before the events and close actions below, so that one of them can show this screen
    // again without it being hidden afterwards.
    gameObject()->SetActive(false);
    ActivitySystem::IsActivityOpenBox = false;
    const engine::Vector3 from = transform()->position();
    GameMenu* menu = GameMenu::Instance.Get();
    MainUITopBar* bar = menu ? menu->MainUITopBar() : nullptr;
    // Each currency flies from the screen's position to its icon in the top bar.
    const auto fly = [&from](const engine::GameObject* target, CurrencyType type) {
        EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds, EasyDiamondParameter(from, PositionOf(target, from), type, 0));
    };
    if (hasDiamond) fly(menu ? menu->ImgDiamond() : nullptr, CurrencyType::Diamond);
    if (hasCoin) fly(menu ? menu->ImgCoin() : nullptr, CurrencyType::Coin);
    if (hasEnergy) fly(bar ? bar->ImgEnergy.Get() : nullptr, CurrencyType::Energy);
    if (hasExp) fly(bar && bar->TextPlayerLevel ? bar->TextPlayerLevel->gameObject() : nullptr, CurrencyType::UserExp);
    if (hasBagItem) {
        // Bag items go out as one event carrying the whole list, in place of a target position.
        EventDispatcher::TriggerEvent(Texts::EventSpawnUIDiamonds, EasyDiamondParameter(from, bagRewardInfos, CurrencyType::InBagProp, 0));
    }
    if (hasPurpleEquip && menu) menu->CheckRateShown();
    if (hasWeaponSkin || hasSkin || hasRole) EventDispatcher::TriggerEvent(Texts::EventCloseLevelUpUI);
    // The list is moved out before it is run, because an action may call Init and push a new
    // callback; that would disturb a loop over the member. The new callback then waits for the
    // next exit. The order of adding is kept, so earlier showings finish first.
    std::vector<std::function<void()>> callbacks = std::move(callbacksOnClose);
    callbacksOnClose.clear();
    for (const std::function<void()>& callback : callbacks) {
        if (callback) callback();
    }
}
