/*
 * Steps spawned actors through their states and timed effects at about 60 frames a second, then
 * reads state, durations, pool counts and the highlight value. Frame counts are chosen to fall
 * just before and just after a limit, so changing a duration in the game means changing the counts
 * here. Tests that need another troop setup edit a copy of the row and call Init again on an actor
 * that has already been spawned.
 */
#include <functional>

#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/actor/EffectHandler.h"

namespace agenttest {
namespace {

using AgentStateTest = AgentTest;

// Reads material slot 0 of the first driven renderer, so the actor must have at least one entry in
// rendererInfos.
float HitOf(Agent* agent) {
    return agent->rendererInfos.front().renderer->EffectiveFloat("_Hit", 0);
}

TEST_F(AgentStateTest, EnemiesLeaveSpawnAfterOneSecondWhileTheHeroStays) {
    Agent* hero = SpawnHero();
    Agent* enemy = Spawn(1001);
    // 55 frames are about 0.92 s, just short of the one second spawn; the 10 after them bring it
    // to about 1.08 s.
    StepFrames(55);
    EXPECT_EQ(enemy->AgentState(), AgentState::Spawn);
    EXPECT_TRUE(enemy->IsSpawning());
    StepFrames(10);
    EXPECT_EQ(enemy->AgentState(), AgentState::Idle);
    EXPECT_LT(enemy->stateDuration, 0.2f);  // restarted on entering Idle
    EXPECT_EQ(hero->AgentState(), AgentState::Spawn);
    // 185 frames in total, about three seconds, and the hero has still not left Spawn by itself.
    StepFrames(120);
    EXPECT_EQ(hero->AgentState(), AgentState::Spawn);
}

TEST_F(AgentStateTest, SpawnAndDespawnEffectsPlayAtTheFeetForThreeSeconds) {
    engine::GameObject* puff = engine::GameObject::CreateTemplate("Fx/Puff");
    templates.emplace_back(puff);
    AddTemplate(puff);
    // A copy of the row, so the effect paths set here do not leak into the shared troop table.
    auto troop = std::make_shared<TroopInfo>(*Troop(1001));
    troop->SpawnEffectPaths = {"Fx/Puff"};
    troop->DespawnEffectPaths = {"Fx/Puff", "Fx/Missing"};

    Agent* agent = Spawn(1001);
    agent->SetPosition({4, 0, 2});
    // Spawn used the unedited row. This second Init brings in the copy and plays its spawn effect,
    // which gives the first instance.
    agent->Init(troop, AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
    engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName);
    EXPECT_EQ(pool->SpawnedCount("Fx/Puff"), 1);
    // Of the two despawn paths just Fx/Puff has a template, so the count rises by one, from 1 to
    // 2, and the missing path is skipped.
    agent->ForceDestroy();
    EXPECT_EQ(pool->SpawnedCount("Fx/Puff"), 2);
    // 170 frames are about 2.8 s and 190 about 3.2 s, on either side of the three second life.
    // Both puffs began in the same frame, so they go together.
    StepFrames(170);
    EXPECT_EQ(pool->SpawnedCount("Fx/Puff"), 2);
    StepFrames(20);
    EXPECT_EQ(pool->SpawnedCount("Fx/Puff"), 0);
}

TEST_F(AgentStateTest, EffectsWithAHandlerTakeTheirAnchorAndLife) {
    engine::GameObject* ring = engine::GameObject::CreateTemplate("Fx/Ring");
    templates.emplace_back(ring);
    EffectHandler* handler = ring->AddComponent<EffectHandler>();
    // EP names the anchor to attach to; on the spawned copy it resolves to the Body/ef_01 child of
    // the actor.
    handler->EP = "ef_01";
    handler->Life = 1;
    AddTemplate(ring);
    auto troop = std::make_shared<TroopInfo>(*Troop(1001));
    troop->SpawnEffectPaths = {"Fx/Ring"};

    Agent* agent = Spawn(1001);
    agent->Init(troop, AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
    engine::SpawnPool* pool = engine::SpawnPool::Find(GamePoolManager::instance.poolName);
    ASSERT_EQ(pool->SpawnedCount("Fx/Ring"), 1);
    // A second ring is made directly with a life of 10 s, to show that the handler's one second
    // wins over the caller's figure.
    engine::GameObject* made = AgentUtils::instantiate(ring, engine::Vector3::zero, engine::Quaternion::identity, 10,
                                                       agent, nullptr);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetComponent<EffectHandler>()->cacheEP.Get(), agent->transform()->Find("Body/ef_01"));
    EXPECT_EQ(pool->SpawnedCount("Fx/Ring"), 2);
    // 70 frames are about 1.17 s, past the handler's life for the ring from Init as well as for
    // this one.
    StepFrames(70);  // the handler's life, not the 10 s asked for
    EXPECT_EQ(pool->SpawnedCount("Fx/Ring"), 0);
}

TEST_F(AgentStateTest, WalkingKeysChangeOnlyWhileAlive) {
    Agent* agent = Spawn(1001);
    EXPECT_EQ(agent->GetCurrentWalkAnim(), "Walk");
    agent->ToCustomWalk("Crawl");
    EXPECT_EQ(agent->GetCurrentWalkAnim(), "Crawl");
    agent->ToCustomWalk("");
    EXPECT_EQ(agent->GetCurrentWalkAnim(), "Walk");  // an empty key counts as unset
    // Set to something other than the default before dying, so that a change made by ToWalk on a
    // dead actor would show.
    agent->ToCustomWalk("Crawl");
    agent->ToState(AgentState::Died);
    agent->ToWalk();
    EXPECT_EQ(agent->GetCurrentWalkAnim(), "Crawl");
}

TEST_F(AgentStateTest, NavigationResetsVelocityAndPicksTheMovementType) {
    auto flyer = std::make_shared<TroopInfo>(*Troop(1001));
    flyer->TroopMoveType = TroopMoveType::Fly;
    Agent* agent = Spawn(1001);
    agent->Init(flyer, AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
    agent->freezeDuration = 2;  // a frozen actor still gets the reset
    // Velocity and movement type start with values that ToNavigation has to replace; left at their
    // defaults, a call that did nothing could pass.
    agent->MovementVelocity = {1, 0, 1};
    agent->MovementType = MovementType::Knockback;
    agent->ToNavigation(false);
    EXPECT_EQ(agent->MovementVelocity, engine::Vector3::zero);
    EXPECT_EQ(agent->MovementType, MovementType::Fly);
    // The field is written directly to switch the move type without another Init. FollowPlayer
    // then gives the Agent movement type where Fly gave Fly.
    agent->_troopMoveType = TroopMoveType::FollowPlayer;
    agent->ToNavigation(true);
    EXPECT_EQ(agent->MovementType, MovementType::Agent);
}

TEST_F(AgentStateTest, DangerHighlightLastsItsDurationAndEndsInTheFrameItRunsOut) {
    Agent* agent = Spawn(1001);
    agent->SetDangerDuration(0.2f);
    int frames = 0;
    // The limit of 20 frames ends the loop if the duration never runs out; the upper bound below
    // then reports it.
    while (agent->DangerDuration() > 0 && frames < 20) {
        StepFrames(1);
        ++frames;
        // Duration and highlight are compared after the same frame, so a highlight cleared one
        // frame late fails here.
        EXPECT_FLOAT_EQ(HitOf(agent), agent->DangerDuration() > 0 ? 1 : 0) << frames;
    }
    // 0.2 s of frames, and one more when the actor joins the batch pass a frame late.
    EXPECT_GE(frames, 12);
    EXPECT_LE(frames, 13);
    // One more frame shows that the highlight stays off after the duration has ended.
    StepFrames(1);
    EXPECT_FLOAT_EQ(HitOf(agent), 0);
}

TEST_F(AgentStateTest, ASettledActorSleepsAndEachChangeRunsItsFrameRuleOnTheNextFrame) {
    Agent* agent = Spawn(1001);
    StepFrames(70);  // past its spawn
    ASSERT_EQ(agent->AgentState(), AgentState::Idle);
    AgentController* motor = agent->Controller();
    ASSERT_TRUE(motor);
    // One way of disturbing a sleeping actor, with the check that its rule ran. The name is there
    // for the failure messages.
    struct Case {
        const char* name;
        std::function<void()> change;
        // The rule the change concerns ran in the one frame after it.
        std::function<bool()> ran;
    };
    const Case cases[] = {
        {"danger", [&] { agent->SetDangerDuration(0.2f); },
         [&] { return HitOf(agent) == 1 && agent->DangerDuration() < 0.2f; }},
        {"invincible", [&] { agent->SetInvincibleDuration(0.05f); },
         [&] { return agent->InvincibleDuration() < 0.05f; }},
        // The moving rule took the change when nothing is left for it to notice.
        {"starts moving", [&] { motor->SetMoveDir(engine::Vector3::forward); }, [&] { return agent->IsFrameIdle(); }},
        {"stops moving", [&] { motor->SetMoveDir(engine::Vector3::zero); }, [&] { return agent->IsFrameIdle(); }},
        {"spawn again", [&] { agent->SetAgentState(AgentState::Spawn); }, [&] { return agent->stateDuration > 0; }},
    };
    // The order of the cases matters. Stopping needs the movement started by the case before it,
    // and spawning again comes last because its one second would outlast the 30 frames that settle
    // the actor between cases.
    for (const Case& c : cases) {
        // Half a second, longer than the 0.2 s danger and 0.05 s invincible durations, so the
        // previous case is over before sleep is asserted.
        StepFrames(30);
        ASSERT_FALSE(agent->batchWake().awake()) << c.name << ": nothing due, so the batch pass passes it over";
        c.change();
        // Exactly one frame: a rule that woke up later would still have its old values when ran is
        // called.
        StepFrames(1);
        EXPECT_TRUE(c.ran()) << c.name;
    }
}

TEST_F(AgentStateTest, InvincibilityEffectLivesWhileTheDurationRuns) {
    engine::GameObject* glow = engine::GameObject::CreateTemplate("Fx/Glow");
    templates.emplace_back(glow);
    engine::GameObject* prefab = MakeTemplate("Actors/Zombie");
    prefab->GetComponent<Agent>()->InvincibleEffect = glow;
    // The pool manager is restarted before the changed prefab is registered, so the actor spawned
    // below is built from the prefab that carries the glow.
    GamePoolManager::instance.Release();
    GamePoolManager::instance.Initial();
    AddTemplate(prefab);

    Agent* agent = Spawn(1001);
    agent->SetInvincibleDuration(0.5f);
    StepFrames(1);
    engine::Transform* fx = agent->invincibleFX.Get();
    ASSERT_TRUE(fx);
    EXPECT_EQ(fx->parent(), agent->transform());
    EXPECT_EQ(fx->localPosition(), engine::Vector3::zero);
    // 11 frames so far, about 0.18 s of the 0.5 s. The 25 that follow make 36, about 0.6 s, by
    // which time the effect must be gone.
    StepFrames(10);
    EXPECT_EQ(agent->invincibleFX.Get(), fx);  // kept, not spawned again
    StepFrames(25);
    EXPECT_FALSE(agent->invincibleFX);
    // The plain pointer can still be read because the ended effect is deactivated and not
    // destroyed; just the actor's own handle has been emptied.
    EXPECT_FALSE(fx->gameObject()->activeSelf());
}

TEST_F(AgentStateTest, SetFirstTargetTakesTheTargetsFeetAndRadius) {
    Agent* agent = Spawn(1001);
    Agent* boss = Spawn(1003, EnemyGrade::Boss);
    boss->SetPosition({3, 0, 4});
    boss->BodyRadius = 1.5f;
    // Position and radius are taken from the target actor in this call: its place (3, 0, 4) and
    // its BodyRadius of 1.5.
    agent->SetFirstTarget(boss);
    EXPECT_EQ(agent->FirstTarget(), boss);
    EXPECT_EQ(agent->Target(), engine::Vector3(3, 0, 4));
    EXPECT_FLOAT_EQ(agent->TargetRadius(), 1.5f);
    // Aiming at a plain point drops the actor target, so FirstTarget becomes null and the radius
    // is the one passed in.
    agent->SetTarget({1, 0, 1}, 0.25f);
    EXPECT_EQ(agent->FirstTarget(), nullptr);
    EXPECT_FLOAT_EQ(agent->TargetRadius(), 0.25f);
    // Setting targets does not raise this flag; moving the actor with SetPosition does.
    EXPECT_FALSE(agent->IsResetORCAPos);
    agent->SetPosition({2, 0, 2});
    EXPECT_TRUE(agent->IsResetORCAPos);
}

}  // namespace
}  // namespace agenttest
