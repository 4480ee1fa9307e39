// The spawn events' actions, doors, bars and markers, in a running battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "SpawnEventFixture.h"

namespace wavetest {
namespace {

// ---- Actions ----

TEST_F(SpawnEventTest, SpawnPropDropsItsAmountAroundThePositionAndAnUnknownPropNothing) {
    StartQuiet();
    const int prop = GameDataManager::PropInfoDict->begin()->first;
    struct Case {
        nlohmann::json amount;
        std::size_t dropped;
        int errors;
    };
    // "abc" cannot be converted, so the amount falls back to one prop and logs one error; "3" as
    // text counts like a number.
    const Case cases[] = {{nlohmann::json("3"), 3, 0}, {nlohmann::json("abc"), 1, 1}, {nlohmann::json(2), 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount.dump());
        dropped.clear();
        // Errors are compared as a difference, because the log keeps the line from the "abc" case
        // when the next case runs.
        const int errors = logs.Count(engine::LogLevel::Error);
        SpawnActionData data;
        SpawnActionSystem::SpawnProp(Action(SpawnActionType::SpawnProp, 1,
                                            {{"PropId", prop},
                                             {"Amount", c.amount},
                                             {"Position", nlohmann::json("{\"x\": 5, \"z\": 5}")},
                                             {"Radius", 2}}),
                                     data);
        Frames(2);
        ASSERT_EQ(dropped.size(), c.dropped);
        for (const Drop& drop : dropped) {
            // The bound holds per axis: with radius 2 around (5, 5), x and z must each lie between
            // 3 and 7. A corner such as (7, 7) would pass too.
            EXPECT_LE(std::abs(drop.at.x - 5), 2.0f);
            EXPECT_LE(std::abs(drop.at.z - 5), 2.0f);
        }
        EXPECT_EQ(logs.Count(engine::LogLevel::Error) - errors, c.errors);
    }
    dropped.clear();
    SpawnActionData data;
    SpawnActionSystem::SpawnProp(Action(SpawnActionType::SpawnProp, 1, {{"PropId", 999999}}), data);
    Frames(2);
    EXPECT_TRUE(dropped.empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "SpawnProp Triggered: PropId=999999 not found"), 1);
}

TEST_F(SpawnEventTest, HugeAmountsBringTheCeilingOnceLoggedAndTheQueueStaysBounded) {
    StartQuiet();
    int idx = 0;
    auto huge = [&idx] {
        auto event = Event();
        event->Idx = ++idx;
        event->ActorId = kZombie;
        // The largest int makes any unchecked addition or multiplication on the amount overflow,
        // so the ceiling has to be applied before the amount is used.
        event->Amount = std::numeric_limits<int>::max();
        event->SpawnPoints = {engine::Vector3(10, 0, -5)};
        event->IsObserveActors = true;
        return event;
    };
    Watch({huge()});
    spawner->RunEvents(0);
    EXPECT_EQ(spawner->SpawnQueue().Count(), static_cast<std::size_t>(SpawnLimits::kMaxAmount));
    // More events than the queue holds: the rest is dropped, and no actor is watched that never comes.
    const auto a = huge(), b = huge(), c = huge();
    // The queue still holds the first event's kMaxAmount requests, since a new list does not empty
    // it. These three events only get the room that is left.
    Watch({a, b, c});
    spawner->RunEvents(0);
    EXPECT_EQ(spawner->SpawnQueue().Count(), SpawnLimits::kMaxQueued);
    // Adds up the actors the three events wait for. An id recorded for a dropped spawn would never
    // die, and its observed event could never finish.
    std::size_t watched = 0;
    for (const auto& event : {a, b, c}) {
        const SpawnEventData* data = SpawnEventSystem::GetSpawnEventData(event->Idx);
        if (data && data->AliveActorUniqueIds) watched += data->AliveActorUniqueIds->size();
    }
    // The first event's share is subtracted because its requests fill part of the queue but its
    // data is no longer in the list.
    EXPECT_EQ(watched, SpawnLimits::kMaxQueued - static_cast<std::size_t>(SpawnLimits::kMaxAmount));
    // Four events asked for the huge amount, yet the line appears once.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "asks for 2147483647 at once; it brings 1000"), 1);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "further spawns are dropped"), 1);

    // Empties the full queue before the same ceiling is tried on props.
    spawner->CleanEnemies();
    const int prop = GameDataManager::PropInfoDict->begin()->first;
    SpawnActionData data;
    SpawnActionSystem::SpawnProp(
        Action(SpawnActionType::SpawnProp, 1, {{"PropId", prop}, {"Amount", 2000000000}, {"Radius", 2}}), data);
    Frames(2);
    EXPECT_EQ(dropped.size(), static_cast<std::size_t>(SpawnLimits::kMaxAmount));
}

TEST_F(SpawnEventTest, TheTimerActionsPauseAndResumeTheBattleTimer) {
    StartQuiet();
    // An event without triggers starts inside Watch, so its action has already run when the next
    // line looks at the timer.
    Watch({Event({}, {Action(SpawnActionType::BattleSuspended, 1)})});
    EXPECT_TRUE(world->IsBattleTimerPaused());
    Watch({Event({}, {Action(SpawnActionType::BattleReady, 2)})});
    EXPECT_FALSE(world->IsBattleTimerPaused());
}

TEST_F(SpawnEventTest, DoorsHideWhenTheMapLoadsAndOpenDoorDropsThemBackFromAbove) {
    StartQuiet();
    engine::GameObject* doorObject = engine::GameObject::Create("Door");
    doorObject->transform()->SetPosition({3, 0, 4});
    Unit* door = doorObject->AddComponent<Unit>();
    // The door must be in the world's table before OnMapLoaded runs, as that call records the
    // position of the doors and hides them.
    world->currentUnitDoors[77] = engine::Ref<Unit>(door);
    SpawnActionData data;
    // Before the map has recorded the doors, nothing moves.
    SpawnActionSystem::OpenDoor(Action(SpawnActionType::OpenDoor, 1), data);
    EXPECT_EQ(doorObject->transform()->position(), engine::Vector3(3, 0, 4));
    EXPECT_TRUE(doorObject->activeSelf());
    ASSERT_TRUE(MapGenerator::links.OnMapLoaded);
    // Called by hand, since the door was added after the battle had started.
    MapGenerator::links.OnMapLoaded();
    EXPECT_FALSE(doorObject->activeSelf());
    engine::Vector3 recorded;
    ASSERT_TRUE(SpawnEventSystem::GetDoorPosition(77, recorded));
    EXPECT_EQ(recorded, engine::Vector3(3, 0, 4));
    SpawnActionSystem::OpenDoor(Action(SpawnActionType::OpenDoor, 1), data);
    EXPECT_TRUE(doorObject->activeSelf());
    // The door reappears five units above its recorded place, at y 5 instead of 0, and x and z
    // stay as they were.
    EXPECT_EQ(doorObject->transform()->position(), engine::Vector3(3, 5, 4));
    // 1.1 seconds of frames are enough for the whole fall; the exact comparison that follows needs
    // the door to end on the recorded position, not merely near it.
    Frames(static_cast<int>(1.1f / kFrame));
    EXPECT_EQ(doorObject->transform()->position(), engine::Vector3(3, 0, 4));
    // Leaves the table first, so that the world keeps no entry for a destroyed object.
    world->currentUnitDoors.erase(77);
    engine::Object::Destroy(doorObject);
}

// ---- Bars and markers ----

TEST_F(SpawnEventTest, ABossGetsAHealthBarOnlyOnADefenseMapAndLosesItWhenItDies) {
    int made = 0;
    // The link outlives this test while the lambda refers to the local counter, so the links are
    // reset at the end.
    SpawnEventSystem::links.NewHPBar = [&](engine::GameObject*) {
        ++made;
        return engine::GameObject::Create("HPBar");
    };
    SpawnEventSystem::links.UpdateHPBar = [](engine::GameObject&) { return true; };
    for (const bool defense : {false, true}) {
        SCOPED_TRACE(defense);
        made = 0;
        // Each pass starts a battle of its own, because the defense flag is edited into the map
        // data at the start.
        StartQuiet(defense ? MapCategory::Defense : MapCategory::Main,
                   [defense](BigMapInfo& map) { map.IsDefenseMode = defense; });
        Agent* boss = GameWorld::AddAgentToWorld(kBoss, {4, 0, 4}, engine::Quaternion::identity,
                                                 AgentUtils::GroupEnemyId, EnemyGrade::Boss, false, -1, -1, {});
        ASSERT_TRUE(boss);
        EXPECT_EQ(SpawnEventSystem::HasHPBar(boss->UniqueId), defense);
        SpawnEventSystem::OnActorHurt(boss);
        EXPECT_EQ(made, defense ? 1 : 0);
        boss->ForceDestroy();
        EXPECT_FALSE(SpawnEventSystem::HasHPBar(boss->UniqueId));
        menu->DoBackToMain();
        Frames(2);
    }
    SpawnEventSystem::links = {};
}

TEST_F(SpawnEventTest, MarkersTurnAndBobUntilRemoved) {
    StartQuiet();
    engine::GameObject* prefab = engine::GameObject::CreateTemplate("Marker");
    engine::GameObject* marker = SpawnEventSystem::AddCursor(prefab, {1, 0, 1});
    ASSERT_TRUE(marker);
    // The raw pointer says nothing once the object is destroyed; the Ref turns false, which is
    // what the last check relies on.
    const engine::Ref<engine::GameObject> markerRef(marker);
    EXPECT_EQ(SpawnEventSystem::ActiveCursorCount(), 1);
    Frames(static_cast<int>(0.6f / kFrame));
    // The marker was placed at y 0, so after 0.6 seconds the height comes from the bobbing alone.
    EXPECT_NEAR(marker->transform()->position().y, 0.5f, 0.05f);
    EXPECT_GT(marker->transform()->localEulerAngles().y, 30.0f);
    SpawnEventSystem::RemoveCursor(marker);
    // The count drops at once, whereas the object is only expected to be gone after two more
    // frames.
    EXPECT_EQ(SpawnEventSystem::ActiveCursorCount(), 0);
    Frames(2);
    EXPECT_FALSE(markerRef);
    // Removing the marker destroys the copy, not the template it was made from, so the test
    // destroys that itself.
    engine::Object::DestroyImmediate(prefab);
}

}  // namespace
}  // namespace wavetest
