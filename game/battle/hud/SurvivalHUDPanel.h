#pragma once
// The battle panel: the one screen over a running battle. It shows the clock, kills, coins, level,
// the hero's health bar, slots, cool-down buttons, boss and world-boss bars, banners, the wave and
// goods counts, and keeps the position tips and reload bars other battle code asks for. Its widgets
// are set by the layout (SurvivalHUDPanel.Layout.cpp); texts are rewritten only when they change.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/EquipInfo.h"
#include "game/data/GuideEvent.h"

class Agent;
class BulletAgent;
namespace Game::Weapon {
class BulletEventTrigger;
}
class IViewTipItem;
class PropInViewPosTips;
class ReloadBarItem;
class RewardListItem;
class TouchJoystickParent;
class HUDWorldBossChestItem;

class SurvivalHUDPanel : public engine::MonoBehaviour {
public:
    SurvivalHUDPanel() = default;
    SurvivalHUDPanel(const SurvivalHUDPanel& other) = default;

    // Builds the panel's widget tree under `parent` with every reference set; inactive, as the menu
    // keeps it until a battle.
    static SurvivalHUDPanel* CreateLayout(engine::Transform* parent);

    // ---- Widgets ----
    engine::Ref<::TouchJoystickParent> TouchJoystickParent;
    // The control scheme of the hopeless mode.
    engine::Ref<engine::GameObject> PlayerController;
    engine::Ref<engine::GameObject> GroupTopBar;
    engine::Ref<engine::ui::Text> TextLevel;
    engine::Ref<engine::ui::Slider> SliderLevelUpProgress;
    engine::Ref<engine::ui::Text> TextTime, TextKill, TextCoin;
    engine::Ref<engine::GameObject> TextAddCoinPrefab;
    engine::Ref<engine::GameObject> GroupTimerAndExp;
    engine::Ref<engine::GameObject> GroupBossHpBar;
    engine::Ref<engine::ui::Slider> SliderBossHPBar;
    engine::Ref<engine::GameObject> GroupWorldBoss;
    engine::Ref<engine::ui::Text> TextWorldBossName, TextWorldBossTime, TextWorldBossDamage, TextWorldBossChestCount;
    engine::Ref<engine::ui::Slider> SliderWorldBossTime;
    engine::Ref<engine::ui::CanvasGroup> CGWorldBossHpBar;
    engine::Ref<engine::ui::RectTransform> GroupWorldBossChestParent;
    engine::Ref<engine::GameObject> HUDWorldBossChestItemPrefab;
    engine::Ref<engine::Transform> WorldBossChestTargetTr;
    engine::Ref<engine::ui::Slider> SliderPlayerHPBar;
    engine::Ref<engine::GameObject> TextAddPlayerHpPrefab;
    engine::Ref<engine::GameObject> GroupEnemyWarning, GroupBossWaring, GroupBattleTips;
    engine::Ref<engine::ui::Text> TextBattleTips;
    engine::Ref<engine::GameObject> HitTipTemplate, PropTipTemplate, EnemyTipTemplate, FriendTipTemplate, ReloadTemplate;
    // Where screen bullets are placed, and the parent of tips and spawn-event health bars.
    engine::Ref<engine::Transform> groupSkills;
    engine::Ref<engine::Transform> tipRoot;
    std::vector<engine::Ref<RewardListItem>> WeaponSlots, EquipSlots;
    engine::Ref<engine::GameObject> GroupSkillTrigger, GroupSkillFX;
    engine::Ref<engine::ui::Image> ImgSkillIcon, ImgSkillProgress, ImgSkillProgressLight;
    engine::Ref<engine::GameObject> GroupFireTrigger, GroupFireFX;
    engine::Ref<engine::ui::Image> ImgFireIcon, ImgFireProgress, ImgFireProgressLight;
    engine::Ref<engine::GameObject> GroupSkinSkillTrigger, GroupSkinSkillFX;
    engine::Ref<engine::ui::Image> ImgSkinSkillIcon, ImgSkinSkillProgress, ImgSkinSkillProgressLight;
    engine::Ref<engine::GameObject> BtnChangeTimeScale, GroupTimeScaleOpen, GroupTimeScaleClose, BtnChangeTimeScaleDisable;
    engine::Ref<engine::ui::Text> TextTimeScaleOpen, TextTimeScaleClose;
    engine::Ref<engine::GameObject> BtnChangeAutoBattle, BtnAutoBattleSetting;
    engine::Ref<engine::ui::Text> TextChangeAutoBattle;
    engine::Ref<engine::Transform> BlessingBuffParent;
    engine::Ref<engine::GameObject> InBattleAchievementTipsHandler;
    engine::Ref<engine::GameObject> BtnSpeedUpTicket;
    engine::Ref<engine::ui::Text> TextSpeedUpTicket;
    engine::Ref<engine::GameObject> TestActor, TestSkill;
    engine::Ref<engine::GameObject> toggleHideDamageOn;
    engine::Ref<engine::GameObject> BtnBattleStart;
    engine::Ref<engine::ui::Text> TextBattleStartTips;
    engine::Ref<engine::ui::Slider> SliderBattleStartProgress;
    engine::Ref<engine::GameObject> GroupEnemyTips;
    engine::Ref<engine::ui::Text> TextEnemyTips;
    engine::Ref<engine::GameObject> BtnDropGoods;
    engine::Ref<engine::ui::Text> TextDropGoodsCount;
    engine::Ref<engine::GameObject> GroupWave;
    engine::Ref<engine::ui::Text> TextWave;
    engine::Ref<engine::GameObject> DefenseReliveUI, GroupDefenseTip;
    // The recording buttons: one of the two shows at a time.
    engine::Ref<engine::GameObject> btnRecord, btnShare;

    // ---- Entry points ----
    // Prepares the panel for the battle the menu entered and starts it.
    void OnPlay();
    // Resets slots, bars and buttons.
    void InitImage();
    // Slot type 0 fills the equipment cells, any other the weapon cells.
    void UpdatePlayerSlots(const std::vector<std::shared_ptr<EquipInfo>>& slots, int slotType);
    // A damage number at the world position; nothing while damage numbers are hidden.
    void SpawnHitTip(engine::Vector3 position, int number);
    // The tip of the target: the registered one while it lives, else a new one from the pool.
    PropInViewPosTips* ShowTargetTip(IViewTipItem* target, engine::GameObject* tipTemplate, bool ignoreScale);
    // Takes the tip back without telling its target.
    void RemovePropTip(PropInViewPosTips* tip);
    // Makes `count` prop tips ahead in the battle's pool, and room for them under the tip root, so
    // that the battle's first tips copy and grow nothing.
    void ReservePropTips(int count);
    bool IsPropTipExist(int uniqueId) const;
    int PropTipCount() const { return static_cast<int>(propInViewPosTips.size()); }
    int ReloadBarCount() const { return static_cast<int>(reloadBars.size()); }
    ReloadBarItem* ReloadBarOf(int uniqueId) const;
    void UpdateBattleStartTips(bool show, const std::string& tips, float progress);
    // "{0}/{1}波" with the wave held to 1..total.
    void ShowCurrentWave(int wave, int totalWaves);
    void UpdateGoodsCount(int count);
    void ShowRecordButton(bool show);
    void ShowShareButton(bool show);

    // ---- Button handlers ----
    void OnClickStartBattle();
    void OnClickPauseBattle();
    void OnClickDefenseStart();
    void OnClickRecycleTroops();
    void OnClickTriggerSkill();
    void OnClickTriggerFire();
    void OnClickTriggerSkinSkill();
    void OnClickToggleHideDamage();
    void OnClickBtnChangeTimeScale();
    void OnClickBtnChangeTimeScaleDisable();
    void OnClickBtnChangeAutoBattle();
    void OnClickBtnAutoBattleSetting();
    void OnClickBtnBattleStart();
    void OnClickBtnDropGoods();
    // These four do nothing, not even the click sound.
    void OnClickRecord() {}
    void OnClickShare() {}
    void OnClickBtnCoinAdd() {}
    void OnClickBtnEnergyAdd() {}

    // ---- Event handlers ----
    void OnExitBattle();
    // The troop and super-fire events show nothing on this panel.
    void OnUpdateTroopPanel() {}
    void UpdateTroopInfo() {}
    void OnSuperFireChanged() {}
    void OnAgentLevelUpExp();
    void OnUpdateReloadTip(Agent* actor, float progress);
    void ShowEnemyWarning();
    void ShowBossWarning();
    void ShowBattleTips(std::string tips);
    void ShowEnemyTips(std::string tips);
    void OnBossSpawned();
    void OnAllBossDead();
    void OnUpdateBossHpProgress(float progress);
    void UpdateSkillCDProgress(BulletAgent* weapon, float progress);
    void UpdateFireCDProgress(Game::Weapon::BulletEventTrigger* trigger, float progress);
    void UpdateSkinSkillCDProgress(Game::Weapon::BulletEventTrigger* trigger, float progress);
    void OnAddLevelCacheCoin(int coin);
    void OnAddPlayerHp(int heal);
    void OnWorldBossBeHurt();
    void UpdatePlayerStats(Agent* hero);
    // The purchase hooks, installed only while the panel waits for a month-card purchase.
    void OnPurchaseSuccess(const std::string& productId, float price);
    void OnPurchaseCancel(const std::string& productId);

    // ---- State other code reads ----
    bool isRecorded = false;
    bool isWaitingQuicklyBattle = false;
    std::string waitingProductId;
    bool worldBossBeHurt = false;
    float lastSkillProgress = 0, lastFireProgress = 0, lastSkinSkillProgress = 0;

    // The tutorial guide's running flag and its events: the guide manager's; tests put in their own.
    static std::function<bool()> IsGuiding;
    static std::function<void(GuideEvent)> RaiseGuideEvent;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A "+n" that rises from its anchor for 0.3 s and goes. One that went is kept for the next rather
    // than destroyed; `start` is where it was made.
    struct RisingPopup {
        engine::Ref<engine::GameObject> object;
        engine::Vector3 start;
    };
    engine::GameObject* ShowRisingPopup(std::vector<RisingPopup>& kept, engine::GameObject* prefab, engine::Transform* anchor,
                                        int amount, float rise);
    std::vector<RisingPopup> coinPopups_;
    std::vector<RisingPopup> hpPopups_;
    // Switched-off popups under `anchor`, kept up to as many as rise at once in a burst of pickups,
    // so that the battle's first bursts copy no template.
    void MakePopupsAhead(std::vector<RisingPopup>& kept, engine::GameObject* prefab, engine::Transform* anchor);

    void InitTextTimeScale();
    void InitTextAutoBattle();
    void RefreshSpeedButtons();
    void ToggleQuicklyBattle();
    void InstallPurchaseHooks();
    void RemovePurchaseHooks();
    void ShowBanner(engine::GameObject* group);
    void Follow(engine::Transform* item, Agent* actor, float factor);
    void SetText(engine::ui::Text* text, int value, int& last);
    void PlayClick();

    // The tips by their target's id, kept flat so that a tip shown and removed makes and frees nothing.
    struct ShownTip {
        int id = 0;
        engine::Ref<PropInViewPosTips> tip;
    };
    std::vector<ShownTip> propInViewPosTips;
    std::vector<ShownTip>::iterator FindTip(int id);
    std::unordered_map<int, engine::Ref<ReloadBarItem>> reloadBars;
    std::vector<int> clearReloadBars;
    std::vector<PropInViewPosTips*> tipPass;
    engine::Ref<BulletAgent> lastBulletAgent;
    // Held weakly: a trigger that goes with its weapon reads as unset.
    std::weak_ptr<Game::Weapon::BulletEventTrigger> lastEventTrigger, lastSkinSkillEventTrigger;
    std::vector<engine::Ref<HUDWorldBossChestItem>> worldBossChestItems;
    // The purchase hooks that were there before the panel put its own while waiting.
    bool hooksInstalled = false;
    std::function<void(const std::string&, float)> previousSuccess;
    std::function<void(const std::string&)> previousCancel;
    // What the texts show now, so a frame rewrites only what changed.
    int shownSecond = -1, shownKill = -1, shownCoin = -1, shownBossSecond = -1, shownGoods = -1;
    double shownDamage = -1;
};
