// The scripted spawn events in a running battle: the engine's states and counts, the spawner's timed
// executions and formations.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "SpawnEventFixture.h"

namespace wavetest {
namespace {

// ---- The engine ----

TEST_F(SpawnEventTest, EventsStartOnTheirTriggersAndRunTheirStartActionsOnce) {
    // Has to come before Watch: it registers the SpawnTip handler that fills ran, and an event
    // without triggers runs its actions inside Watch.
    StartQuiet();
    auto atOnce = Event({}, {Action(SpawnActionType::SpawnTip, 1)});
    auto onKills = Event({Cond(T::Kill, 2)}, {Action(SpawnActionType::SpawnTip, 2)});
    Watch({atOnce, onKills});
    // Without triggers the event is running as soon as the list is rebuilt, its actions run then.
    EXPECT_EQ(StateOf(atOnce), SpawnEventState::Doing);
    EXPECT_EQ(ran, (std::vector<int>{1}));
    EXPECT_EQ(StateOf(onKills), SpawnEventState::Waiting);
    SpawnEventSystem::Check(T::Kill, -1, 1, QuestsOperator::Add);
    EXPECT_EQ(StateOf(onKills), SpawnEventState::Waiting);
    SpawnEventSystem::Check(T::Kill, -1, 1, QuestsOperator::Add);
    EXPECT_EQ(StateOf(onKills), SpawnEventState::Doing);
    // A third kill goes past the trigger's count of 2. The event is already running, so its action
    // must not run again and ran stays {1, 2}.
    SpawnEventSystem::Check(T::Kill, -1, 1, QuestsOperator::Add);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // Without completions it stays running until the spawner completes it.
    SpawnEventSystem::TriggerCompleteEvent(*onKills);
    EXPECT_EQ(StateOf(onKills), SpawnEventState::Finished);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

TEST_F(SpawnEventTest, CountsFromAnEventsOwnActionsNeitherRestartItNorReachEventsRegisteredAfterIt) {
    StartQuiet();
    // Its action counts the very kill that started it.
    auto selfCounting = Event({Cond(T::Kill, 1)}, {Action(SpawnActionType::HighlightUI, 5)});
    int runs = 0;
    // Registered before Watch, so that the handler is in place when the kill starts the event.
    SpawnActionSystem::Instance().RegisterTriggerHandler(SpawnActionType::HighlightUI,
                                                         [&](const SpawnActionInfo&, SpawnActionData&) {
                                                             ++runs;
                                                             // Counts a kill from inside the action the kill has
                                                             // started. If the event were still waiting at this
                                                             // point, the nested count would start it again and
                                                             // runs would go past 1.
                                                             SpawnEventSystem::Check(T::Kill, -1, 1, QuestsOperator::Add);
                                                         });
    auto before = Event({Cond(T::ActionStart, 1, 7)});
    auto starter = Event({}, {Action(SpawnActionType::SpawnTip, 7)});
    auto after = Event({Cond(T::ActionStart, 1, 7)});
    // Finished by its own action's start, which it watches from the moment it starts.
    auto selfFinishing = Event({}, {Action(SpawnActionType::SpawnTip, 9)}, {Cond(T::ActionStart, 1, 9)});
    // The order of this list is the test. The entry before the starter already listens when action
    // 7 starts; the one after it is registered too late to see that count. The self-finishing
    // event passes from start to Finished within this single call.
    Watch({selfCounting, before, starter, after, selfFinishing});
    EXPECT_EQ(StateOf(before), SpawnEventState::Doing);
    EXPECT_EQ(StateOf(after), SpawnEventState::Waiting);
    EXPECT_EQ(StateOf(selfFinishing), SpawnEventState::Finished);
    // One kill from here and one from the handler reach the engine, but the event needs only the
    // first.
    SpawnEventSystem::Check(T::Kill, -1, 1, QuestsOperator::Add);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(StateOf(selfCounting), SpawnEventState::Doing);
}

TEST_F(SpawnEventTest, OnlyHandledActionTypesCountAsStarted) {
    StartQuiet();
    struct Case {
        SpawnActionType type;
        int counted;
    };
    const Case cases[] = {{SpawnActionType::SpawnTip, 1},        {SpawnActionType::EnableBuildSlot, 1},
                          {SpawnActionType::BattleSuspended, 1}, {SpawnActionType::BattleReady, 1},
                          {SpawnActionType::OpenDoor, 1},        {SpawnActionType::HighlightUI, 0},
                          {SpawnActionType::ShowTowerMenu, 0},   {static_cast<SpawnActionType>(42), 0}};
    // Each case gets an id of its own, 101 to 108, because the totals are kept per id and carry
    // over from one list to the next.
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Watch({Event({}, {Action(c.type, ++id)})});
        EXPECT_EQ(Counted(T::ActionStart, id), c.counted);
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    // Only the number that names no type is reported.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "unknown action type 42"), 1);
    // The shorter text matches such a warning for whatever number, so a total of 1 rules out a
    // warning for HighlightUI and ShowTowerMenu, which are not counted either.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "unknown action type"), 1);
}

TEST_F(SpawnEventTest, ABattleWideEventKeepsItsProgressAndStateWhenTheListIsRebuilt) {
    StartQuiet();
    auto waiting = Event({Cond(T::Kill, 2)});
    waiting->IsGlobal = true;
    auto running = Event({}, {Action(SpawnActionType::SpawnTip, 3)});
    running->IsGlobal = true;
    // The row's event takes index 0, so the battle-wide ones stand at 1 and 2. After the next
    // Watch, with two row events, they stand at 2 and 3.
    Watch({Event()}, {waiting, running});
    SpawnEventSystem::Check(T::Kill, -1, 1, QuestsOperator::Add);
    // Set by hand as a mark: data built afresh for the new list would not carry this 1.
    SpawnEventSystem::GetSpawnEventData(running->Idx)->ExecuteCount = 1;
    // The next row brings two events of its own: the battle-wide ones move down the list.
    Watch({Event(), Event()}, {waiting, running});
    EXPECT_EQ(waiting->Idx, 2);
    EXPECT_EQ(SpawnEventSystem::GetSpawnEventData(waiting->Idx)->Id, 2);
    EXPECT_EQ(StateOf(running), SpawnEventState::Doing);
    EXPECT_EQ(SpawnEventSystem::GetSpawnEventData(running->Idx)->ExecuteCount, 1);
    // A second 3 would mean the rebuild had started the running event again.
    EXPECT_EQ(ran, (std::vector<int>{3}));
    // The trigger needs two kills. One was counted before the rebuild, so this one is enough only
    // if the progress was kept.
    SpawnEventSystem::Check(T::Kill, -1, 1, QuestsOperator::Add);
    EXPECT_EQ(StateOf(waiting), SpawnEventState::Doing);
}

TEST_F(SpawnEventTest, CompletingAnEventWithoutDataIsLoggedAndTheBattleGoesOn) {
    StartQuiet();
    Watch({Event()});
    SpawnEvent stray;
    // The list holds a single event at index 0, so 5 names no data.
    stray.Idx = 5;
    SpawnEventSystem::TriggerCompleteEvent(stray);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "TriggerCompleteEvent Error: 5 not found"), 1);
    EXPECT_TRUE(GameWorld::IsInBattle());
}

// The hero's damage counts, taken while no event listens, come out as if each hit went in on its own:
// saturating at the int's end, a negative value after them, and a count of another kind in between.
TEST_F(SpawnEventTest, UnwatchedDamageCountsAddUpAsHitByHit) {
    StartQuiet();
    constexpr int kMax = std::numeric_limits<int>::max();
    const auto count = [](float damage) { ASSERT_TRUE(SpawnEventSystem::CountDamageUnwatched(damage)); };
    // Each hit feeds three counts: CumulativeDamage and DamagePerSecond add it up, while
    // OneHitDamage keeps the largest single hit.
    const auto expect = [&](int cumulative, int largest) {
        EXPECT_EQ(Counted(T::CumulativeDamage), cumulative);
        EXPECT_EQ(Counted(T::DamagePerSecond), cumulative);
        EXPECT_EQ(Counted(T::OneHitDamage), largest);
    };
    // Whatever the battle counted so far, two of these pass the int's end.
    count(2100000000.0f);
    // Two hits add up to 4200000000, beyond the int's end at 2147483647, so the sum stops there
    // and the following 7 changes nothing. The value 2100000000 is exact as a float, so the
    // largest hit can be compared without a tolerance.
    count(2100000000.0f);
    count(7);
    expect(kMax, 2100000000);
    count(-100);
    // Shows that the limit applies after each hit. Adding everything first gives 4199999907, which
    // would still be cut to kMax; stopping at kMax and then taking off 100 gives kMax - 100.
    expect(kMax - 100, 2100000000);
    count(30);
    count(40);
    // A count of the same kind replaces what came before it, the held hits included.
    SpawnEventSystem::Check(T::CumulativeDamage, -1, 5, QuestsOperator::Replace);
    count(7);
    // The replacement sets the sum to 5 and drops the 30 and 40 held before it; the later 7 makes
    // 12.
    EXPECT_EQ(Counted(T::CumulativeDamage), 12);
    // The replacement touched only the other kind, so this sum keeps all its hits and ends at kMax
    // - 23. Read from left to right, the expression never passes the int's end.
    EXPECT_EQ(Counted(T::DamagePerSecond), kMax - 100 + 30 + 40 + 7);
}

TEST_F(SpawnEventTest, TheHerosHurtsAndHealsAndFriendsSpawningAreCounted) {
    StartQuiet();
    hero->SetInvincibleDuration(0);
    Frames(static_cast<int>(2.0f / kFrame));
    Agent* enemy = GameWorld::AddAgentToWorld(kZombie, {2, 0, 2}, engine::Quaternion::identity,
                                              AgentUtils::GroupEnemyId, EnemyGrade::Normal, false, -1, -1, {});
    ASSERT_TRUE(enemy);
    const int taken = hero->OnHurt(enemy, 30, hero->BodyPosition(), engine::Vector3::zero, true, true);
    // With nothing taken, the comparisons of damage and healing below would hold at zero and prove
    // nothing.
    ASSERT_GT(taken, 0);
    // Compared with what OnHurt returned, not with the 30 passed in.
    EXPECT_EQ(Counted(T::TakeDamage), taken);
    // An enemy hurt by an enemy is nobody's count.
    enemy->OnHurt(enemy, 5, enemy->BodyPosition(), engine::Vector3::zero, true, true);
    EXPECT_EQ(Counted(T::TakeDamage), taken);
    // Healing counts what it gave back, not what it offered.
    hero->OnHeal(1000, false);
    // The 1000 offered is far more than the hit took, so the count equals the hit only if the hero
    // was at full health before it.
    EXPECT_EQ(Counted(T::EffectiveHeal), taken);
    Agent* friendly = GameWorld::AddAgentToWorld(kZombie, {-2, 0, 2}, engine::Quaternion::identity,
                                                 AgentUtils::GroupPlayerId, EnemyGrade::None, false, -1, -1, {});
    ASSERT_TRUE(friendly);
    // Counted under the troop's id. The enemy added earlier is the same troop but in the other
    // group, so a count of 1 shows that the group decides.
    EXPECT_EQ(Counted(T::SpawnFriend, kZombie), 1);
}

// ---- Timed execution ----

TEST_F(SpawnEventTest, AnEventExecutesAtItsDelayAndEachIntervalThenFinishes) {
    StartQuiet();
    auto event = Event();
    event->ActorId = kZombie;
    event->Amount = 2;
    event->Delay = 5000;
    // Repeats come on top of the first execution: 2 means three in all, at 5, 6 and 7 seconds.
    // Delay and Interval are in milliseconds, while RunEvents takes seconds.
    event->RepeatCount = 2;
    event->Interval = 1000;
    event->SpawnPoints = {{4, 0, 4}};
    Watch({event});
    const struct {
        float seconds;
        std::size_t queued;
    } steps[] = {{4.9f, 0}, {5.0f, 2}, {5.9f, 2}, {6.0f, 4}, {6.5f, 4}, {7.0f, 6}, {9.0f, 6}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.seconds);
        spawner->RunEvents(step.seconds);
        EXPECT_EQ(spawner->SpawnQueue().Count(), step.queued);
        // Finished with the third execution: it leaves the row's list.
        EXPECT_EQ(spawner->RowEvents().empty(), step.seconds >= 7.0f);
    }
    EXPECT_EQ(StateOf(event), SpawnEventState::Finished);
}

// Finished by its completions with repeats left, an event used to stay in the row's list for ever
// (and hold a wait-all row open).
TEST_F(SpawnEventTest, AnEventFinishedByItsCompletionsLeavesTheListWithItsRepeatsUndone) {
    StartQuiet();
    auto event = Event({}, {}, {Cond(T::Kill, 1)});
    event->ActorId = kZombie;
    // Three repeats allow four executions, at 0, 1, 2 and 3 seconds, so two are still open when
    // the kill finishes the event.
    event->RepeatCount = 3;
    event->Interval = 1000;
    event->SpawnPoints = {{4, 0, 4}};
    Watch({event});
    spawner->RunEvents(0);
    EXPECT_EQ(spawner->SpawnQueue().Count(), 1u);
    EXPECT_EQ(StateOf(event), SpawnEventState::Doing);
    // Executions alone do not finish an event with completions.
    spawner->RunEvents(1);
    EXPECT_EQ(spawner->SpawnQueue().Count(), 2u);
    SpawnEventSystem::Check(T::Kill, -1, 1, QuestsOperator::Add);
    EXPECT_EQ(StateOf(event), SpawnEventState::Finished);
    // The third execution would be due now. The finished event is taken off the list instead, and
    // the queue stays at 2.
    spawner->RunEvents(2);
    EXPECT_EQ(spawner->SpawnQueue().Count(), 2u);
    EXPECT_TRUE(spawner->RowEvents().empty());
}

TEST_F(SpawnEventTest, FormationsFillRowsOfTheirWidthCentredOnTheSpawnPoint) {
    StartQuiet();
    struct Case {
        int amount;
        int rowSize;
        std::vector<std::pair<int, int>> columnsAndRows;
    };
    // Offsets in body radii: neighbours stand one radius apart and rows two, each further row at a
    // lower z. Row size 0 arranges nine actors three by three. With row size 4 the columns run
    // from -2 to 1, so an even row sits half a step to the left, and the two left over fill the
    // second row from its left end without being centred.
    const Case cases[] = {
        {9, 0, {{-1, 0}, {0, 0}, {1, 0}, {-1, -2}, {0, -2}, {1, -2}, {-1, -4}, {0, -4}, {1, -4}}},
        {6, 4, {{-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {-2, -2}, {-1, -2}}},
    };
    const float b = BodyRadius(kZombie);
    const engine::Vector3 point(10, 0, -5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Empties the queue, or the second case would find the nine requests of the first in front
        // of its own.
        spawner->CleanEnemies();
        auto event = Event();
        event->ActorId = kZombie;
        event->Amount = c.amount;
        event->RowSize = c.rowSize;
        event->SpawnPoints = {point};
        Watch({event});
        spawner->RunEvents(0);
        ASSERT_EQ(spawner->SpawnQueue().Count(), c.columnsAndRows.size());
        for (std::size_t i = 0; i < c.columnsAndRows.size(); ++i) {
            const EnemySpawnQueueInfo& request = spawner->SpawnQueue().At(i);
            // For the sixth actor of the second case, {-1, -2}, this gives x = 10 - b and z = -5 -
            // 2b.
            const engine::Vector3 expected = point + engine::Vector3(b * static_cast<float>(c.columnsAndRows[i].first), 0,
                                                                     b * static_cast<float>(c.columnsAndRows[i].second));
            EXPECT_NEAR((request.Position - expected).magnitude(), 0, 1e-4f) << i;
            EXPECT_TRUE(request.IsExtra);
            // Only the first actor carries a tip; each has a unique id of its own.
            EXPECT_EQ(request.IsViewTips, i == 0);
            EXPECT_GT(request.UniqueId, 0);
        }
    }
}

TEST_F(SpawnEventTest, WithoutSpawnPointsTheFormationComesFromTheRingAndMarchesPastTheHero) {
    StartQuiet();
    auto event = Event();
    event->ActorId = kZombie;
    event->Amount = 1;
    Watch({event});
    spawner->RunEvents(0);
    ASSERT_EQ(spawner->SpawnQueue().Count(), 1u);
    const EnemySpawnQueueInfo& request = spawner->SpawnQueue().At(0);
    // The ring is laid around the hero's feet after they are fitted into a zone, so distances are
    // measured from this centre and not from the hero.
    const engine::Vector3 centre =
        world->MapGenerator->ToVaildBossZone(hero->FeetPosition(), engine::Vector3(10, 10, 10));
    const engine::Vector3 out = request.Position - centre;
    EXPECT_NEAR(out.magnitude(), StaticDatas::EnemySpawnRadius, 1e-3f);
    // Eight directions 45 degrees apart.
    const float yaw = std::atan2(out.x, out.z) * 180.0f / 3.14159265f;
    // remainder gives the signed distance to the nearest multiple of 45, so a yaw of 134.999
    // yields -0.001; fmod would yield 44.999 and fail.
    EXPECT_NEAR(std::remainder(yaw, 45.0f), 0, 1e-2f);
    // The target lies on the far side of the centre at three times the ring's radius. An actor
    // starting at +r on an axis heads for -3r and so walks 4r, straight through the centre.
    EXPECT_NEAR((request.Target - (centre - out * 3.0f)).magnitude(), 0, 1e-3f);
    // The actor faces the centre, the way it will march.
    EXPECT_NEAR(((request.Rotation * engine::Vector3::forward) - (-out).normalized()).magnitude(), 0, 1e-3f);
}

// Ground only east of the hero's zone: the three western directions of the ring are off the map and
// the walk goes on to the next one that is on it.
TEST_F(SpawnEventTest, TheRingSkipsDirectionsOffTheGround) {
    StartQuiet();
    MapGenerator& ground = *world->MapGenerator;
    const float r = StaticDatas::EnemySpawnRadius;
    const engine::Vector3 feet = hero->FeetPosition();
    // Taken as full sizes, the box spans x from -0.25r to 1.75r around the feet. North and south,
    // at x 0, are inside; west at -r and its diagonals at about -0.71r are outside.
    const BoxZone east(feet + engine::Vector3(0.75f * r, 0, 0), engine::Vector3(2 * r, 10, 4 * r),
                       engine::Quaternion::identity);
    const auto direction = [](int k) {
        return engine::Quaternion::AngleAxis(45.0f * static_cast<float>(k), engine::Vector3::up) * engine::Vector3::forward;
    };
    // Zones are kept by cell, so the box is entered under the cell of each ring point and of the
    // feet.
    for (int k = 0; k < 8; ++k) ground.RegisterZones(ground.ToCellKey(feet + direction(k) * r), {east});
    ground.RegisterZones(ground.ToCellKey(feet), {east});
    // Taken after the zones are registered, since they can change where the centre falls.
    const engine::Vector3 centre = ground.ToVaildBossZone(feet, engine::Vector3(10, 10, 10));
    int offGround = 0;
    for (int k = 0; k < 8; ++k) offGround += ground.IsVaildPosition(centre + direction(k) * r) ? 0 : 1;
    // At least one direction must be off the ground and at least one on it; otherwise the runs
    // below would either skip nothing or have nowhere to go.
    ASSERT_GT(offGround, 0);
    ASSERT_LT(offGround, 8);
    for (int run = 0; run < 16; ++run) {
        SCOPED_TRACE(run);
        spawner->CleanEnemies();
        auto event = Event();
        event->ActorId = kZombie;
        Watch({event});
        spawner->RunEvents(0);
        ASSERT_EQ(spawner->SpawnQueue().Count(), 1u);
        const engine::Vector3 at = spawner->SpawnQueue().At(0).Position;
        EXPECT_NEAR((at - centre).magnitude(), r, 1e-3f);
        // Only validity and distance are checked, not which direction was taken, so the result
        // does not depend on where the walk around the ring begins.
        EXPECT_TRUE(ground.IsVaildPosition(at));
    }
}

TEST_F(SpawnEventTest, TheEnemyWarningComesThreeSecondsAheadOnceARowAndNeverOnWaitAllRows) {
    int warnings = 0;
    // Registered once, outside the loop, so each pass counts a warning once.
    EventDispatcher::AddEventListener(Texts::EventShowEnemyWarning, EventHandler<>(this, [&] { ++warnings; }));
    for (const bool waitAll : {false, true}) {
        SCOPED_TRACE(waitAll);
        warnings = 0;
        StartQuiet();
        // Works on a copy, so that the flag does not change the row the spawner was given.
        auto row = std::make_shared<AgentSpawnInfo>(*spawner->currentAgentSpawnInfo);
        row->IsWaitSpawnAllFinished = waitAll;
        spawner->currentAgentSpawnInfo = row;
        // The 99 kills never come, so the three events stay waiting throughout and whatever is
        // announced comes from their delays alone. This one brings five actors, is due at once and
        // still raises no warning.
        auto small = Event({Cond(T::Kill, 99)});
        small->ActorId = kZombie;
        small->Amount = 5;
        auto first = Event({Cond(T::Kill, 99)});
        first->ActorId = kZombie;
        first->Amount = 6;
        first->Delay = 10000;
        auto second = Event({Cond(T::Kill, 99)});
        second->ActorIds = {kZombie};
        second->Amount = 8;
        // Due at 12 seconds, its own warning would fall at 9. The call at 9.5 passes that moment,
        // but the row has already warned at 7 for the event due at 10, so the count stays at 1.
        second->Delay = 12000;
        Watch({small, first, second});
        spawner->RunEvents(6.9f);
        EXPECT_EQ(warnings, 0);
        // Waiting for its trigger, the event still warns.
        spawner->RunEvents(7.0f);
        spawner->RunEvents(9.5f);
        EXPECT_EQ(warnings, waitAll ? 0 : 1);
        menu->DoBackToMain();
        Frames(2);
    }
}

TEST_F(SpawnEventTest, AnObservedEventFinishesWhenAllItsActorsAreDeadAndARevivedOneCountsAlive) {
    StartQuiet();
    auto event = Event();
    event->ActorId = kZombie;
    event->Amount = 2;
    event->IsObserveActors = true;
    event->SpawnPoints = {{3, 0, 3}};
    Watch({event});
    spawner->RunEvents(0);
    // Turns the queued requests into agents; until then the ids in the event's data have no entry
    // in extraAgentEnemies.
    spawner->PlaceQueued(0);
    // A copy, because the list of living actors can change as they die.
    const std::vector<int> ids = *SpawnEventSystem::GetSpawnEventData(event->Idx)->AliveActorUniqueIds;
    ASSERT_EQ(ids.size(), 2u);
    std::vector<Agent*> actors;
    for (const int id : ids) {
        const auto found = world->extraAgentEnemies.find(id);
        ASSERT_NE(found, world->extraAgentEnemies.end());
        actors.push_back(found->second.Get());
    }
    actors[0]->ForceDestroy();
    spawner->RunEvents(1);
    EXPECT_EQ(StateOf(event), SpawnEventState::Doing);
    actors[1]->ForceDestroy();
    // Revived before the check: alive again.
    SpawnEventSystem::OnActorRelive(actors[1]);
    spawner->RunEvents(2);
    EXPECT_EQ(StateOf(event), SpawnEventState::Doing);
    // The revival was only reported to the event system, so the second death is reported there as
    // well. With both actors dead, the next run finishes the event.
    SpawnEventSystem::OnActorDied(actors[1], true);
    spawner->RunEvents(3);
    EXPECT_EQ(StateOf(event), SpawnEventState::Finished);
    EXPECT_TRUE(spawner->RowEvents().empty());
}

TEST_F(SpawnEventTest, WhileTheRowsOwnListIsEmptyNoEventRunsBattleWideOnesIncluded) {
    StartQuiet();
    auto global = Event();
    global->IsGlobal = true;
    global->ActorId = kZombie;
    global->SpawnPoints = {{2, 0, 2}};
    Watch({}, {global});
    // The battle-wide event has no delay and is long due at 10 seconds. It neither spawns nor
    // leaves its list, since an empty row list keeps it from being run at all.
    spawner->RunEvents(10);
    EXPECT_EQ(spawner->SpawnQueue().Count(), 0u);
    EXPECT_EQ(spawner->GlobalEvents().size(), 1u);
}

// Without engine data an event used to count as running: it spawned its actors and then failed to
// complete. It is skipped instead, whether its Idx names nothing or another event's data.
TEST_F(SpawnEventTest, AnEventTheEngineDoesNotWatchRunsNothingAndLeavesTheList) {
    StartQuiet();
    // 7 lies outside the list, while 0 is the index of the watched event, so a lookup by index
    // alone would find data that belongs to another event.
    for (const int strayIdx : {7, 0}) {
        SCOPED_TRACE(strayIdx);
        spawner->CleanEnemies();
        auto watched = Event();
        watched->ActorId = kZombie;
        watched->Amount = 2;
        watched->SpawnPoints = {{4, 0, 4}};
        Watch({watched});
        auto stray = Event();
        stray->ActorId = kZombie;
        stray->Amount = 3;
        stray->SpawnPoints = {{-4, 0, -4}};
        stray->Idx = strayIdx;
        // Written straight into the spawner's list, past the engine, and placed first so that the
        // watched event has to survive the removal of the one in front of it.
        spawner->RowEvents() = {stray, watched};
        spawner->RunEvents(1);
        // Both together would bring five, 3 + 2.
        EXPECT_EQ(spawner->SpawnQueue().Count(), 2u) << "only the watched event spawns";
        EXPECT_TRUE(spawner->RowEvents().empty());
        EXPECT_EQ(StateOf(watched), SpawnEventState::Finished);
        EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
    }
}

TEST_F(SpawnEventTest, AnUnknownTroopIsLoggedAndTheRestOfTheExecutionStillRuns) {
    StartQuiet();
    Cam_Follow* camera = Cam_Follow::Instance();
    ASSERT_TRUE(camera);
    auto event = Event();
    event->ActorId = 987654;
    event->Amount = 3;
    event->CameraMul = 1.5f;
    event->SpawnPoints = {{2, 0, 2}};
    Watch({event});
    spawner->RunEvents(0);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "actorId:987654 not found"), 1);
    EXPECT_EQ(spawner->SpawnQueue().Count(), 0u);
    // The camera factor belongs to the same execution, so finding it applied shows that the
    // missing troop did not cut the execution short.
    EXPECT_EQ(camera->CameraDistanceMul, 1.5f);
    EXPECT_EQ(StateOf(event), SpawnEventState::Finished);
}

TEST_F(SpawnEventTest, AWaitAllRowEndsInTheStepItsLastEventFinishes) {
    struct Case {
        const char* name;
        int repeatCount;
    };
    // A negative repeat count executes nothing and used to never finish.
    const Case cases[] = {{"one execution", 0}, {"no execution", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto waiting = Row(0, 500, 60000);
        waiting->IsWaitSpawnAllFinished = true;
        auto event = Event();
        event->Delay = 1000;
        event->RepeatCount = c.repeatCount;
        waiting->SpawnEvents = std::vector<std::shared_ptr<SpawnEvent>>{event};
        Start({waiting, Row(0, 500, 60000)});
        spawner->realEvents = true;
        ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
        bool finishedBefore = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                // The row change is looked at first, so finishedBefore records only steps that
                // ended with the event finished and the row still open. It stays false only when
                // both happen in the same step.
                if (spawner->currentCycleCount == 1) return true;
                finishedBefore = finishedBefore || StateOf(event) == SpawnEventState::Finished;
                return false;
            },
            200));
        EXPECT_FALSE(finishedBefore);
        EXPECT_EQ(StateOf(event), SpawnEventState::Finished);
        // Each case starts a battle of its own, so this one is left first.
        menu->DoBackToMain();
        Frames(2);
    }
}

}  // namespace
}  // namespace wavetest
