/*
 * Builds the whole object tree of the battle screen in code and stores a reference to each part
 * that the panel needs later. CreateLayout goes through the screen area by area: joystick, top and
 * boss bars, templates for copies, slots, cooldown buttons, other buttons and the cross hair.
 * Button presses are bound to the panel's own click methods through member pointers. The root is
 * switched off first and is returned still inactive, so components added here get their references
 * before they wake.
 */
#include "game/battle/hud/SurvivalHUDPanel.h"

#include "engine/ui/CanvasGroup.h"
#include "game/battle/hud/CrossHairHandler.h"
#include "game/battle/hud/EnemyPosTipsManager.h"
#include "game/battle/hud/HUDWorldBossChestItem.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/InBattleAchievementTipsHandler.h"
#include "game/battle/hud/PropInViewPosTips.h"
#include "game/battle/hud/ReloadBarItem.h"
#include "game/battle/hud/TouchJoystickParent.h"
#include "game/ui/hub/RewardListItem.h"

using namespace hudlayout;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;
namespace ui = engine::ui;

namespace {

// The design size of the panel; a screen-overlay canvas lays it out in these pixels.
constexpr Vector2 kScreen{1080, 1920};

// The object itself is switched off, unlike the children of the Templates group below, which stay
// on under an inactive parent.
engine::GameObject* Template(const std::string& name, engine::Transform* parent) {
    engine::GameObject* made = Group(name, parent);
    made->SetActive(false);
    return made;
}

}  // namespace

// The root sits at (540, 960), the middle of the 1080 by 1920 design size, and its children are
// placed from that centre: y runs from -960 at the bottom edge to 960 at the top. The caller
// activates the returned panel when it is wanted.
SurvivalHUDPanel* SurvivalHUDPanel::CreateLayout(engine::Transform* parent) {
    // Built inactive so every component wakes with its references already set.
    engine::GameObject* root = Group("SurvivalHUDPanel", parent, kScreen, Vector3(kScreen.x / 2, kScreen.y / 2, 0));
    root->SetActive(false);
    engine::Transform* r = root->transform();
    auto* panel = root->AddComponent<SurvivalHUDPanel>();
    SurvivalHUDPanel& p = *panel;

    // Joystick: the touch area is the lower half of the screen.
    engine::GameObject* touch = Group("TouchJoystickParent", r, {kScreen.x, kScreen.y / 2}, Vector3(0, -kScreen.y / 4, 0));
    // The touch area is 960 high around y -480, so it spans -960 to 0. The stick's -300 counts
    // from that area's centre, which puts it at -780 on the panel.
    engine::GameObject* base = Group("TouchJoystick", touch->transform(), {240, 240}, Vector3(0, -300, 0));
    engine::GameObject* knob = Group("thumb", base->transform(), {100, 100});
    // Inside this class the bare name means the panel's member of the same name, so the component
    // type needs the leading colons.
    auto* joystick = touch->AddComponent<::TouchJoystickParent>();
    joystick->CanvasGroup = RefOf(touch->AddComponent<ui::CanvasGroup>());
    joystick->TouchJoystick = RefOf(base->GetComponent<ui::RectTransform>());
    joystick->thumb = RefOf(knob->GetComponent<ui::RectTransform>());
    p.TouchJoystickParent = RefOf(joystick);
    p.PlayerController = Ref<engine::GameObject>(Group("PlayerController", r));

    // 200 high around y 860, so the bar covers 760 to 960 and ends at the top edge of the screen.
    engine::GameObject* top = Group("GroupTopBar", r, {kScreen.x, 200}, Vector3(0, 860, 0));
    p.GroupTopBar = Ref<engine::GameObject>(top);
    engine::GameObject* timerAndExp = Group("GroupTimerAndExp", top->transform());
    p.GroupTimerAndExp = Ref<engine::GameObject>(timerAndExp);
    p.TextLevel = RefOf(Make<ui::Text>("TextLevel", timerAndExp->transform()));
    p.SliderLevelUpProgress = RefOf(Make<ui::Slider>("SliderLevelUpProgress", timerAndExp->transform()));
    p.TextTime = RefOf(Make<ui::Text>("TextTime", timerAndExp->transform()));
    p.TextKill = RefOf(Make<ui::Text>("TextKill", top->transform()));
    p.TextCoin = RefOf(Make<ui::Text>("TextCoin", top->transform()));
    // The text component is added after the object was switched off, so the template does not show
    // up on the screen.
    engine::GameObject* addCoin = Template("TextAddCoinPrefab", r);
    addCoin->AddComponent<ui::Text>();
    p.TextAddCoinPrefab = Ref<engine::GameObject>(addCoin);

    engine::GameObject* boss = Group("GroupBossHpBar", top->transform());
    p.GroupBossHpBar = Ref<engine::GameObject>(boss);
    p.SliderBossHPBar = RefOf(Make<ui::Slider>("SliderBossHPBar", boss->transform()));

    // The same size and place as GroupTopBar, so the two lie over each other when both are active.
    engine::GameObject* worldBoss = Group("GroupWorldBoss", r, {kScreen.x, 200}, Vector3(0, 860, 0));
    engine::Transform* wb = worldBoss->transform();
    p.GroupWorldBoss = Ref<engine::GameObject>(worldBoss);
    p.TextWorldBossName = RefOf(Make<ui::Text>("TextWorldBossName", wb));
    p.TextWorldBossTime = RefOf(Make<ui::Text>("TextWorldBossTime", wb));
    p.SliderWorldBossTime = RefOf(Make<ui::Slider>("SliderWorldBossTime", wb));
    p.TextWorldBossDamage = RefOf(Make<ui::Text>("TextWorldBossDamage", wb));
    p.CGWorldBossHpBar = RefOf(Make<ui::CanvasGroup>("CGWorldBossHpBar", wb));
    p.GroupWorldBossChestParent = RefOf(Group("GroupWorldBossChestParent", wb, {800, 60})->GetComponent<ui::RectTransform>());
    // The template hangs on the root and not in the world boss group, so it is not among the
    // children of GroupWorldBossChestParent.
    engine::GameObject* chest = Template("HUDWorldBossChestItemPrefab", r);
    chest->AddComponent<HUDWorldBossChestItem>();
    p.HUDWorldBossChestItemPrefab = Ref<engine::GameObject>(chest);
    p.WorldBossChestTargetTr = Ref<engine::Transform>(Group("WorldBossChestTargetTr", wb)->transform());
    p.TextWorldBossChestCount = RefOf(Make<ui::Text>("TextWorldBossChestCount", wb));

    p.SliderPlayerHPBar = RefOf(Make<ui::Slider>("SliderPlayerHPBar", r, {120, 16}));
    engine::GameObject* addHp = Template("TextAddPlayerHpPrefab", r);
    addHp->AddComponent<ui::Text>();
    p.TextAddPlayerHpPrefab = Ref<engine::GameObject>(addHp);

    p.GroupEnemyWarning = Ref<engine::GameObject>(Group("GroupEnemyWarning", r));
    p.GroupBossWaring = Ref<engine::GameObject>(Group("GroupBossWaring", r));
    engine::GameObject* tips = Group("GroupBattleTips", r);
    p.GroupBattleTips = Ref<engine::GameObject>(tips);
    p.TextBattleTips = RefOf(Make<ui::Text>("TextBattleTips", tips->transform()));

    // One inactive parent keeps the hit, tip and reload templates off the screen while their own
    // active flags stay set.
    engine::GameObject* templates = Group("Templates", r);
    templates->SetActive(false);
    p.HitTipTemplate = Ref<engine::GameObject>(Group("HitTipTemplate", templates->transform()));
    for (auto [field, name] : {std::pair{&p.PropTipTemplate, "PropTipTemplate"}, {&p.EnemyTipTemplate, "EnemyTipTemplate"},
                               {&p.FriendTipTemplate, "FriendTipTemplate"}}) {
        engine::GameObject* tip = Group(name, templates->transform(), {60, 60});
        // The three tips share one build and differ in name and target field: the loop carries a
        // pointer to each field and fills it at the end. A change to the arrow or icon here
        // therefore applies to props, enemies and friends alike.
        auto* tips = tip->AddComponent<PropInViewPosTips>();
        tips->arrow = RefOf(Group("arrow", tip->transform(), {60, 60})->GetComponent<ui::RectTransform>());
        tips->ImgTipIcon = RefOf(Make<ui::Image>("ImgTipIcon", tip->transform()));
        // The icon sits 40 below the tip's centre, while the arrow stays on it.
        tips->ImgTipIcon->transform()->SetLocalPosition(Vector3(0, -40, 0));
        *field = Ref<engine::GameObject>(tip);
    }
    engine::GameObject* reload = Group("ReloadTemplate", templates->transform(), {80, 10});
    // The template gets its Progress image here; Holder stays empty, as no actor belongs to a
    // template.
    auto* reloadItem = reload->AddComponent<ReloadBarItem>();
    reloadItem->Progress = RefOf(Make<ui::Image>("Progress", reload->transform()));
    p.ReloadTemplate = Ref<engine::GameObject>(reload);
    p.groupSkills = Ref<engine::Transform>(Group("groupSkills", r)->transform());
    // Has the full screen size and no offset, so positions under it are the same as positions on
    // the panel.
    p.tipRoot = Ref<engine::Transform>(Group("tipRoot", r, kScreen)->transform());
    engine::GameObject* edgeArrows = Group("EnemyPosTipsManager", r, kScreen);
    auto* arrows = edgeArrows->AddComponent<EnemyPosTipsManager>();
    arrows->RectTransform = RefOf(edgeArrows->GetComponent<ui::RectTransform>());
    // Four arrows, all hidden at first. They enter Tips in the order of their names, so index 2 is
    // EnemyPosTip2.
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* arrow = Group("EnemyPosTip" + std::to_string(i), edgeArrows->transform(), {60, 60});
        arrow->SetActive(false);
        arrows->Tips.emplace_back(arrow->transform());
    }

    // Builds two rows of six cells. The cells are appended in order, so position i in WeaponSlots
    // is the object WeaponSlot0 to WeaponSlot5 with that number, and the same holds for
    // EquipSlots. The lists are appended to, not replaced, which relies on them being empty on a
    // new panel.
    for (auto [slots, prefix] : {std::pair{&p.WeaponSlots, "WeaponSlot"}, {&p.EquipSlots, "EquipSlot"}}) {
        // The prefix is a plain character pointer, which cannot be joined with a literal, hence
        // the std::string. Below, std::to_string already supplies one.
        engine::GameObject* row = Group(std::string(prefix) + "s", r);
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* cellObject = Group(prefix + std::to_string(i), row->transform());
            auto* cell = cellObject->AddComponent<RewardListItem>();
            cell->ImgBg = RefOf(Make<ui::Image>("ImgBg", cellObject->transform()));
            cell->ImgIcon = RefOf(Make<ui::Image>("ImgIcon", cellObject->transform()));
            cell->TextName = RefOf(Make<ui::Text>("TextName", cellObject->transform()));
            slots->push_back(RefOf(cell));
        }
    }

    // One row for each cooldown button: where to store its parts, what a press calls and the
    // middle of its child names. The fields are pointers into the panel, so the loop below writes
    // the panel's members directly. With the prefix SkinSkill the children become
    // ImgSkinSkillIcon, ImgSkinSkillProgress, ImgSkinSkillProgressLight and GroupSkinSkillFX. A
    // further button needs a row here and its fields on the panel, but no change to the loop.
    struct CoolDown {
        const char* group;
        Ref<engine::GameObject>* groupField;
        Ref<ui::Image>*icon, *progress, *light;
        Ref<engine::GameObject>* fx;
        void (SurvivalHUDPanel::*click)();
        const char* prefix;
    };
    const CoolDown coolDowns[] = {
        {"GroupSkillTrigger", &p.GroupSkillTrigger, &p.ImgSkillIcon, &p.ImgSkillProgress, &p.ImgSkillProgressLight,
         &p.GroupSkillFX, &SurvivalHUDPanel::OnClickTriggerSkill, "Skill"},
        {"GroupFireTrigger", &p.GroupFireTrigger, &p.ImgFireIcon, &p.ImgFireProgress, &p.ImgFireProgressLight,
         &p.GroupFireFX, &SurvivalHUDPanel::OnClickTriggerFire, "Fire"},
        {"GroupSkinSkillTrigger", &p.GroupSkinSkillTrigger, &p.ImgSkinSkillIcon, &p.ImgSkinSkillProgress,
         &p.ImgSkinSkillProgressLight, &p.GroupSkinSkillFX, &SurvivalHUDPanel::OnClickTriggerSkinSkill, "SkinSkill"},
    };
    for (const CoolDown& c : coolDowns) {
        engine::GameObject* group = Group(c.group, r);
        const std::string prefix = c.prefix;
        // Copied out of the row so that the listener holds the method pointer itself; the table is
        // local and no longer exists when a press arrives.
        auto click = c.click;
        group->AddComponent<ui::Button>()->onClick.AddListener([panel, click] { (panel->*click)(); });
        *c.groupField = Ref<engine::GameObject>(group);
        *c.icon = RefOf(Make<ui::Image>("Img" + prefix + "Icon", group->transform()));
        *c.progress = RefOf(Make<ui::Image>("Img" + prefix + "Progress", group->transform()));
        *c.light = RefOf(Make<ui::Image>("Img" + prefix + "ProgressLight", group->transform()));
        *c.fx = Ref<engine::GameObject>(Group("Group" + prefix + "FX", group->transform()));
    }

    // Creates a button and returns its game object, the form in which the panel keeps it. The
    // outer lambda captures by reference and is used only during the build; the inner one outlives
    // it and therefore copies panel and click.
    auto button = [&](const char* name, engine::Transform* under, void (SurvivalHUDPanel::*click)()) {
        auto* made = MakeButton(name, under, [panel, click] { (panel->*click)(); });
        return Ref<engine::GameObject>(made->gameObject());
    };
    p.BtnChangeTimeScale = button("BtnChangeTimeScale", r, &SurvivalHUDPanel::OnClickBtnChangeTimeScale);
    // Both labels hang under the speed button, so hiding the button hides them whichever of the
    // two is on.
    engine::Transform* speed = p.BtnChangeTimeScale->transform();
    p.GroupTimeScaleOpen = Ref<engine::GameObject>(Group("GroupTimeScaleOpen", speed));
    p.TextTimeScaleOpen = RefOf(Make<ui::Text>("TextTimeScaleOpen", p.GroupTimeScaleOpen->transform()));
    p.GroupTimeScaleClose = Ref<engine::GameObject>(Group("GroupTimeScaleClose", speed));
    p.TextTimeScaleClose = RefOf(Make<ui::Text>("TextTimeScaleClose", p.GroupTimeScaleClose->transform()));
    p.BtnChangeTimeScaleDisable = button("BtnChangeTimeScaleDisable", r, &SurvivalHUDPanel::OnClickBtnChangeTimeScaleDisable);
    p.BtnChangeAutoBattle = button("BtnChangeAutoBattle", r, &SurvivalHUDPanel::OnClickBtnChangeAutoBattle);
    p.TextChangeAutoBattle = RefOf(Make<ui::Text>("TextChangeAutoBattle", p.BtnChangeAutoBattle->transform()));
    p.BtnAutoBattleSetting = button("BtnAutoBattleSetting", r, &SurvivalHUDPanel::OnClickBtnAutoBattleSetting);
    // The returned reference is dropped here and for the coin and energy buttons below: the panel
    // does not store them, but their listeners work all the same.
    button("BtnPause", r, &SurvivalHUDPanel::OnClickPauseBattle);
    p.btnRecord = button("btnRecord", r, &SurvivalHUDPanel::OnClickRecord);
    p.btnShare = button("btnShare", r, &SurvivalHUDPanel::OnClickShare);
    // Both start hidden and need to be switched on before they can be pressed.
    p.btnRecord->SetActive(false);
    p.btnShare->SetActive(false);
    button("BtnCoinAdd", r, &SurvivalHUDPanel::OnClickBtnCoinAdd);
    button("BtnEnergyAdd", r, &SurvivalHUDPanel::OnClickBtnEnergyAdd);
    p.BlessingBuffParent = Ref<engine::Transform>(Group("BlessingBuffParent", r)->transform());
    engine::GameObject* strip = Group("InBattleAchievementTipsHandler", r);
    // No leading colons are needed here although a member has the same name: before a scope
    // operator the lookup considers only types and namespaces.
    InBattleAchievementTipsHandler::CreateLayout(strip);
    p.InBattleAchievementTipsHandler = Ref<engine::GameObject>(strip);
    p.BtnSpeedUpTicket = Ref<engine::GameObject>(Group("BtnSpeedUpTicket", r));
    p.TextSpeedUpTicket = RefOf(Make<ui::Text>("TextSpeedUpTicket", p.BtnSpeedUpTicket->transform()));
    p.TestActor = Ref<engine::GameObject>(Group("TestActor", r));
    p.TestSkill = Ref<engine::GameObject>(Group("TestSkill", r));
    // The panel keeps just the mark under this button, which OnClickToggleHideDamage switches. The
    // mark is not matched to the saved setting at this point.
    engine::GameObject* damageToggle = MakeButton("BtnToggleHideDamage", r, [panel] { panel->OnClickToggleHideDamage(); })->gameObject();
    p.toggleHideDamageOn = Ref<engine::GameObject>(Group("toggleHideDamageOn", damageToggle->transform()));

    p.BtnBattleStart = button("BtnBattleStart", r, &SurvivalHUDPanel::OnClickBtnBattleStart);
    p.TextBattleStartTips = RefOf(Make<ui::Text>("TextBattleStartTips", p.BtnBattleStart->transform()));
    p.SliderBattleStartProgress = RefOf(Make<ui::Slider>("SliderBattleStartProgress", p.BtnBattleStart->transform()));
    p.GroupEnemyTips = Ref<engine::GameObject>(Group("GroupEnemyTips", r));
    p.TextEnemyTips = RefOf(Make<ui::Text>("TextEnemyTips", p.GroupEnemyTips->transform()));
    p.BtnDropGoods = button("BtnDropGoods", r, &SurvivalHUDPanel::OnClickBtnDropGoods);
    p.TextDropGoodsCount = RefOf(Make<ui::Text>("TextDropGoodsCount", p.BtnDropGoods->transform()));
    p.GroupWave = Ref<engine::GameObject>(Group("GroupWave", r));
    p.TextWave = RefOf(Make<ui::Text>("TextWave", p.GroupWave->transform()));
    p.DefenseReliveUI = Ref<engine::GameObject>(Group("DefenseReliveUI", r));
    engine::GameObject* defenseTip = Group("GroupDefenseTip", r);
    p.GroupDefenseTip = Ref<engine::GameObject>(defenseTip);
    // The start button is a child of the tip, so it goes away with it when OnClickDefenseStart
    // hides the group.
    MakeButton("BtnDefenseStart", defenseTip->transform(), [panel] { panel->OnClickDefenseStart(); });

    // The cross hair sits in the screen's centre.
    engine::GameObject* crossHair = Group("CrossHair", r, {64, 64});
    // The handler gets its parts in separate lists by the way they are to change: the ring for
    // scale, the bars for position, and the bars' images once more for aiming.
    auto* hair = crossHair->AddComponent<CrossHairHandler>();
    hair->ChangeScaleTransforms.emplace_back(Group("Ring", crossHair->transform())->transform());
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* bar = Group("Bar" + std::to_string(i), crossHair->transform(), {8, 20}, Vector3(0, 20, 0));
        // Bars 0 to 3 are turned by 0, 90, 180 and 270 degrees. The turn is about the bar's own
        // origin and leaves its position at (0, 20), the same for all four.
        bar->transform()->SetLocalEulerAngles(Vector3(0, 0, 90.0f * static_cast<float>(i)));
        hair->ChangePositionTransforms.emplace_back(bar->GetComponent<ui::RectTransform>());
        // Image i belongs to the bar at index i of ChangePositionTransforms, as both lists are
        // filled in the same pass.
        hair->ImgsOnAim.emplace_back(bar->AddComponent<ui::Image>());
    }
    return panel;
}
