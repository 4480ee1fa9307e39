/*
 * Handles the presses on the battle screen's buttons. Most handlers play the click sound and then
 * change a battle setting, raise an event or call the hero. The longer path is the locked speed
 * button: it pauses the game and opens an offer, and once a product is chosen the panel takes over
 * the global purchase hooks until success or cancel. Whoever ends that wait has to clear the
 * waiting fields, put the old hooks back and resume the game, or the battle stays paused.
 */
#include "game/battle/hud/SurvivalHUDPanel.h"

#include <functional>

#include "engine/base/Debug.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletEventPlace.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/GameEventManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/defense/WobblingStack.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/player/UserData.h"
#include "game/startup/GameLauncher.h"

void SurvivalHUDPanel::PlayClick() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
}

void SurvivalHUDPanel::OnClickStartBattle() {
    if (GameWorld* world = GameWorld::Instance()) world->StartBattle();
    OnAgentLevelUpExp();
}

void SurvivalHUDPanel::OnClickPauseBattle() {
    PlayClick();
    EventDispatcher::TriggerEvent(Texts::EventOpenSuspendUI);
}

void SurvivalHUDPanel::OnClickDefenseStart() {
    // The tip is hidden and the game resumed before the guide hears of it, so a guide step started
    // by this event finds the battle running.
    if (GroupDefenseTip) GroupDefenseTip->SetActive(false);
    GameLauncher::GameResume();
    if (RaiseGuideEvent) RaiseGuideEvent(GuideEvent::BattleInitOver);
}

void SurvivalHUDPanel::OnClickRecycleTroops() { GameEventManager::TriggerEvent(GameEvents::RemoveAllTroop); }

void SurvivalHUDPanel::OnClickTriggerSkill() {
    PlayClick();
    BulletAgent* weapon = lastBulletAgent.Get();
    // Checks the progress the panel last stored, where 1.0 means full; below that the press gives
    // the sound and nothing more.
    if (weapon && lastSkillProgress >= 1.0f) GameEventManager::TriggerEvent(GameEvents::TriggerSkill, weapon);
}

void SurvivalHUDPanel::OnClickTriggerFire() {
    PlayClick();
    Agent* hero = GameWorld::CurrentPlayer.Get();
    // The lock keeps the trigger alive for the check, and yields null if it has gone since the
    // panel last stored it. The progress is asked from the trigger itself, not from a stored
    // value.
    auto trigger = lastEventTrigger.lock();
    if (hero && trigger && trigger->GetProgress() >= 1.0f)
        hero->DoAgentEventTriggers(nullptr, BulletEventPlace::FireEvent, nullptr, 0);
}

void SurvivalHUDPanel::OnClickTriggerSkinSkill() {
    PlayClick();
    Agent* hero = GameWorld::CurrentPlayer.Get();
    auto trigger = lastSkinSkillEventTrigger.lock();
    engine::Debug::Log("OnClickTriggerSkinSkill " + std::to_string(lastSkinSkillProgress) + " " + (trigger ? "trigger" : "none"));
    if (!hero || !trigger || lastSkinSkillProgress < 1.0f) return;
    engine::Debug::Log("OnClickTriggerSkinSkill2");
    hero->DoAgentEventTriggers(nullptr, BulletEventPlace::SkinSkillEvent, nullptr, 0);
}

void SurvivalHUDPanel::OnClickToggleHideDamage() {
    UserData::IsHideDamage = !UserData::IsHideDamage;
    // The mark means that damage numbers are shown, the inverse of the stored flag: hiding them
    // switches the mark off.
    if (toggleHideDamageOn) toggleHideDamageOn->SetActive(!UserData::IsHideDamage);
    UserData::SaveUserData();
}

void SurvivalHUDPanel::ToggleQuicklyBattle() {
    GameWorld::SetUsingQuicklyBattle(!GameWorld::UsingQuicklyBattle());
    // Read back instead of assumed, so the time scale, the battle record and the counter follow
    // the state that was really set.
    const bool quick = GameWorld::UsingQuicklyBattle();
    GameWorld::SetBattleTimeScale(quick ? StaticDatas::QuicklyBattleTimeScale : 1.0f);
    InitTextTimeScale();
    if (GameWorld* world = GameWorld::Instance(); world && world->BattleRecord)
        world->BattleRecord->ChangeBattleSpeed(quick, world->CurrentWaveCount);
    // Only switching on is counted: on, off, on adds 2.
    if (quick) ++GameWorld::UseSpeedUpCount;
}

void SurvivalHUDPanel::OnClickBtnChangeTimeScale() {
    PlayClick();
    ToggleQuicklyBattle();
}

void SurvivalHUDPanel::OnClickBtnChangeTimeScaleDisable() {
    PlayClick();
    GameLauncher::GamePause();
    engine::Ref<SurvivalHUDPanel> self(this);
    std::function<void(std::string)> chosen = [self](std::string productId) {
        SurvivalHUDPanel* panel = self.Get();
        // The panel may be gone by the time the offer answers. The game was paused for the offer,
        // so it is resumed even then.
        if (!panel) {
            GameLauncher::GameResume();
            return;
        }
        if (productId.empty()) {
            panel->isWaitingQuicklyBattle = false;
            GameLauncher::GameResume();
            return;
        }
        // The id is stored before the hooks go in, because OnPurchaseCancel compares against it.
        panel->waitingProductId = productId;
        panel->isWaitingQuicklyBattle = true;
        panel->InstallPurchaseHooks();
    };
    EventDispatcher::TriggerEvent(Texts::EventOpenMonthCardPopUpUI, chosen);
}

// The global hooks are the panel's only while it waits for its own offer's purchase; the ones that
// were there come back when the wait ends, so other purchases keep their own handling.
void SurvivalHUDPanel::InstallPurchaseHooks() {
    // A second installation would save the panel's own hooks as the previous ones, and removing
    // them would then put back the wrong handlers.
    if (hooksInstalled) return;
    hooksInstalled = true;
    previousSuccess = UserData::OnPurchaseSuccess;
    previousCancel = UserData::OnPurchaseCancel;
    engine::Ref<SurvivalHUDPanel> self(this);
    UserData::OnPurchaseSuccess = [self](const std::string& productId, float price) {
        if (self) self.Get()->OnPurchaseSuccess(productId, price);
    };
    UserData::OnPurchaseCancel = [self](const std::string& productId) {
        if (self) self.Get()->OnPurchaseCancel(productId);
    };
}

void SurvivalHUDPanel::RemovePurchaseHooks() {
    if (!hooksInstalled) return;
    hooksInstalled = false;
    UserData::OnPurchaseSuccess = std::move(previousSuccess);
    UserData::OnPurchaseCancel = std::move(previousCancel);
    // A moved-from std::function holds an unspecified value, so both are emptied explicitly.
    previousSuccess = nullptr;
    previousCancel = nullptr;
}

void SurvivalHUDPanel::OnPurchaseSuccess(const std::string&, float) {
    // Worked out before the waiting flag is cleared below. The speed-up depends on a month card or
    // ticket being active now, not on the product id or price passed in.
    const bool speedUp = isWaitingQuicklyBattle &&
                         (ActivitySystem::IsMonthCardOrSuperMonthCard() || ActivitySystem::IsSpeedUpTicketActive());
    isWaitingQuicklyBattle = false;
    waitingProductId.clear();
    RemovePurchaseHooks();
    if (speedUp) {
        RefreshSpeedButtons();
        ToggleQuicklyBattle();
    }
    GameLauncher::GameResume();
}

void SurvivalHUDPanel::OnPurchaseCancel(const std::string& productId) {
    // A cancel for another product leaves the wait, the hooks and the pause as they are.
    if (!isWaitingQuicklyBattle || productId != waitingProductId) return;
    isWaitingQuicklyBattle = false;
    waitingProductId.clear();
    RemovePurchaseHooks();
    GameLauncher::GameResume();
}

void SurvivalHUDPanel::OnClickBtnChangeAutoBattle() {
    PlayClick();
    // The skill choice panel reads this flag when it opens, so a change made here applies from its
    // next opening.
    GameWorld::IsAutoBattle = !GameWorld::IsAutoBattle;
    InitTextAutoBattle();
}

void SurvivalHUDPanel::OnClickBtnAutoBattleSetting() {
    PlayClick();
    EventDispatcher::TriggerEvent(Texts::EventOpenAutoBattleSettingUI);
}

void SurvivalHUDPanel::OnClickBtnBattleStart() {
    PlayClick();
    // Hidden before the event is raised, so the button cannot send the fast start twice.
    if (BtnBattleStart) BtnBattleStart->SetActive(false);
    GameEventManager::TriggerEvent(GameEvents::BattleFastStart);
}

void SurvivalHUDPanel::OnClickBtnDropGoods() {
    PlayClick();
    Agent* hero = GameWorld::CurrentPlayer.Get();
    const WobblingStack* stack = hero ? hero->Stack() : nullptr;
    if (!stack || stack->Count <= 0) return;
    // The drop itself comes with the carried stack's rules (its drop to the ground at the hero's feet).
    engine::Debug::Log("OnClickBtnDropGoods: " + std::to_string(stack->Count) + " carried");
}
