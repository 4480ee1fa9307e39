/*
 * Drives the heads-up display of a running battle: counters, bars, cool-down buttons, banners,
 * pooled target tips and rising pickup numbers. Awake installs hooks through which the game world
 * and the spawn events call the panel, while OnEnable subscribes to battle events; OnDestroy and
 * OnDisable undo these in turn. OnPlay resets what an earlier battle left and lays the panel out
 * for the map category. After that Update polls the world each frame, and the event handlers push
 * in what changed between frames. Remembered values such as the shown second, kill count or last
 * trigger keep texts and icons from being rebuilt while nothing has changed. Scene parts are held
 * as references that are tested before use, so a missing part is skipped.
 */
#include "game/battle/hud/SurvivalHUDPanel.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "engine/render/Sprite.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/GuideManager.h"
#include "game/battle/hud/HPBar.h"
#include "game/battle/hud/HUDWorldBossChestItem.h"
#include "game/battle/hud/GroupHUDBlessingBuffItem.h"
#include "game/battle/hud/InBattleAchievementTipsHandler.h"
#include "game/battle/hud/PropInViewPosTips.h"
#include "game/battle/flow/BlessingBuffSystem.h"
#include "game/battle/hud/ReloadBarItem.h"
#include "game/battle/hud/TouchJoystickParent.h"
#include "game/battle/movement/PlayerController.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/AudioController.h"
#include "game/core/BattleContext.h"
#include "game/core/DamageNumbers.h"
#include "game/core/EventDispatcher.h"
#include "game/core/EventHandler.h"
#include "game/core/Extensions.h"
#include "game/core/Format.h"
#include "game/core/GameEventManager.h"
#include "game/core/GamePoolManager.h"
#include "game/core/HurtRenderer.h"
#include "game/core/MathUtils.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/meta/progress/WorldBossSystem.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLauncher.h"
#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/RewardListItem.h"
#include "engine/tween/Sequence.h"

SC_STATIC(SurvivalHUDPanel, IsGuiding, [] { return GuideManager::Instance().IsGuiding; });
SC_STATIC(SurvivalHUDPanel, RaiseGuideEvent, [](GuideEvent e) { GuideManager::Instance().OnGuideEvent(e); });

namespace {

// Coin and health popups rise for 0.3 s each: a burst of pickups keeps a few rising at once.
constexpr std::size_t kRisingPopupsAtOnce = 8;

// Compares with the object's own active flag first, so callers may repeat the same request every
// frame without switching anything. An empty reference is ignored.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* live = object.Get(); live && live->activeSelf() != shown) live->SetActive(shown);
}

void Fill(const engine::Ref<engine::ui::Image>& image, float amount) {
    if (engine::ui::Image* live = image.Get()) live->SetFillAmount(amount);
}

// Assigns only when the text differs. The caller has still built the string by then, which is why
// the per-frame counters go through SetText and its integer compare instead.
void SetLabel(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* live = text.Get(); live && live->text != value) live->text = value;
}

// Without a menu the battle counts as a Main map, so no caller has to test for the menu itself.
MapCategory Category() { return GameMenu::Instance ? GameMenu::Instance->CurrentMapCategory : MapCategory::Main; }

Agent* Hero() { return GameWorld::CurrentPlayer.Get(); }

// Taken off the parent at once, so the new ones are the only children from here on.
void DestroyChildren(engine::Transform* parent) {
    // Runs from the last child to the first because detaching shortens the list. Going forward
    // over three children, removing index 0 would move the second child to index 0 and the loop
    // would step over it.
    for (int i = parent->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = parent->GetChild(i);
        child->SetParent(nullptr, false);
        engine::Object::Destroy(child->gameObject());
    }
}

// The duration of the map's difficulty row; 0 when there is none.
float TimeLimit(const GameWorld& world) { return world.Hyper ? static_cast<float>(world.Hyper->TimeLimit) : 0.0f; }

// panelOf() gives the showing panel or none.
template <class PanelOf>
[[gnu::always_inline]] inline void ShowHitTip(PanelOf panelOf, engine::Vector3 position, int number);

// The battle's hit-number hook, a plain call: its context is the panel that installed it.
void ShowPanelHitTip(void* context, engine::Vector3 position, int number) {
    // The context is the address of a reference, not of the panel itself. It is read only when
    // ShowHitTip asks, so a panel that has gone by then yields none instead of a stale pointer.
    ShowHitTip([context] { return static_cast<engine::Ref<SurvivalHUDPanel>*>(context)->Get(); }, position, number);
}

// Kept at namespace scope because the hook stores its address: a reference local to Awake would be
// gone when the first hit arrives. Awake of a later panel overwrites the value, and the address
// stays the same.
engine::Ref<SurvivalHUDPanel> hitTipPanel;

}  // namespace

// ---- Lifetime ----

void SurvivalHUDPanel::Awake() {
    // The hooks below capture this reference rather than the raw pointer, and those that need the
    // panel test it on each call. A call arriving after the panel is gone then does nothing or
    // returns null.
    engine::Ref<SurvivalHUDPanel> self(this);
    MenuContext::BattleSkillGroup = [self]() -> engine::Transform* { return self ? self->groupSkills.Get() : nullptr; };
    // The latest panel's numbers replace any hook before them.
    hitTipPanel = self;
    GameWorld::links.HitTip = {ShowPanelHitTip, &hitTipPanel};
    // The spawn events' health bars live under the tip root.
    SpawnEventSystem::links.NewHPBar = [self](engine::GameObject* barTemplate) -> engine::GameObject* {
        // The template is checked for an HPBar before it is copied, so no copy is made that the
        // two hooks below could not drive. The caller has to expect null.
        if (!self || !barTemplate || !barTemplate->GetComponent<HPBar>()) return nullptr;
        return engine::Object::Instantiate(barTemplate, self->tipRoot.Get());
    };
    SpawnEventSystem::links.SetHP = [](engine::GameObject& bar, Agent* actor, float hp, float maxHp) {
        if (HPBar* shown = bar.GetComponent<HPBar>()) shown->SetHP(actor, hp, maxHp);
    };
    // The result tells the caller whether the bar is still of use: false means it has no HPBar or
    // its target is no longer valid, and in that case it was not updated.
    SpawnEventSystem::links.UpdateHPBar = [](engine::GameObject& bar) {
        HPBar* shown = bar.GetComponent<HPBar>();
        if (!shown || !shown->IsTargetValid()) return false;
        shown->DoUpdate();
        return true;
    };
    // Switches the panel's object on before resetting it, so the hook can also be called while the
    // panel is inactive.
    GameWorld::links.InitImage = [self] {
        if (!self) return;
        self->gameObject()->SetActive(true);
        self.Get()->InitImage();
    };
    GameWorld::links.UpdatePlayerSlots = [self](const std::vector<std::shared_ptr<EquipInfo>>& slots, int slotType) {
        if (self) self.Get()->UpdatePlayerSlots(slots, slotType);
    };
    GameWorld::UpdateBattleStartTips = [self](bool show, const std::string& tips, float progress) {
        if (self) self.Get()->UpdateBattleStartTips(show, tips, progress);
    };
    // Room taken once for lists that are filled during play. clear() keeps the capacity of a
    // vector, so the passes over bars and tips allocate only when they outgrow these sizes.
    clearReloadBars.reserve(64);
    tipPass.reserve(128);
    propInViewPosTips.reserve(128);
    // Each rising popup plays a sequence of its own.
    engine::Sequence::KeepRoom(kRisingPopupsAtOnce);
}

// Mirrors Awake: each hook set there is emptied here. The GameWorld links are cleared one by one,
// which leaves other members of that structure as they are, while the spawn event links are reset
// as a whole.
void SurvivalHUDPanel::OnDestroy() {
    RemovePurchaseHooks();
    MenuContext::BattleSkillGroup = nullptr;
    GameWorld::links.HitTip = {};
    SpawnEventSystem::links = {};
    GameWorld::links.InitImage = nullptr;
    GameWorld::links.UpdatePlayerSlots = nullptr;
    GameWorld::UpdateBattleStartTips = nullptr;
}

// Listeners are registered on every enable and dropped on every disable. The two must stay paired,
// or a panel switched off and on would have its handlers registered twice.
void SurvivalHUDPanel::OnEnable() {
    using P = SurvivalHUDPanel;
    EventDispatcher::AddEventListener(Texts::EventOnExitBattle, this, &P::OnExitBattle);
    GameEventManager::AddEventListener(GameEvents::UpdateTroopPanel, this, &P::OnUpdateTroopPanel);
    GameEventManager::AddEventListener(GameEvents::UpdateBattleInfo, this, &P::UpdateTroopInfo);
    GameEventManager::AddEventListener(GameEvents::SuperFireChanged, this, &P::OnSuperFireChanged);
    // Both level events lead to the same handler, which reads the level and experience from the
    // hero and needs nothing from the event.
    GameEventManager::AddEventListener(GameEvents::LevelUp, this, &P::OnAgentLevelUpExp);
    GameEventManager::AddEventListener(GameEvents::LevelUpInfo, this, &P::OnAgentLevelUpExp);
    GameEventManager::AddEventListener(GameEvents::UpdateReload, this, &P::OnUpdateReloadTip);
    EventDispatcher::AddEventListener(Texts::EventShowEnemyWarning, this, &P::ShowEnemyWarning);
    EventDispatcher::AddEventListener(Texts::EventShowBossWarning, this, &P::ShowBossWarning);
    EventDispatcher::AddEventListener(Texts::EventShowBattleTips, this, &P::ShowBattleTips);
    EventDispatcher::AddEventListener(Texts::EventShowEnemyTips, this, &P::ShowEnemyTips);
    EventDispatcher::AddEventListener(Texts::EventBossSpawned, this, &P::OnBossSpawned);
    EventDispatcher::AddEventListener(Texts::EventAllBossDead, this, &P::OnAllBossDead);
    EventDispatcher::AddEventListener(Texts::EventUpdateBossHpProgress, this, &P::OnUpdateBossHpProgress);
    GameEventManager::AddEventListener(GameEvents::UpdateSkillCDProgress, this, &P::UpdateSkillCDProgress);
    GameEventManager::AddEventListener(GameEvents::UpdateFireCDProgress, this, &P::UpdateFireCDProgress);
    GameEventManager::AddEventListener(GameEvents::UpdateSkinSkillCDProgress, this, &P::UpdateSkinSkillCDProgress);
    EventDispatcher::AddEventListener(Texts::EventOnAddLevelCacheCoin, this, &P::OnAddLevelCacheCoin);
    EventDispatcher::AddEventListener(Texts::EventOnAddPlayerHp, this, &P::OnAddPlayerHp);
    EventDispatcher::AddEventListener(Texts::EventOnWorldBossBeHurt, this, &P::OnWorldBossBeHurt);
    GameEventManager::AddEventListener(GameEvents::UpdatePlayerStats, this, &P::UpdatePlayerStats);
    // The test controls need both flags. They are evaluated on each enable, so a change of either
    // shows only after the panel has been switched off and on.
    const bool testing = GameDataManager::SuperGame && GameDataManager::TestSkill;
    Show(TestActor, testing);
    Show(TestSkill, testing);
}

void SurvivalHUDPanel::OnDisable() {
    // Removal goes by owner, not by event, so a listener added to OnEnable for this object needs
    // no matching line here.
    EventDispatcher::RemoveAllEventListeners(this);
    GameEventManager::RemoveAllEventListeners(this);
    // Their hiding routines stop with the panel; the next battle must not find them up.
    for (const auto* banner : {&GroupEnemyWarning, &GroupBossWaring, &GroupBattleTips, &GroupEnemyTips}) Show(*banner, false);
}

// ---- Starting ----

void SurvivalHUDPanel::OnPlay() {
    // The world may be absent: the world boss part and the defence check test for it, and the rest
    // of the set-up runs without it.
    GameWorld* world = GameWorld::Instance();
    const MapCategory category = Category();
    for (const auto* group : {&GroupEnemyWarning, &GroupBossWaring, &GroupBattleTips, &GroupSkillTrigger, &GroupSkillFX,
                              &GroupFireFX, &GroupFireTrigger, &GroupSkinSkillTrigger})
        Show(*group, false);
    for (const auto* image : {&ImgSkillProgress, &ImgSkillProgressLight, &ImgFireProgress, &ImgFireProgressLight}) Fill(*image, 0);
    // Forgetting the last weapon and triggers makes the next cool-down report count as a change,
    // so its icon is loaded anew even if the same weapon is carried into this battle.
    lastBulletAgent.Reset();
    lastEventTrigger.reset();
    lastSkinSkillEventTrigger.reset();
    lastSkillProgress = lastFireProgress = lastSkinSkillProgress = 0;

    // Used here as a reset: it brings the timer and experience group back and hides the boss bar,
    // which a battle left in mid boss fight would have swapped.
    OnAllBossDead();
    if (engine::ui::Slider* boss = SliderBossHPBar.Get()) boss->SetValue(1);

    const bool hopeless = category == MapCategory::Hopeless;
    // The leading :: selects the class, since the panel's member of the same name hides it here.
    // The same holds for PlayerController and InBattleAchievementTipsHandler further down.
    if (::TouchJoystickParent* joystick = TouchJoystickParent.Get()) joystick->gameObject()->SetActive(!hopeless);
    Show(PlayerController, hopeless);
    if (hopeless && PlayerController) {
        if (auto* scheme = PlayerController->GetComponent<::PlayerController>()) scheme->Init();
    }

    const bool worldBoss = category == MapCategory::WorldBoss;
    Show(GroupTopBar, !worldBoss);
    Show(GroupWorldBoss, worldBoss);
    if (worldBoss && world) {
        // This index is shared static state that Update moves on as rewards are reached. Without
        // the reset, a second fight would go on from where the last one stopped.
        WorldBossSystem::WorldBossDurationRewardIndex = 0;
        SetLabel(TextWorldBossName, world->BigMapInfo ? Extensions::ToLocale(world->BigMapInfo->CNShowName) : std::string());
        // No second can equal -1, as Update clamps the time at zero, so the first frame writes the
        // time label. The damage marker below does the same for a total of 0.
        shownBossSecond = -1;
        shownDamage = -1;
        SetLabel(TextWorldBossChestCount, "0");
        engine::ui::RectTransform* parent = GroupWorldBossChestParent.Get();
        if (parent) DestroyChildren(parent->transform());
        // The list runs parallel to the duration rewards: marker k belongs to reward k. It stays
        // empty when the parent or the prefab is missing, so Update tests its size before
        // indexing.
        worldBossChestItems.clear();
        const float limit = TimeLimit(*world);
        if (parent && HUDWorldBossChestItemPrefab) {
            const float width = parent->rect().width;
            for (const auto& reward : WorldBossSystem::WorldBossBattleDuartionRewards()) {
                engine::GameObject* marker = engine::Object::Instantiate(HUDWorldBossChestItemPrefab.Get(), parent->transform());
                marker->SetActive(true);
                // A fight without a time limit puts every marker at the bar's end.
                const float along = limit > 0.0f ? static_cast<float>(reward.Duration) / limit : 1.0f;
                // Positions count from the bar's middle. With a width of 400 and a limit of 300, a
                // reward at 150 gives along = 0.5 and x = 0, the centre, while one at 300 gives x
                // = 200, the right end.
                marker->transform()->SetLocalPosition(engine::Vector3(along * width - width / 2.0f, 0, 0));
                marker->transform()->SetLocalScale(engine::Vector3::one);
                // Added even when the marker has no such component, as an empty reference, so the
                // later entries keep the index of their reward.
                worldBossChestItems.emplace_back(marker->GetComponent<HUDWorldBossChestItem>());
            }
        }
    }

    // One icon for each blessing in force; the old ones go.
    if (engine::Transform* blessings = BlessingBuffParent.Get()) {
        DestroyChildren(blessings);
        for (const auto& blessing : BlessingBuffSystem::GetAllActiveBlessingBuffDatas())
            GroupHUDBlessingBuffItem::Create(blessings)->Init(blessing);
    }
    Show(InBattleAchievementTipsHandler, StaticDatas::IsBattleAchievementOpen);
    if (engine::GameObject* strip = InBattleAchievementTipsHandler.Get(); strip && StaticDatas::IsBattleAchievementOpen) {
        if (auto* handler = strip->GetComponent<::InBattleAchievementTipsHandler>()) handler->Init();
    }

    // Filling the stock at the start of the battle saves copying prefabs in the middle of a fight.
    // The copies hang under the counter they rise from, so the anchor is passed along.
    if (engine::ui::Text* coins = TextCoin.Get()) MakePopupsAhead(coinPopups_, TextAddCoinPrefab.Get(), coins->transform());
    if (engine::ui::Slider* health = SliderPlayerHPBar.Get()) {
        MakePopupsAhead(hpPopups_, TextAddPlayerHpPrefab.Get(), health->transform());
    }

    // InitImage hides the wave group and the start button, so it has to come before the battle is
    // started. Run afterwards, it would take away again whatever the start had shown of them.
    InitImage();
    OnClickStartBattle();

    // True only on the first entry to a Main map in defence mode. The pointers are tested ahead of
    // the members read through them, so the order of the conditions matters.
    const bool firstDefenseEntry = category == MapCategory::Main && world && world->BigMapInfo &&
                                   world->BigMapInfo->IsDefenseMode && GameMenu::Instance &&
                                   GameMenu::Instance->CurrentMapEnterTimes() == 1;
    if (firstDefenseEntry) {
        Show(GroupDefenseTip, true);
        // The game is held while the defence tip is up, and BattleInitOver is not raised on this
        // path. On the other path the event goes out at once.
        GameLauncher::GamePause();
    } else {
        Show(GroupDefenseTip, false);
        if (RaiseGuideEvent) RaiseGuideEvent(GuideEvent::BattleInitOver);
    }
}

// Puts the panel in its neutral state. It runs from OnPlay and also through the GameWorld hook, so
// it must give the same result however often it is called.
void SurvivalHUDPanel::InitImage() {
    for (auto* slots : {&WeaponSlots, &EquipSlots}) {
        for (auto& cell : *slots) {
            if (!cell) continue;
            // Blanks the cell until UpdatePlayerSlots fills it. The icon only has its image
            // component disabled, while the name has its whole object switched off;
            // UpdatePlayerSlots has to undo both in the same way.
            if (engine::ui::Image* icon = cell->ImgIcon.Get()) icon->SetEnabled(false);
            if (engine::ui::Text* name = cell->TextName.Get()) name->gameObject()->SetActive(false);
        }
    }
    clearReloadBars.clear();
    worldBossBeHurt = false;
    // The world boss health bar is hidden by its alpha, not by deactivating it, because Update
    // later flips that same alpha when the boss is hurt.
    if (engine::ui::CanvasGroup* bar = CGWorldBossHpBar.Get()) bar->alpha = 0;
    InitTextTimeScale();
    InitTextAutoBattle();
    RefreshSpeedButtons();
    Show(BtnChangeAutoBattle, false);
    Show(BtnAutoBattleSetting, false);
    // The mark stands for damage numbers being shown, hence the negation of the hiding flag.
    Show(toggleHideDamageOn, !UserData::IsHideDamage);
    // A purchase still awaited from an earlier battle is forgotten together with its hooks, so its
    // outcome does not act on this one.
    isWaitingQuicklyBattle = false;
    waitingProductId.clear();
    RemovePurchaseHooks();
    for (const auto* group : {&BtnDropGoods, &BtnBattleStart, &GroupWave, &DefenseReliveUI}) Show(*group, false);
}

void SurvivalHUDPanel::InitTextTimeScale() {
    // The format rounds to a whole number, so a scale of 2 reads "x2" and one of 1.5 would also
    // read "x2". snprintf cuts off whatever does not fit the buffer.
    char open[32];
    std::snprintf(open, sizeof open, "x%.0f", StaticDatas::QuicklyBattleTimeScale);
    SetLabel(TextTimeScaleOpen, open);
    SetLabel(TextTimeScaleClose, "x1");
    const bool quick = GameWorld::UsingQuicklyBattle();
    Show(GroupTimeScaleOpen, quick);
    Show(GroupTimeScaleClose, !quick);
    // The ticket button is for players whose ticket is active and who hold no month card. A card
    // holder does not see it even with a ticket running.
    Show(BtnSpeedUpTicket, ActivitySystem::IsSpeedUpTicketActive() && !ActivitySystem::IsMonthCardOrSuperMonthCard());
    SetLabel(TextSpeedUpTicket, std::to_string(ActivitySystem::GetUserPropCount(ActivitySystem::SpeedUpTicketId)));
}

void SurvivalHUDPanel::InitTextAutoBattle() {
    // The label names the mode now in force, not the one a press would switch to. The line break
    // is part of the text handed to the localisation.
    SetLabel(TextChangeAutoBattle, Extensions::ToLocale(GameWorld::IsAutoBattle ? "自动\n战斗" : "手动\n战斗"));
}

void SurvivalHUDPanel::RefreshSpeedButtons() {
    const bool monthCard = ActivitySystem::IsMonthCardOrSuperMonthCard();
    // Decides first whether speed change is offered at all. If it is, exactly one of the usable
    // and the disabled button is asked to show, otherwise neither. With the module open but no
    // card and no ticket, the player sees the disabled one.
    if (GameHelper::CheckModuleOpen(ModuleType::MonthCard) || UserData::IsBugSeniorMonthCard || monthCard) {
        // The global switch applies to card holders too: while it is off, they get the disabled
        // button.
        const bool allowed = StaticDatas::OpenCanChangeTimeScale && (monthCard || ActivitySystem::IsSpeedUpTicketActive());
        Show(BtnChangeTimeScale, allowed);
        Show(BtnChangeTimeScaleDisable, !allowed);
    } else {
        Show(BtnChangeTimeScale, false);
        Show(BtnChangeTimeScaleDisable, false);
    }
}

void SurvivalHUDPanel::UpdatePlayerSlots(const std::vector<std::shared_ptr<EquipInfo>>& slots, int slotType) {
    // Slot type 0 means equipment, and any other value fills the weapon row.
    auto& cells = slotType == 0 ? EquipSlots : WeaponSlots;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        RewardListItem* cell = cells[k].Get();
        if (!cell) continue;
        engine::ui::Image* icon = cell->ImgIcon.Get();
        engine::ui::Text* name = cell->TextName.Get();
        // A cell past the end of the list and a null entry both count as empty. With six cells and
        // four items, cells 4 and 5 are blanked, while items beyond the last cell are not shown.
        const EquipInfo* item = k < slots.size() ? slots[k].get() : nullptr;
        if (!item) {
            if (icon) icon->SetEnabled(false);
            if (name) name->gameObject()->SetActive(false);
            continue;
        }
        if (icon) {
            icon->SetEnabled(true);
            icon->sprite = engine::Sprite::Load(Texts::SkillIconDirPath + std::to_string(item->ID));
        }
        if (!name) continue;
        name->gameObject()->SetActive(true);
        // An upgradeable item shows its level. One that is not shows the evolved weapon's type
        // name if it is a super weapon, and otherwise the text for "max level".
        if (item->IsWeaponUpgradeable()) name->text = std::to_string(item->level);
        else if (item->weaponType == EquipType::SuperWeapon)
            name->text = Extensions::ToLocale(Texts::RewardTypeNames.at(SurvivalRewardType::EvolveWeapon));
        else name->text = Extensions::ToLocale("满级");
    }
}

// ---- Each frame ----

void SurvivalHUDPanel::SetText(engine::ui::Text* text, int value, int& last) {
    // The caller's last value is updated only when there is a text to write to. A label that is
    // missing now therefore still gets its value once it exists, even if the number has not moved.
    if (!text || value == last) return;
    last = value;
    // Sixteen characters are enough for a 32-bit int: the longest, -2147483648, takes eleven and
    // the terminator. Writing to the stack and assigning lets the label's string reuse its own
    // storage.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", value);
    text->text.assign(digits);
}

void SurvivalHUDPanel::Update() {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    // Negative time counts as zero and fractions are cut off, so 61.9 gives 61. The time text is
    // then built once per second and not once per frame.
    const int second = static_cast<int>(std::max(0.0f, world->BattleDuration));
    if (second != shownSecond) {
        shownSecond = second;
        SetLabel(TextTime, GameHelper::GetTimeString(world->BattleDuration));
    }
    SetText(TextKill.Get(), world->LevelKillEnemyCount, shownKill);
    SetText(TextCoin.Get(), world->LevelRewardCoinCount, shownCoin);

    // Each tip removes itself once its target is gone; the pass runs over a copy for that.
    tipPass.clear();
    // An entry whose tip has gone is passed over but not erased here. It stays until ShowTargetTip
    // reuses its place or OnExitBattle clears the list.
    for (const ShownTip& shown : propInViewPosTips) {
        if (PropInViewPosTips* live = shown.tip.Get()) tipPass.push_back(live);
    }
    for (std::size_t i = 0; i < tipPass.size(); ++i) tipPass[i]->DoUpdate();

    // Everything below serves the world boss display only, so other battles end their frame here.
    if (Category() != MapCategory::WorldBoss) return;
    const float limit = TimeLimit(*world);
    // Has its own remembered second because OnPlay resets this one alone; sharing it with the
    // ordinary clock would leave whichever label was tested last without its update.
    if (second != shownBossSecond) {
        shownBossSecond = second;
        SetLabel(TextWorldBossTime, GameHelper::GetTimeString(world->BattleDuration));
    }
    // A fight without a time limit shows a full bar rather than dividing by zero.
    if (engine::ui::Slider* time = SliderWorldBossTime.Get()) time->SetValue(limit > 0.0f ? world->BattleDuration / limit : 1.0f);
    // The number is shortened to text only when the total has changed, as the formatting builds a
    // new string.
    if (world->TotalPlayerDamage != shownDamage) {
        shownDamage = world->TotalPlayerDamage;
        SetLabel(TextWorldBossDamage, MathUtils::GetSpecialUnitNumber(world->TotalPlayerDamage, 4));
    }
    // Several hits between two frames make a single flip. The alpha goes from 0 to 1 and, on the
    // next frame with a hit, back to 0, so steady damage makes the bar blink.
    if (worldBossBeHurt) {
        worldBossBeHurt = false;
        if (engine::ui::CanvasGroup* bar = CGWorldBossHpBar.Get()) bar->alpha = bar->alpha > 0.5f ? 0.0f : 1.0f;
    }
    // Taken by reference, so the increment below moves the shared index and not a copy.
    int& index = WorldBossSystem::WorldBossDurationRewardIndex;
    const auto& rewards = WorldBossSystem::WorldBossBattleDuartionRewards();
    // At most one reward is granted per frame. If the time jumps past two thresholds at once, the
    // second follows on the next frame. An index at the end of the list stops the check.
    if (index >= 0 && index < static_cast<int>(rewards.size()) && world->BattleDuration >= static_cast<float>(rewards[index].Duration)) {
        ++index;
        // The index has already moved on, so the marker reached is the one before it. For the
        // first reward the index goes from 0 to 1, marker 0 plays its animation and 1 is passed as
        // the count.
        if (index - 1 < static_cast<int>(worldBossChestItems.size())) {
            if (HUDWorldBossChestItem* marker = worldBossChestItems[index - 1].Get())
                marker->PlayGetRewardAnim(WorldBossChestTargetTr.Get(), TextWorldBossChestCount.Get(), index);
        }
    }
}

void SurvivalHUDPanel::Follow(engine::Transform* item, Agent* actor, float factor) {
    auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!item || !actor || !rect) return;
    const engine::Camera* uiCamera = GameMenu::Instance ? GameMenu::Instance->UICamera.Get() : nullptr;
    // Aims one unit above the actor's head, converted to the local space of this panel's
    // rectangle. When no position comes back, the item stays where it was.
    const auto goal = GameHelper::GetUILocalPosition(*rect, actor->HeadPosition() + engine::Vector3::up, uiCamera);
    if (!goal) return;
    // The share of the remaining gap covered in this frame. At 0.02 s a factor of 20 gives 0.4, a
    // soft trailing, while 200 gives 4, which the clamp cuts to 1 so the item lands on its goal.
    const float t = std::clamp(engine::Time::deltaTime() * factor, 0.0f, 1.0f);
    item->SetLocalPosition(engine::Vector3::Lerp(item->localPosition(), *goal, t));
}

// Runs when the UpdatePlayerStats event arrives, not from Update. The hero may be null: its own
// bar is then left alone, but the reload bars are still moved and cleared.
void SurvivalHUDPanel::UpdatePlayerStats(Agent* hero) {
    const float factor = Category() == MapCategory::Hopeless ? 200.0f : 20.0f;
    if (hero) {
        if (engine::ui::Slider* bar = SliderPlayerHPBar.Get()) {
            Follow(bar->transform(), hero, factor);
            // A maximum of zero gives an empty bar instead of a division by zero.
            const float max = hero->MaxHealth();
            bar->SetValue(max > 0.0f ? hero->Health / max : 0.0f);
        }
    }
    // Ended bars are only noted here and erased in the loop below, because erasing an entry while
    // the range loop stands on it would invalidate its iterator.
    for (auto& [id, bar] : reloadBars) {
        ReloadBarItem* live = bar.Get();
        Agent* holder = live ? live->Holder.Get() : nullptr;
        if (!holder || !holder->IsAliving()) {
            clearReloadBars.push_back(id);
            continue;
        }
        Follow(live->transform(), holder, factor);
    }
    for (int id : clearReloadBars) {
        // Searched by id again so that an id without an entry is simply skipped. The entry goes
        // even when the bar object has already gone, in which case there is nothing left to
        // destroy.
        auto found = reloadBars.find(id);
        if (found == reloadBars.end()) continue;
        if (ReloadBarItem* live = found->second.Get()) engine::Object::Destroy(live->gameObject());
        reloadBars.erase(found);
    }
    clearReloadBars.clear();
    if (hero && hero->IsAliving()) {
        // The triggers are owned elsewhere and held weakly. lock() yields nothing once one is
        // gone, and otherwise keeps it alive for the call. Passing the remembered trigger back in
        // does not count as a change, so no icon is loaded.
        if (auto trigger = lastEventTrigger.lock()) UpdateFireCDProgress(trigger.get(), trigger->GetProgress());
        if (auto trigger = lastSkinSkillEventTrigger.lock()) UpdateSkinSkillCDProgress(trigger.get(), trigger->GetProgress());
    }
}

// ---- Tips, bars and numbers ----

ReloadBarItem* SurvivalHUDPanel::ReloadBarOf(int uniqueId) const {
    // Null covers two cases alike: no entry for the id, and an entry whose bar has gone.
    auto found = reloadBars.find(uniqueId);
    return found == reloadBars.end() ? nullptr : found->second.Get();
}

// Progress carries two meanings: zero and above is the fill to show, and a negative value ends the
// reload and removes the bar. The first report that is not negative creates the bar, so no
// separate start call is needed.
void SurvivalHUDPanel::OnUpdateReloadTip(Agent* actor, float progress) {
    if (!actor) return;
    auto found = reloadBars.find(actor->UniqueId);
    if (found != reloadBars.end() && found->second) {
        ReloadBarItem* bar = found->second.Get();
        if (progress >= 0) {
            if (engine::ui::Image* fill = bar->Progress.Get()) fill->SetFillAmount(progress);
        } else {
            engine::Object::Destroy(bar->gameObject());
            reloadBars.erase(found);
        }
        return;
    }
    // The bar behind this entry has gone, so the entry is dropped before a new bar is made. An end
    // report arriving without a bar stops at the next line and creates nothing.
    if (found != reloadBars.end()) reloadBars.erase(found);
    if (progress < 0 || !ReloadTemplate) return;
    engine::GameObject* made = engine::Object::Instantiate(ReloadTemplate.Get(), transform());
    made->SetActive(true);
    made->transform()->SetLocalScale(engine::Vector3::one);
    auto* bar = made->GetOrAddComponent<ReloadBarItem>();
    bar->Holder = engine::Ref<Agent>(actor);
    if (engine::ui::Image* fill = bar->Progress.Get()) fill->SetFillAmount(progress);
    auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>();
    const engine::Camera* uiCamera = GameMenu::Instance ? GameMenu::Instance->UICamera.Get() : nullptr;
    if (rect) {
        // Places the new bar over the actor at once. Follow covers only part of the gap per frame,
        // so without this the bar would be seen gliding in from the template's position.
        if (auto at = GameHelper::GetUILocalPosition(*rect, actor->HeadPosition() + engine::Vector3::up, uiCamera))
            made->transform()->SetLocalPosition(*at);
    }
    // Filed under the actor's UniqueId, the key by which later reports and the clearing pass find
    // it.
    reloadBars[actor->UniqueId] = engine::Ref<ReloadBarItem>(bar);
}

namespace {

// The older tip: a pooled number that rises, swells and goes back to the pool.
[[gnu::noinline]] void SpawnLegacyHitTip(engine::GameObject* tipTemplate, engine::Vector3 position, int number) {
    engine::Transform* tip = GamePoolManager::instance.Spawn(tipTemplate, position, engine::Quaternion::identity, true);
    if (!tip) return;
    tip->gameObject()->SetActive(true);
    // A copy coming back from the pool still has the 0.9 scale at which its last run ended, so it
    // is set to one before the number is drawn.
    tip->SetLocalScale(engine::Vector3::one);
    if (auto* renderer = tip->gameObject()->GetComponent<HurtRenderer>()) renderer->DrawHurtNumber(static_cast<float>(number));
    engine::Ref<engine::Transform> held(tip);
    // The rise and the swelling run side by side for 0.2 s, then come 0.1 s back to normal size,
    // 0.2 s of rest and 0.3 s of shrinking. The number returns to the pool after 0.8 s in all.
    engine::Sequence()
        .AppendLocalMove(tip, tip->localPosition() + engine::Vector3(0, 2, 0), 0.2f)
        .JoinScale(tip, engine::Vector3(1.3f, 1.3f, 1.3f), 0.2f)
        .AppendScale(tip, engine::Vector3::one, 0.1f)
        .AppendInterval(0.2f)
        .AppendScale(tip, engine::Vector3(0.9f, 0.9f, 0.9f), 0.3f)
        .AppendCallback([held] {
            if (held) GamePoolManager::instance.Despawn(held.Get(), 0, false);
        })
        .Play();
}

// Every hit's number comes through here: inline in the battle's hook, the older tip apart. The
// switches and the number table are asked before the panel, so a hit that shows nothing reads none.
template <class PanelOf>
[[gnu::always_inline]] inline void ShowHitTip(PanelOf panelOf, engine::Vector3 position, int number) {
    if (UserData::IsHideDamage) return;
    // In this mode the panel is only asked whether it exists; DamageNumbers does the drawing, and
    // the panel's own template is not used.
    if (!StaticDatas::IsLegacyDamageNumber) {
        DamageNumbers* numbers = DamageNumbers::Instance();
        if (numbers && panelOf()) numbers->SpawnDamageNumber(position, static_cast<float>(number));
        return;
    }
    const SurvivalHUDPanel* panel = panelOf();
    if (engine::GameObject* tipTemplate = panel ? panel->HitTipTemplate.Get() : nullptr) {
        SpawnLegacyHitTip(tipTemplate, position, number);
    }
}

}  // namespace

void SurvivalHUDPanel::SpawnHitTip(engine::Vector3 position, int number) {
    // Shares the hook's path, so the hiding switch and the choice of number style apply here too.
    // The panel is already known, hence the trivial lookup.
    ShowHitTip([this] { return this; }, position, number);
}

// A linear search by target id. ShowTargetTip keeps one entry per id, so the first match is the
// only one. The iterator is good only until the list next changes.
std::vector<SurvivalHUDPanel::ShownTip>::iterator SurvivalHUDPanel::FindTip(int id) {
    return std::find_if(propInViewPosTips.begin(), propInViewPosTips.end(), [id](const ShownTip& shown) { return shown.id == id; });
}

PropInViewPosTips* SurvivalHUDPanel::ShowTargetTip(IViewTipItem* target, engine::GameObject* tipTemplate, bool ignoreScale) {
    if (!target) return nullptr;
    const int id = target->ViewTipId();
    auto found = FindTip(id);
    // One tip per target: a repeated request gets the tip already showing, and the template and
    // scale arguments of that request have no effect.
    if (found != propInViewPosTips.end() && found->tip) return found->tip.Get();
    engine::GameObject* chosen = tipTemplate;
    // A template given by the caller wins over the target's type. Types other than Enemy and
    // Friend use the prop template.
    if (!chosen) {
        switch (target->TipType()) {
            case ViewTipType::Enemy: chosen = EnemyTipTemplate.Get(); break;
            case ViewTipType::Friend: chosen = FriendTipTemplate.Get(); break;
            default: chosen = PropTipTemplate.Get(); break;
        }
    }
    if (!chosen) {
        engine::Debug::LogWarning("ShowTargetTip: no tip template for " + std::to_string(id));
        return nullptr;
    }
    engine::Transform* made = GamePoolManager::instance.Spawn(chosen, engine::Vector3::zero, engine::Quaternion::identity, true);
    if (!made) return nullptr;
    auto* tip = made->gameObject()->GetOrAddComponent<PropInViewPosTips>();
    made->SetParent(tipRoot.Get(), false);
    // Resets the scale, which a pooled copy may have kept from earlier use. With ignoreScale the
    // tip keeps the scale it has.
    if (!ignoreScale) made->SetLocalScale(engine::Vector3::one);
    engine::Ref<SurvivalHUDPanel> self(this);
    // Called by the tip when it ends. The entry is found by the tip's target id, so that id must
    // still be readable after OnRemoved. If the panel has gone meanwhile, the tip is still
    // returned to the pool.
    tip->Init(target, gameObject()->GetComponent<engine::ui::RectTransform>(), ignoreScale, [self](PropInViewPosTips* removed) {
        if (!removed) return;
        removed->OnRemoved();
        if (SurvivalHUDPanel* panel = self.Get()) {
            auto gone = panel->FindTip(removed->TargetId());
            if (gone != panel->propInViewPosTips.end()) panel->propInViewPosTips.erase(gone);
        }
        GamePoolManager::instance.Despawn(removed->gameObject(), 0, false);
    });
    // The entry of a tip destroyed elsewhere is taken over where it stands.
    found = FindTip(id);
    // Uses a fresh search, because the iterator from the top of the method would be invalid if the
    // list had changed since.
    if (found != propInViewPosTips.end()) {
        found->tip = engine::Ref<PropInViewPosTips>(tip);
    } else {
        propInViewPosTips.push_back(ShownTip{id, engine::Ref<PropInViewPosTips>(tip)});
    }
    return tip;
}

void SurvivalHUDPanel::ReservePropTips(int count) {
    // Only the prop template is stocked ahead; tips for enemies and friends are spawned when first
    // needed. A missing prefab or pool, or a count of zero or less, leaves everything as it was.
    engine::GameObject* prefab = PropTipTemplate.Get();
    engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName);
    if (!prefab || !pool || count <= 0) return;
    if (!pool->HasTemplate(prefab->name)) pool->AddTemplate(prefab);
    // Each stocked copy gets its tip component now, so the GetOrAddComponent in ShowTargetTip
    // finds it there and adds nothing during play.
    pool->Reserve(prefab->name, count, [](engine::GameObject& made) { made.GetOrAddComponent<PropInViewPosTips>(); });
    // A tip shown stands under the tip root.
    if (engine::Transform* root = tipRoot.Get()) root->gameObject()->ReserveChildren(static_cast<std::size_t>(count));
}

void SurvivalHUDPanel::RemovePropTip(PropInViewPosTips* tip) {
    if (!tip) return;
    engine::Debug::Log("RemovePropTip:  " + tip->gameObject()->name + " " + std::to_string(tip->TargetId()));
    auto found = FindTip(tip->TargetId());
    // The entry is erased only if it still refers to this very tip. The id may meanwhile belong to
    // a newer tip, which has to stay listed.
    if (found != propInViewPosTips.end() && found->tip.Get() == tip) propInViewPosTips.erase(found);
    GamePoolManager::instance.Despawn(tip->gameObject(), 0, false);
}

bool SurvivalHUDPanel::IsPropTipExist(int uniqueId) const {
    // An entry whose tip has gone counts as absent, in line with ShowTargetTip, which would make a
    // new tip for that id.
    return std::any_of(propInViewPosTips.begin(), propInViewPosTips.end(),
                       [uniqueId](const ShownTip& shown) { return shown.id == uniqueId && shown.tip; });
}

void SurvivalHUDPanel::OnExitBattle() {
    // Tips go straight back to the pool without their removal callback, which would erase from the
    // list this loop is walking. The list is emptied in one go afterwards.
    for (const ShownTip& shown : propInViewPosTips) {
        if (PropInViewPosTips* live = shown.tip.Get()) GamePoolManager::instance.Despawn(live->gameObject(), 0, false);
    }
    propInViewPosTips.clear();
    // Reload bars are plain copies, not pooled ones, so they are destroyed instead of being
    // returned.
    for (auto& [id, bar] : reloadBars) {
        if (ReloadBarItem* live = bar.Get()) engine::Object::Destroy(live->gameObject());
    }
    reloadBars.clear();
    // A purchase still awaited from the speed offer no longer concerns this battle.
    isWaitingQuicklyBattle = false;
    waitingProductId.clear();
    RemovePurchaseHooks();
}

// ---- Counters, banners and the boss bar ----

void SurvivalHUDPanel::UpdateBattleStartTips(bool show, const std::string& tips, float progress) {
    Show(BtnBattleStart, show);
    SetLabel(TextBattleStartTips, tips);
    if (engine::ui::Slider* bar = SliderBattleStartProgress.Get()) bar->SetValue(progress);
}

void SurvivalHUDPanel::ShowCurrentWave(int wave, int totalWaves) {
    Show(GroupWave, true);
    // Wave 0 of 5 shows as 1 and wave 7 of 5 as 5. Without a valid total only the lower bound
    // applies, because std::clamp is undefined when its upper bound lies below the lower one.
    const int shown = totalWaves >= 1 ? std::clamp(wave, 1, totalWaves) : std::max(wave, 1);
    SetLabel(TextWave, Format(Texts::String_Wave(), shown, totalWaves));
}

void SurvivalHUDPanel::UpdateGoodsCount(int count) {
    // The button disappears at zero. The number is written even while it is hidden, so it is right
    // when the button returns.
    Show(BtnDropGoods, count > 0);
    SetText(TextDropGoodsCount.Get(), count, shownGoods);
}

// Recording and sharing exclude each other: showing one button hides the other and sets isRecorded
// to match. Hiding a button touches neither the other one nor the flag.
void SurvivalHUDPanel::ShowRecordButton(bool show) {
    Show(btnRecord, show);
    if (!show) return;
    Show(btnShare, false);
    isRecorded = false;
}

void SurvivalHUDPanel::ShowShareButton(bool show) {
    Show(btnShare, show);
    if (!show) return;
    Show(btnRecord, false);
    isRecorded = true;
}

void SurvivalHUDPanel::ShowBanner(engine::GameObject* group) {
    if (!group) return;
    group->SetActive(true);
    // Handed to the routine as a parameter, not captured. A coroutine keeps its parameters in its
    // own frame, whereas captures live in the lambda object, which is gone once this statement
    // ends and long before the wait is over.
    engine::Ref<engine::GameObject> held(group);
    // Real time, so pause and battle speed do not hold it; each show hides 3 s after itself.
    StartRoutine([](engine::Ref<engine::GameObject> banner) -> engine::Routine {
        co_await engine::WaitForSecondsRealtime(3.0f);
        if (banner) banner->SetActive(false);
    }(held));
}

void SurvivalHUDPanel::ShowEnemyWarning() { ShowBanner(GroupEnemyWarning.Get()); }
void SurvivalHUDPanel::ShowBossWarning() { ShowBanner(GroupBossWaring.Get()); }

void SurvivalHUDPanel::ShowBattleTips(std::string tips) {
    SetLabel(TextBattleTips, tips);
    ShowBanner(GroupBattleTips.Get());
}

void SurvivalHUDPanel::ShowEnemyTips(std::string tips) {
    SetLabel(TextEnemyTips, tips);
    ShowBanner(GroupEnemyTips.Get());
}

void SurvivalHUDPanel::OnBossSpawned() {
    // The boss bar takes the place of the timer and experience group until OnAllBossDead swaps
    // them back. It starts full, since progress events arrive only later.
    Show(GroupTimerAndExp, false);
    Show(GroupBossHpBar, true);
    if (engine::ui::Slider* boss = SliderBossHPBar.Get()) boss->SetValue(1);
}

void SurvivalHUDPanel::OnAllBossDead() {
    Show(GroupTimerAndExp, true);
    Show(GroupBossHpBar, false);
}

void SurvivalHUDPanel::OnUpdateBossHpProgress(float progress) {
    if (engine::ui::Slider* boss = SliderBossHPBar.Get()) boss->SetValue(progress);
}

void SurvivalHUDPanel::OnAgentLevelUpExp() {
    const Agent* hero = Hero();
    if (!hero) return;
    // A hero without stats counts as level 1. With 30 experience of 120 needed the bar stands at
    // 0.25, and a level that needs none shows an empty bar.
    const int level = hero->StatsInfo ? hero->StatsInfo->level : 1;
    SetLabel(TextLevel, std::to_string(level));
    const int needed = UserData::GetPlayerUpdateExp(level);
    if (engine::ui::Slider* bar = SliderLevelUpProgress.Get())
        bar->SetValue(needed > 0 ? static_cast<float>(hero->Exp) / static_cast<float>(needed) : 0.0f);
}

void SurvivalHUDPanel::OnWorldBossBeHurt() { worldBossBeHurt = true; }

engine::GameObject* SurvivalHUDPanel::ShowRisingPopup(std::vector<RisingPopup>& kept, engine::GameObject* prefab,
                                                      engine::Transform* anchor, int amount, float rise) {
    engine::GameObject* made = nullptr;
    for (const RisingPopup& popup : kept) {
        engine::GameObject* idle = popup.object.Get();
        // A copy can be reused when it has finished rising, which shows as being inactive, and
        // when it hangs under this anchor, because its stored start position is local to that
        // parent.
        if (!idle || idle->activeSelf() || idle->transform()->parent() != anchor) continue;
        made = idle;
        // The last rise left the copy at its upper end. Without going back to the stored start,
        // each use would begin higher than the one before.
        made->transform()->SetLocalPosition(popup.start);
        // Drawn over the popups still rising, as a new copy would be.
        made->transform()->SetAsLastSibling();
        break;
    }
    if (!made) {
        // Entries whose object has gone are cleared out only when a new copy is needed. That copy
        // joins the stock, so a ninth popup rising at once enlarges it for good.
        std::erase_if(kept, [](const RisingPopup& popup) { return !popup.object; });
        made = engine::Object::Instantiate(prefab, anchor);
        // The start position is noted before the rise begins, as it is what later uses return to.
        kept.push_back({engine::Ref<engine::GameObject>(made), made->transform()->localPosition()});
    }
    // The argument includes inactive objects in the search, which is needed because a reused copy
    // is still switched off at this point.
    if (auto* text = made->GetComponentInChildren<engine::ui::Text>(true)) text->text = "+" + std::to_string(amount);
    made->SetActive(true);
    engine::Ref<engine::GameObject> held(made);
    engine::Sequence rising;
    rising.AppendLocalMove(made->transform(), made->transform()->localPosition() + engine::Vector3(0, rise, 0), 0.3f)
        .AppendCallback([held] {
            // Switching the copy off ends the popup and at the same time marks it as idle for the
            // search above.
            if (engine::GameObject* done = held.Get()) done->SetActive(false);
        })
        .SetLink(made);
    std::move(rising).Play();
    return made;
}

void SurvivalHUDPanel::MakePopupsAhead(std::vector<RisingPopup>& kept, engine::GameObject* prefab, engine::Transform* anchor) {
    if (!prefab) return;
    std::erase_if(kept, [](const RisingPopup& popup) { return !popup.object; });
    kept.reserve(kRisingPopupsAtOnce);
    std::size_t here = 0;
    // Every reference can be followed here because the empty ones were erased just above. Only
    // copies under this anchor count, so a second battle tops up the stock: with five left, three
    // are made.
    for (const RisingPopup& popup : kept) here += popup.object->transform()->parent() == anchor ? 1 : 0;
    for (; here < kRisingPopupsAtOnce; ++here) {
        engine::GameObject* made = engine::Object::Instantiate(prefab, anchor);
        // Left inactive, which is the state ShowRisingPopup looks for when it picks a copy.
        made->SetActive(false);
        kept.push_back({engine::Ref<engine::GameObject>(made), made->transform()->localPosition()});
    }
}

void SurvivalHUDPanel::OnAddLevelCacheCoin(int coin) {
    engine::ui::Text* anchor = TextCoin.Get();
    // The prefab has to be tested here, since ShowRisingPopup copies it without a check when no
    // idle copy is left.
    if (!anchor || !TextAddCoinPrefab) return;
    ShowRisingPopup(coinPopups_, TextAddCoinPrefab.Get(), anchor->transform(), coin, 20);
}

void SurvivalHUDPanel::OnAddPlayerHp(int heal) {
    engine::ui::Slider* anchor = SliderPlayerHPBar.Get();
    if (!anchor || !TextAddPlayerHpPrefab) return;
    ShowRisingPopup(hpPopups_, TextAddPlayerHpPrefab.Get(), anchor->transform(), heal, 30);
}

// ---- Cool-down buttons ----

namespace {

// The group is hidden by OnPlay and appears with the first report, so a button without a source
// stays out of sight. The effect needs a full value: at 0.99 it is off, at 1 it is on.
void ShowCoolDown(const engine::Ref<engine::GameObject>& group, const engine::Ref<engine::ui::Image>& progress,
                  const engine::Ref<engine::ui::Image>& light, const engine::Ref<engine::GameObject>& fx, float value) {
    Show(group, true);
    Fill(progress, value);
    Fill(light, value);
    Show(fx, value >= 1.0f);
}

void SetIcon(const engine::Ref<engine::ui::Image>& icon, const std::string& path) {
    if (engine::ui::Image* live = icon.Get()) live->sprite = engine::Sprite::Load(path);
}

}  // namespace

void SurvivalHUDPanel::UpdateSkillCDProgress(BulletAgent* weapon, float progress) {
    if (!weapon) return;
    // Compared before the remembered weapon is replaced on the next line; in the other order the
    // two would always match and the icon would never be loaded.
    const bool changed = lastBulletAgent.Get() != weapon;
    lastBulletAgent = engine::Ref<BulletAgent>(weapon);
    lastSkillProgress = progress;
    ShowCoolDown(GroupSkillTrigger, ImgSkillProgress, ImgSkillProgressLight, GroupSkillFX, progress);
    // The icon is loaded once per weapon, not once a frame.
    if (changed && weapon->Info) SetIcon(ImgSkillIcon, Texts::SkillIconDirPath + std::to_string(weapon->Info->ID));
}

void SurvivalHUDPanel::UpdateFireCDProgress(Game::Weapon::BulletEventTrigger* trigger, float progress) {
    if (!trigger) return;
    // A trigger that has gone locks to null and so differs from the new one, even if the new one
    // happens to sit at the same address.
    const bool changed = lastEventTrigger.lock().get() != trigger;
    // Relies on the trigger being owned by a shared_ptr. For one that is not, weak_from_this gives
    // an empty pointer, so each report would count as a change and load the icon again.
    lastEventTrigger = trigger->weak_from_this();
    lastFireProgress = progress;
    ShowCoolDown(GroupFireTrigger, ImgFireProgress, ImgFireProgressLight, GroupFireFX, progress);
    if (changed) SetIcon(ImgFireIcon, trigger->IconPath);
}

void SurvivalHUDPanel::UpdateSkinSkillCDProgress(Game::Weapon::BulletEventTrigger* trigger, float progress) {
    if (!trigger) return;
    // Remembered apart from the fire trigger, so reports for the two buttons can alternate within
    // a frame without either icon being loaded again.
    const bool changed = lastSkinSkillEventTrigger.lock().get() != trigger;
    lastSkinSkillEventTrigger = trigger->weak_from_this();
    lastSkinSkillProgress = progress;
    ShowCoolDown(GroupSkinSkillTrigger, ImgSkinSkillProgress, ImgSkinSkillProgressLight, GroupSkinSkillFX, progress);
    if (changed) SetIcon(ImgSkinSkillIcon, trigger->IconPath);
}
