// The actor's event triggers on a scripted battle clock: standing bullets, the two lists and the reset
// place.

#include "AgentTriggersFixture.h"

namespace agenttest {
namespace {

// ---- Lists and standing bullets ----

TEST_F(AgentTriggersTest, ATriggerWithoutWeaponOrBulletIdsGetsAStandingHarmlessBulletThatFollowsAndGoesWithIt) {
    // A trigger row with what it should produce. Naming neither WeaponIds nor BulletIds brings a
    // standing bullet, and the place Update selects the UpdateTriggers list, while Hurt and Damage
    // go to bulletEventTriggers. The two outcomes are independent, so the four rows cover each
    // combination.
    struct Case {
        const char* row;
        bool standing;
        bool updateList;
    } cases[] = {
        {R"({"triggerPlace": "Update"})", true, true},
        {R"({"triggerPlace": "Hurt"})", true, false},
        {R"({"triggerPlace": "Update", "WeaponIds": [7]})", false, true},
        {R"({"triggerPlace": "Damage", "BulletIds": [40]})", false, false},
    };
    Agent* zombie = At(1001, {0, 0, 0});
    // Incremented before use, so the rows get ids 9101 to 9104 and no row replaces the one before
    // it.
    int id = 9100;
    for (const Case& c : cases) {
        AddTrigger(++id, c.row);
        zombie->AddEventTrigger(id);
        const Agent::TriggerList& list = c.updateList ? zombie->UpdateTriggers() : zombie->bulletEventTriggers;
        ASSERT_EQ(list.size(), 1u) << c.row;
        EXPECT_TRUE((c.updateList ? zombie->bulletEventTriggers : zombie->UpdateTriggers()).empty()) << c.row;
        // count is asked first because indexing a missing key would add an empty entry, and the
        // check that the dictionary is empty at the end would then fail.
        BulletEntity* bullet = zombie->DictBullets().count(id) ? zombie->DictBullets()[id].Get() : nullptr;
        ASSERT_EQ(bullet != nullptr, c.standing) << c.row;
        if (bullet) {
            // The bullets' own frames leave a standing bullet alone.
            Game::Core::BattleManager manager;
            // Both clocks have to move: Step advances the engine's time and OnUpdate runs the
            // battle's bullets. Thirty rounds give a bullet with a limited life the chance to end.
            for (int frame = 0; frame < 30; ++frame) {
                runtime.Step(kFrame);
                manager.OnUpdate();
            }
            ASSERT_TRUE(zombie->DictBullets()[id]) << c.row;
            EXPECT_TRUE(bullet->IsForever());
            EXPECT_TRUE(bullet->IsNotDamage());
            // A negative distance stands for no limit; the move to 60 units further down relies on
            // it.
            EXPECT_FLOAT_EQ(bullet->Hot().Data->destroyDistance, -1);
            zombie->transform()->SetPosition({3, 0, 4});
            // The bullet follows in the actor's trigger update, not in its own frame. The second
            // call uses the same battle time of 0.5, so following does not depend on the clock
            // moving on.
            UpdateAt(*zombie, 0.5f);
            EXPECT_EQ(bullet->Position(), Vector3(3, 0, 4)) << c.row;
            // Carried further than a record's distance limit from where it started: it has none.
            zombie->transform()->SetPosition({60, 0, 0});
            UpdateAt(*zombie, 0.5f);
            ASSERT_EQ(bullet->Position(), Vector3(60, 0, 0)) << c.row;
            runtime.Step(kFrame);
            // Run directly, because the bullet's own update is where it would be marked as ended
            // for having gone too far.
            bullet->OnUpdate();
            EXPECT_FALSE(bullet->waitToDestroy()) << c.row;
        }
        // Removal takes the trigger out of its list and the bullet out of the dictionary, but the
        // bullet itself is merely marked to end. That is why its pointer can still be read below.
        zombie->RemoveEventTriggers(id);
        EXPECT_TRUE(zombie->UpdateTriggers().empty() && zombie->bulletEventTriggers.empty()) << c.row;
        EXPECT_TRUE(zombie->DictBullets().empty()) << c.row;
        if (bullet) {
            EXPECT_TRUE(bullet->waitToDestroy()) << "the standing bullet goes with its trigger";
        }
        // The same actor serves each row, so it goes back to the origin before the next standing
        // bullet is made.
        zombie->transform()->SetPosition({0, 0, 0});
    }
}

TEST_F(AgentTriggersTest, StandingBulletsArePooledEntities) {
    AddTrigger(9201, R"({"triggerPlace": "Update"})");
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->AddEventTrigger(9201);
    // This first round fills the pool. MadeCount is read after it, so the later rounds must manage
    // with the entity that came back.
    zombie->RemoveEventTriggers(9201);
    Game::Core::BattleManager manager;
    manager.OnUpdate();  // the ended bullet gives its entity back
    const std::size_t made = BulletEntity::MadeCount();
    for (int i = 0; i < 3; ++i) {
        zombie->AddEventTrigger(9201);
        zombie->RemoveEventTriggers(9201);
        // Needed in each round: a removed bullet returns its entity during this update, and
        // without it the next add would find none to reuse.
        manager.OnUpdate();
    }
    EXPECT_EQ(BulletEntity::MadeCount(), made);
}

TEST_F(AgentTriggersTest, OneIdAddedTwiceMakesTwoTriggersAndOneChecker) {
    AddTrigger(9301, R"({"triggerPlace": "Inside", "triggerClassIds": [1001], "Radius": 3})");
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->AddEventTrigger(9301);
    // A repeated id is not merged in the trigger list, yet both triggers share one range checker,
    // whose radius is the row's 3.
    zombie->AddEventTrigger(9301);
    EXPECT_EQ(zombie->bulletEventTriggers.size(), 2u);
    ASSERT_TRUE(zombie->AgentInOutChecks());
    ASSERT_EQ(zombie->AgentInOutChecks()->size(), 1u);
    EXPECT_FLOAT_EQ(zombie->AgentInOutChecks()->front()->checkRadius, 3);
    // One call removes both triggers with this id, and the shared checker goes with them.
    zombie->RemoveEventTriggers(9301);
    EXPECT_TRUE(zombie->bulletEventTriggers.empty());
    EXPECT_TRUE(zombie->AgentInOutChecks()->empty());
}

TEST_F(AgentTriggersTest, AnUnconfiguredIdIsLoggedAndChangesNothing) {
    Agent* zombie = At(1001, {0, 0, 0});
    const std::size_t updates = zombie->UpdateTriggers().size();
    const std::size_t events = zombie->bulletEventTriggers.size();
    zombie->AddEventTrigger(424242);
    zombie->RemoveEventTriggers(424242);
    // Adding, removing and replacing are tried in turn with an id that has no row. Each must leave
    // both lists at their former size, and at least one warning must name the id.
    zombie->UpdateEventTriggers({424242});
    EXPECT_EQ(zombie->UpdateTriggers().size(), updates);
    EXPECT_EQ(zombie->bulletEventTriggers.size(), events);
    EXPECT_GE(logs.Count(engine::LogLevel::Warning, "424242"), 1);
}

TEST_F(AgentTriggersTest, ReplacingTheSetKeepsListedIdsAndLeavesTheCallersListAlone) {
    AddTrigger(9401, R"({"triggerPlace": "Update"})");
    AddTrigger(9402, R"({"triggerPlace": "Hurt"})");
    AddTrigger(9403, R"({"triggerPlace": "Damage"})");
    Agent* zombie = At(1001, {0, 0, 0});
    // Starts from an empty set, so the sizes below count nothing but the ids of this test.
    zombie->ClearEventTriggers();
    zombie->AddEventTrigger(9401);
    zombie->AddEventTrigger(9402);
    const BulletEventTrigger* kept = zombie->UpdateTriggers()[0].get();
    const std::vector<int> wanted = {9401, 9403};
    // From {9401, 9402} to {9401, 9403}: the first is kept as the same object, 9402 is dropped for
    // not being listed, and 9403 is new and lands in the event list.
    zombie->UpdateEventTriggers(wanted);
    EXPECT_EQ(wanted, (std::vector<int>{9401, 9403}));
    ASSERT_EQ(zombie->UpdateTriggers().size(), 1u);
    EXPECT_EQ(zombie->UpdateTriggers()[0].get(), kept) << "a listed trigger stays as it was";
    ASSERT_EQ(zombie->bulletEventTriggers.size(), 1u);
    EXPECT_EQ(zombie->bulletEventTriggers[0]->Id, 9403);
}

TEST_F(AgentTriggersTest, ATriggerBuffAddsItsTriggerAndTakesItAwayWhenItEnds) {
    AddTrigger(9451, R"({"triggerPlace": "Update"})");
    auto data = std::make_shared<BuffData>();
    data->Id = 9452;
    data->AffectType = BuffType::EventTrigger;
    // For this kind of buff the value is the id of the trigger to add.
    data->AffectValue = 9451;
    data->Duration = -1;
    // The same event as the one passed to TriggerBuff below, which starts the buff by its id.
    data->TriggerEvents = std::vector<BuffTriggerEvent>{BuffTriggerEvent::OtherBuffTrigger};
    if (!GameDataManager::BuffDataDic) GameDataManager::BuffDataDic.emplace();
    (*GameDataManager::BuffDataDic)[9452] = data;
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->ClearEventTriggers();
    ASSERT_NE(zombie->BuffManager(), nullptr);
    const std::vector<int> ids{9452};
    zombie->BuffManager()->TriggerBuff(BuffTriggerEvent::OtherBuffTrigger, &ids, nullptr, 0, {}, true);
    ASSERT_EQ(zombie->UpdateTriggers().size(), 1u);
    // The row names no weapons or bullets, so the buff's trigger brings a standing bullet too.
    // Ending the buff has to clear both.
    ASSERT_EQ(zombie->DictBullets().size(), 1u);
    zombie->BuffManager()->RemoveRunningBuff(9452);
    EXPECT_TRUE(zombie->UpdateTriggers().empty());
    EXPECT_TRUE(zombie->DictBullets().empty());
}

// ---- Reset place ----

TEST_F(AgentTriggersTest, AHurtResetTakesPlainHitsOfOneOrMoreAndOnlyTheTriggersOwnBullet) {
    AddTrigger(9501, R"({"triggerPlace": "Damage", "resetPlace": "Hurt", "triggerAmount": 0})");
    // The two plain hits go through OnHurt without a bullet and differ in damage, 5 against 0. The
    // two bullet hits deal the same 5 and differ in whether the bullet came from this trigger.
    enum class Hit { Plain, PlainZero, OtherBullet, OwnBullet };
    struct Case {
        Hit hit;
        bool removed;
    } cases[] = {{Hit::Plain, true}, {Hit::PlainZero, false}, {Hit::OtherBullet, false}, {Hit::OwnBullet, true}};
    for (const Case& c : cases) {
        // A new actor for each case, since a successful reset takes the trigger off the actor.
        Agent* zombie = At(1001, {0, 0, 0});
        zombie->ClearEventTriggers();
        zombie->AddEventTrigger(9501);
        ASSERT_EQ(zombie->bulletEventTriggers.size(), 1u);
        // A shared pointer keeps the trigger alive after it leaves the list, so its count can
        // still be read at the end.
        std::shared_ptr<BulletEventTrigger> trigger = zombie->bulletEventTriggers[0];
        // Any value but zero would do: a reset shows as 0 and a hit that was ignored as 3.
        trigger->TriggeredCount = 3;
        BulletEntity* bullet = nullptr;
        if (c.hit == Hit::OtherBullet || c.hit == Hit::OwnBullet) {
            bullet = BulletEntity::Create();
            bullet->Awake(nullptr, {}, engine::Quaternion::identity, nullptr);
            bullet->Reset();
            // SourceTrigger is how a bullet is recognised as the trigger's own; the other bullet
            // leaves it unset.
            if (c.hit == Hit::OwnBullet) bullet->SourceTrigger = trigger;
        }
        switch (c.hit) {
            case Hit::Plain: zombie->OnHurt(nullptr, 5.0f, {}, {}, true, true); break;
            case Hit::PlainZero: zombie->OnHurt(nullptr, 0.0f, {}, {}, true, true); break;
            // What the bullet form of OnHurt raises once damage was dealt.
            default: zombie->DoAgentEventTriggers(bullet, BulletEventPlace::Hurt, nullptr, 5); break;
        }
        EXPECT_EQ(zombie->bulletEventTriggers.empty(), c.removed) << static_cast<int>(c.hit);
        EXPECT_EQ(trigger->TriggeredCount, c.removed ? 0 : 3) << static_cast<int>(c.hit);
        if (bullet) {
            // The bullet's hold on the trigger is released before OnDestroy, so the entity does
            // not carry it on into a later use.
            bullet->SourceTrigger = nullptr;
            bullet->OnDestroy();
        }
    }
}

TEST_F(AgentTriggersTest, UpdateTriggersSeeOnlyTheBulletsOfTheWeaponsTheyName) {
    AddTrigger(9601, R"({"triggerPlace": "Update", "resetPlace": "Damage", "WeaponIds": [7], "triggerAmount": 0})");
    Agent* zombie = At(1001, {0, 0, 0});
    zombie->ClearEventTriggers();
    zombie->AddEventTrigger(9601);
    std::shared_ptr<BulletEventTrigger> trigger = zombie->UpdateTriggers()[0];
    // Weapon 8 comes first because it must change nothing. Weapon 7 resets the trigger, which
    // could take it off the actor and leave nothing to test afterwards.
    for (int weapon : {8, 7}) {
        // Set again for each weapon, so the result of one round cannot pass for that of the next.
        trigger->TriggeredCount = 2;
        BulletEntity* bullet = BulletEntity::Create();
        bullet->Awake(nullptr, {}, engine::Quaternion::identity, nullptr);
        bullet->Reset();
        auto record = std::make_shared<EquipInfo>();
        record->ID = weapon;
        // The weapon is identified through the record's ID; a bullet whose record says 8 is not
        // seen by a trigger that lists 7.
        bullet->Info = record;
        // Both bullets count as the trigger's own, which leaves the weapon id as the one
        // difference between the rounds.
        bullet->SourceTrigger = trigger;
        zombie->DoBulletEventTriggers(*bullet, BulletEventPlace::Damage, nullptr, 0, 1, 1);
        EXPECT_EQ(trigger->TriggeredCount, weapon == 7 ? 0 : 2) << "weapon " << weapon;
        bullet->SourceTrigger = nullptr;
        bullet->OnDestroy();
    }
}

}  // namespace
}  // namespace agenttest
