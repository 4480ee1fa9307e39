/*
 * Drives the battle HUD through its menu, its panel and the game's events, then reads back what
 * the widgets hold. The tip tests run a frame after a target stops wanting its tip, because the
 * tip gives itself up during an update and not at the moment the target changes. The cooldown
 * tests raise the events a weapon or trigger would raise, then press the buttons through the
 * driver. The health bar and the cursor are instead built by hand from a few parts and driven
 * directly. Tests that need a hero or a running battle begin with Play, and the rest of their
 * steps depend on it having succeeded.
 */
#include "HudFixture.h"

#include <cmath>
#include <sstream>

#include "game/battle/hud/CursorHandler.h"
#include "game/battle/hud/HPBar.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/PropInViewPosTips.h"
#include "game/ui/hub/RewardListItem.h"

namespace hudtest {
namespace {

// A tip target that is not an engine object, with a switch for whether it still wants a tip.
struct Marked final : IViewTipItem {
    explicit Marked(int id_, ViewTipType type_ = ViewTipType::Prop) : id(id_), type(type_) {}
    int id = 0;
    ViewTipType type = ViewTipType::Prop;
    bool viewing = true;
    // Tells the two ways of losing a tip apart: it goes up when the tip drops itself, and stays as
    // it was when the caller or the end of the battle takes the tip away.
    int removedTold = 0;
    int ViewTipId() const override { return id; }
    engine::Vector3 TipPos() const override { return {}; }
    bool IsViewing() const override { return viewing; }
    ViewTipType TipType() const override { return type; }
    std::shared_ptr<const engine::Sprite> Icon() const override { return nullptr; }
    bool IsRemoveInView() const override { return false; }
    bool IsShowInOutView() const override { return true; }
    void OnTipRemoved() override { ++removedTold; }
};

TEST_F(HudTest, ATargetHasOneTipUntilItGoesAndOnlyItsOwnRemovalTellsIt) {
    ASSERT_TRUE(Play(SampleMap()));
    Marked prop(1), enemy(2, ViewTipType::Enemy), friendly(3, ViewTipType::Friend);
    PropInViewPosTips* tip = menu->ShowPropTip(&prop, nullptr, false);
    ASSERT_TRUE(tip);
    // Asking again for a target that already has a tip gives back the same object, so callers may
    // ask repeatedly without piling up copies.
    EXPECT_EQ(menu->ShowPropTip(&prop, nullptr, false), tip);
    EXPECT_TRUE(menu->IsPropTipExist(1));
    EXPECT_EQ(tip->transform()->parent(), panel->tipRoot.Get());
    const struct {
        Marked* target;
        const char* templateName;
    } kinds[] = {{&prop, "PropTipTemplate"}, {&enemy, "EnemyTipTemplate"}, {&friendly, "FriendTipTemplate"}};
    for (const auto& k : kinds) {
        // For the prop this returns the tip made above, so its template is checked on that first
        // tip; the other two are made here. The tip's type alone picks the template.
        PropInViewPosTips* made = menu->ShowPropTip(k.target, nullptr, false);
        ASSERT_TRUE(made);
        // The template's name is searched for and not compared whole, so a copy's name may carry
        // more than that.
        EXPECT_NE(made->gameObject()->name.find(k.templateName), std::string::npos) << made->gameObject()->name;
    }
    // A target that stops wanting its tip has it removed by the tip itself and is told once.
    enemy.viewing = false;
    Frames(1);
    EXPECT_FALSE(menu->IsPropTipExist(2));
    EXPECT_EQ(enemy.removedTold, 1);
    // Taken back by the caller: not told.
    menu->RemovePropTip(menu->ShowPropTip(&friendly, nullptr, false));
    EXPECT_FALSE(menu->IsPropTipExist(3));
    EXPECT_EQ(friendly.removedTold, 0);
    // A tip destroyed elsewhere counts as absent; the next ask makes a new one.
    engine::Object::DestroyImmediate(tip->gameObject());
    // The object is already gone when DestroyImmediate returns, so no frame is needed before this
    // check. The prop still wants a tip, which is why asking again below must succeed.
    EXPECT_FALSE(menu->IsPropTipExist(1));
    PropInViewPosTips* again = menu->ShowPropTip(&prop, nullptr, false);
    ASSERT_TRUE(again);
    EXPECT_TRUE(menu->IsPropTipExist(1));
    EventDispatcher::TriggerEvent(Texts::EventOnExitBattle);
    // The tip made just above was still showing, so the zero comes from leaving the battle and not
    // from an already empty list.
    EXPECT_EQ(panel->PropTipCount(), 0);
    // The prop has lost two tips by now, one destroyed from outside and one at the end of the
    // battle, and neither counts as the tip's own removal.
    EXPECT_EQ(prop.removedTold, 0);
}

// Tips come and go in any order: one going leaves the others with their own targets, and the object it
// leaves behind, reused for a new target, follows that target and not the one it had.
TEST_F(HudTest, ATipGoingLeavesTheOthersAndItsReuseFollowsOnlyTheNewTarget) {
    ASSERT_TRUE(Play(SampleMap()));
    Marked first(11), middle(12), last(13), later(14);
    PropInViewPosTips* tips[] = {menu->ShowPropTip(&first, nullptr, false), menu->ShowPropTip(&middle, nullptr, false),
                                 menu->ShowPropTip(&last, nullptr, false)};
    for (PropInViewPosTips* tip : tips) ASSERT_TRUE(tip);
    // The middle one of three goes, so a mistake in closing the gap would show on a neighbour
    // before it or after it.
    middle.viewing = false;
    Frames(1);
    EXPECT_FALSE(menu->IsPropTipExist(12));
    EXPECT_EQ(middle.removedTold, 1);
    // Getting the same pointers back shows that the ids still lead to the tips they were first
    // paired with.
    EXPECT_EQ(menu->ShowPropTip(&first, nullptr, false), tips[0]);
    EXPECT_EQ(menu->ShowPropTip(&last, nullptr, false), tips[2]);

    PropInViewPosTips* reused = menu->ShowPropTip(&later, nullptr, false);
    ASSERT_TRUE(reused);
    // Both the id and the target pointer are checked, as a reused tip could have taken over one
    // and kept the other from its last use.
    EXPECT_EQ(reused->TargetId(), 14);
    EXPECT_EQ(reused->Target(), &later);
    // Targets 11, 13 and 14 hold tips now; 12 gave its own up.
    EXPECT_EQ(panel->PropTipCount(), 3);
    // The new target going takes its own tip only; the old target coming back gets a tip of its own.
    later.viewing = false;
    Frames(1);
    EXPECT_EQ(later.removedTold, 1);
    // A second count here would mean the reused tip still reported to the target it had served
    // before.
    EXPECT_EQ(middle.removedTold, 1);
    EXPECT_TRUE(menu->IsPropTipExist(11));
    EXPECT_TRUE(menu->IsPropTipExist(13));
    middle.viewing = true;
    PropInViewPosTips* back = menu->ShowPropTip(&middle, nullptr, false);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TargetId(), 12);
    // Back to three: 11, 13 and the returned 12, with 14 gone.
    EXPECT_EQ(panel->PropTipCount(), 3);
}

// Tips made ahead are taken before any copy is made, and each shows the target it was given.
TEST_F(HudTest, PropTipsMadeAheadAreTakenFirstAndFollowTheirOwnTargets) {
    ASSERT_TRUE(Play(SampleMap()));
    engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName);
    ASSERT_TRUE(pool);
    const std::string name = panel->PropTipTemplate->name;
    // The pool is asked for counts only once it knows the template. Parked and handed-out copies
    // are added together, since tips from earlier use may be in either state.
    const int before = pool->HasTemplate(name) ? pool->DespawnedCount(name) + pool->SpawnedCount(name) : 0;
    // The argument is the total wanted and not the number to add: with 3 copies in existence,
    // asking for 5 makes 2 more.
    panel->ReservePropTips(before + 2);
    ASSERT_EQ(pool->DespawnedCount(name) + pool->SpawnedCount(name), before + 2);
    const int parked = pool->DespawnedCount(name);
    ASSERT_GE(parked, 2);
    Marked a(21), b(22);
    PropInViewPosTips* first = menu->ShowPropTip(&a, nullptr, false);
    PropInViewPosTips* second = menu->ShowPropTip(&b, nullptr, false);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    // Two fewer parked together with an unchanged total, checked next, means both tips came from
    // the pool. A fresh copy would have raised the total.
    EXPECT_EQ(pool->DespawnedCount(name), parked - 2);
    EXPECT_EQ(pool->DespawnedCount(name) + pool->SpawnedCount(name), before + 2);
    // The spelled-out pair in front fixes the list's element type; the second braces are then
    // converted to it.
    for (auto [tip, target] : {std::pair{first, &a}, {second, &b}}) {
        EXPECT_EQ(tip->Target(), target);
        EXPECT_EQ(tip->TargetId(), target->id);
        EXPECT_EQ(tip->transform()->parent(), panel->tipRoot.Get());
        EXPECT_TRUE(tip->gameObject()->activeSelf());
    }
}

TEST_F(HudTest, SlotCellsShowLevelsForUpgradeableItemsAndTheirKindOtherwise) {
    ASSERT_TRUE(Play(SampleMap()));
    auto item = [](int id, int level, EquipType type) {
        auto info = std::make_shared<EquipInfo>();
        info->ID = id;
        info->level = level;
        info->weaponType = type;
        return info;
    };
    auto upgradeable = item(100, 3, EquipType::Weapon);
    // The list of five levels is what makes this item upgradeable, so its cell shows its level, 3.
    // The other two have no list and show a word chosen by their weapon type.
    upgradeable->levels = std::make_shared<std::vector<EquipLevelInfo>>(5);
    const std::vector<std::shared_ptr<EquipInfo>> weapons = {upgradeable, item(101, 1, EquipType::SuperWeapon),
                                                             item(102, 1, EquipType::Weapon)};
    panel->UpdatePlayerSlots(weapons, 1);
    const char* expected[] = {"3", "超武", "满级"};
    // Every cell of the row is walked, not just the three filled ones: cells past the items must
    // have their icon disabled and their name hidden.
    for (int k = 0; k < static_cast<int>(panel->WeaponSlots.size()); ++k) {
        RewardListItem* cell = panel->WeaponSlots[k].Get();
        SCOPED_TRACE(k);
        EXPECT_EQ(cell->ImgIcon->enabled(), k < 3);
        EXPECT_EQ(cell->TextName->gameObject()->activeSelf(), k < 3);
        if (k < 3) {
            EXPECT_EQ(cell->TextName->text, expected[k]);
        }
    }
    // Slot type 0 fills the equipment row and leaves the weapons as they are.
    panel->UpdatePlayerSlots({}, 0);
    EXPECT_FALSE(panel->EquipSlots[0]->ImgIcon->enabled());
    EXPECT_TRUE(panel->WeaponSlots[0]->ImgIcon->enabled());
}

TEST_F(HudTest, AHealthBarShowsItsShareAndAZeroMaximumReadsEmpty) {
    ASSERT_TRUE(Play(SampleMap()));
    Agent* hero = GameWorld::CurrentPlayer.Get();
    ASSERT_TRUE(hero);
    engine::GameObject* barObject = hudlayout::Group("HPBar", panel->tipRoot.Get());
    auto* bar = barObject->AddComponent<HPBar>();
    bar->slider = hudlayout::RefOf(hudlayout::Make<engine::ui::Slider>("slider", barObject->transform()));
    bar->text = hudlayout::RefOf(hudlayout::Make<engine::ui::Text>("text", barObject->transform()));
    // 30 of 120 and 12.5 of 50 both fill a quarter, while the text shows the health itself and
    // keeps a fraction only where there is one. With a maximum of 0 there is no share to divide
    // out, so the slider reads 0 though the text still says 10.
    const struct {
        float hp, max, value;
        const char* text;
    } cases[] = {{30, 120, 0.25f, "30"}, {12.5f, 50, 0.25f, "12.5"}, {10, 0, 0, "10"}};
    for (const auto& c : cases) {
        bar->SetHP(hero, c.hp, c.max);
        EXPECT_FLOAT_EQ(bar->slider->value(), c.value);
        EXPECT_EQ(bar->text->text, c.text);
    }
    EXPECT_TRUE(bar->IsTargetValid());
    // A far-off position is planted first, so that any placing done by DoUpdate shows as a change.
    bar->transform()->SetLocalPosition(engine::Vector3(-9999, -9999, 0));
    bar->DoUpdate();
    EXPECT_NE(bar->transform()->localPosition(), engine::Vector3(-9999, -9999, 0));
    hero->SetAgentState(AgentState::Died);
    EXPECT_FALSE(bar->IsTargetValid());
    // The hero belongs to the battle and not to the bar, so its state is put back after the check.
    hero->SetAgentState(AgentState::Idle);
}

TEST_F(HudTest, TheCursorTurnsAtEachEndRestartingItsCurveAndNamesTheZoneUnderIt) {
    engine::GameObject* barObject = hudlayout::Group("Bar", panel->transform(), {200, 20});
    engine::GameObject* cursorObject = hudlayout::Group("Cursor", barObject->transform());
    auto* cursor = cursorObject->AddComponent<CursorHandler>();
    cursor->barRect = engine::Ref<engine::ui::RectTransform>(barObject->GetComponent<engine::ui::RectTransform>());
    // Zones are measured from the bar's left edge, not its centre. Held at local x 100 on a bar
    // 200 wide, the cursor is 200 from the left and falls in the third zone; read as local x, 100
    // would give the second.
    cursor->cursorInfos = {{0, 99, 1}, {100, 149, 2}, {150, 200, 3}};
    cursor->power = hudlayout::RefOf(hudlayout::Make<engine::ui::Text>("power", cursorObject->transform()));
    cursor->speed = 1000;
    panel->gameObject()->SetActive(true);
    cursorObject->transform()->SetLocalPosition(engine::Vector3(90, 0, 0));  // the bar spans -100..100
    // Speed 1000 for 0.1 s is 100 units before the curve scales it, and even about 0.7 of that is
    // far more than the 10 left, so the cursor must be clamped and turned in this one frame.
    Frames(1, 0.1f);
    EXPECT_FLOAT_EQ(cursorObject->transform()->localPosition().x, 100);  // held at the right end
    EXPECT_EQ(cursor->step, -1);
    // The time fed to the curve goes back to zero at the turn; otherwise the way back would carry
    // on from where the curve had got to.
    EXPECT_EQ(cursor->duration, 0);
    EXPECT_EQ(cursor->CurrentIndex(), 3);
    EXPECT_EQ(cursor->power->text, "3");
    Frames(1, 0.1f);
    // The curve starts again: 0.1 s in at its first stretch, about 0.7 + of the speed.
    const float moved = 100 - cursorObject->transform()->localPosition().x;
    // The curve is read at 0.1 s because the frame's time is added to the zeroed duration before
    // the move. Without the restart it would be read at 0.2 s.
    EXPECT_NEAR(moved, 1000 * cursor->speepCurve.Evaluate(0.1f) * 0.1f, 1e-3f);
    cursor->IsStopped = true;
    const float stoppedAt = cursorObject->transform()->localPosition().x;
    Frames(3, 0.1f);
    EXPECT_EQ(cursorObject->transform()->localPosition().x, stoppedAt);
}

}  // namespace
}  // namespace hudtest

#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/bullets/BulletEntity.h"
#include "game/battle/bullets/BulletEventTrigger.h"
#include "game/battle/bullets/DataBulletEventTrigger.h"
#include "game/battle/TestRows.h"

namespace hudtest {
namespace {

TEST_F(HudTest, CoolDownButtonsShowWhatTheirSourceReportsAndLightOnlyWhenReady) {
    ASSERT_TRUE(Play(SampleMap()));
    EXPECT_FALSE(Shown("GroupSkillTrigger"));
    EXPECT_FALSE(Shown("GroupFireTrigger"));
    engine::GameObject* weaponObject = engine::GameObject::Create("Weapon");
    auto* weapon = weaponObject->AddComponent<BulletAgent>();
    weapon->Info = std::make_shared<EquipInfo>();
    int triggered = 0;
    GameEventManager::AddEventListener(GameEvents::TriggerSkill,
                                       EventHandler<BulletAgent*>(this, [&](BulletAgent*) { ++triggered; }));
    // The 0.99 row pins readiness to a full 1: nearly done neither lights the button nor lets a
    // press through.
    const struct {
        float progress;
        bool fx;
        int triggers;  // after a press
    } steps[] = {{0.25f, false, 0}, {0.99f, false, 0}, {1.0f, true, 1}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.progress);
        GameEventManager::TriggerEvent(GameEvents::UpdateSkillCDProgress, weapon, s.progress);
        EXPECT_TRUE(Shown("GroupSkillTrigger"));
        EXPECT_FLOAT_EQ(panel->ImgSkillProgress->fillAmount(), s.progress);
        EXPECT_EQ(Shown("GroupSkillFX"), s.fx);
        triggered = 0;
        // The press has to land in every row, even while cooling down. What differs is whether the
        // skill event follows, so the count is cleared just before it.
        ASSERT_TRUE(Driver().Press("GroupSkillTrigger"));
        EXPECT_EQ(triggered, s.triggers);
    }
    // The fire button follows its trigger's live progress once the hero's statistics come in.
    auto trigger = std::make_shared<Game::Weapon::BulletEventTrigger>();
    GameEventManager::TriggerEvent(GameEvents::UpdateFireCDProgress, trigger.get(), 0.5f);
    EXPECT_TRUE(Shown("GroupFireTrigger"));
    EXPECT_FALSE(Shown("GroupFireFX"));
    GameEventManager::TriggerEvent(GameEvents::UpdatePlayerStats, GameWorld::CurrentPlayer.Get());
    // The event above reported 0.5, but after the statistics arrive the fill must match what the
    // trigger itself says.
    EXPECT_FLOAT_EQ(panel->ImgFireProgress->fillAmount(), trigger->GetProgress());
    // A trigger that went with its weapon is no longer read.
    trigger.reset();
    // The test has just let go of its trigger, so both this event and the press below must get by
    // without reading through a pointer kept from before.
    GameEventManager::TriggerEvent(GameEvents::UpdatePlayerStats, GameWorld::CurrentPlayer.Get());
    ASSERT_TRUE(Driver().Press("GroupFireTrigger"));
    engine::Object::Destroy(weaponObject);
}

TEST_F(HudTest, AHerosFireAndSkinSkillTriggersShowTheirButtonsFromTheStart) {
    const struct {
        const char* places;  // the triggers' places, one trigger each
        bool fire, skinSkill;
    } cases[] = {
        {"", false, false},
        {"FireEvent", true, false},
        {"SkinSkillEvent", false, true},
        {"FireEvent SkinSkillEvent", true, true},
        {"Damage", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.places);
        // Holds a share of each trigger for the length of one case, beside the hero's own list.
        std::vector<std::shared_ptr<Game::Weapon::BulletEventTrigger>> held;
        // The callback fills the hero's trigger list during Play. No cooldown event is raised in
        // this test, so the buttons can only come from the triggers found there.
        ASSERT_TRUE(Play(SampleMap(), MapCategory::Main, [&] {
            // Splitting at blanks turns "FireEvent SkinSkillEvent" into two triggers and the empty
            // text into none.
            std::istringstream words(c.places);
            for (std::string place; words >> place;) {
                const DataBulletEventTrigger row = battletest::TriggerRow(R"({"triggerPlace": ")" + place + R"("})");
                held.push_back(Game::Weapon::BulletEntity::ToEventTrigger(nullptr, row));
                GameWorld::CurrentPlayer->bulletEventTriggers.push_back(held.back());
            }
        }));
        EXPECT_EQ(Shown("GroupFireTrigger"), c.fire);
        EXPECT_EQ(Shown("GroupSkinSkillTrigger"), c.skinSkill);
        if (c.fire) {
            // The fire button starts out full, without waiting for a first progress event.
            EXPECT_FLOAT_EQ(panel->lastFireProgress, 1.0f);
        }
        // Ends this battle so that the next case starts its own, with a trigger list that does not
        // carry this one's entries.
        menu->DoBackToMain();
    }
}

}  // namespace
}  // namespace hudtest
