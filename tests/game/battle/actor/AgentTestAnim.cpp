/*
 * Checks how actors turn PlayAnim calls into animation, with a clip player and with a vertex
 * animator. Animations are looked up by key on the actor: an unknown key plays idle, a repeat of
 * the running animation leaves it alone, and a one-shot goes back to idle when it ends. The
 * animator component and the actor's animations are set on the template, which has to be in the
 * freshly initialised pool before the spawn that copies it.
 */
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/VertexAnimator.h"
#include "game/battle/actor/AgentTestFixture.h"

namespace agenttest {
namespace {

// Zombies animate with a clip player: looping idle and walk, a two-clip attack and a one-shot hit.
class AgentClipAnimTest : public AgentTest {
protected:
    void SetUp() override {
        AgentTest::SetUp();
        engine::GameObject* prefab = MakeTemplate("Actors/Zombie");
        prefab->AddComponent<engine::ClipPlayer>();
        Agent* agent = prefab->GetComponent<Agent>();
        AnimGroup& attack = agent->Animations["Attack"];
        attack.clips = {Clip("attack0", false), Clip("attack1", false)};
        // Attack carries a list and Hit a single clip, so that an index can be tried against both.
        attack.clip = attack.clips.front();
        agent->Animations["Hit"].clip = Clip("hit", false);
        GamePoolManager::instance.Release();
        GamePoolManager::instance.Initial();
        AddTemplate(prefab);
        actor = Spawn(1001);
        player = actor->clipPlayer.Get();
        ASSERT_TRUE(player);
    }
    static engine::AnimationClipPtr Clip(const char* name, bool loop) {
        return std::make_shared<engine::AnimationClip>(name, 0.5f, loop);
    }
    std::string Playing() const { return actor->clipPlayerState ? actor->clipPlayerState->clip()->name : ""; }

    Agent* actor = nullptr;
    engine::ClipPlayer* player = nullptr;
};

TEST_F(AgentClipAnimTest, KeysIndicesAndFallBacks) {
    EXPECT_EQ(Playing(), "walk");  // the spawn falls back to the walk animation
    struct Case {
        const char* key;
        int index;
        const char* expected;
    };
    // The rows run on one actor, so their order matters: ("Hit", 1) plays nothing and is seen as
    // idle because the row before it left idle running.
    const Case cases[] = {
        {"Attack", 1, "attack1"},
        {"Attack", 0, "attack0"},
        {"Missing", 0, "idle"},
        {"Hit", 1, "idle"},  // a single clip has no index 1: nothing plays
        {"Hit", 0, "hit"},
    };
    for (const Case& c : cases) {
        actor->PlayAnim(c.key, c.index);
        EXPECT_EQ(Playing(), c.expected) << c.key << " " << c.index;
    }
}

TEST_F(AgentClipAnimTest, ThePlayingClipIsNotRestarted) {
    actor->PlayAnim("Idle", 0);
    const std::shared_ptr<engine::ClipState> state = actor->clipPlayerState;
    // Time has to move off 0 first; otherwise a restart would look the same as no restart.
    StepFrames(12);
    const float time = state->time();
    ASSERT_GT(time, 0);
    actor->PlayAnim("Idle", 0);
    EXPECT_EQ(actor->clipPlayerState, state);
    EXPECT_FLOAT_EQ(state->time(), time);
}

TEST_F(AgentClipAnimTest, FrozenAndStoppedActors) {
    // A frozen actor ignores the request, and the walk goes on showing.
    actor->freezeDuration = 1;
    actor->PlayAnim("Hit", 0);
    EXPECT_EQ(Playing(), "walk");
    actor->freezeDuration = 0;

    actor->StopAnim();
    EXPECT_FALSE(player->isGraphPlaying());
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, std::to_string(actor->UniqueId) + " StopAnim"), 1);
    // Playing again after a stop must also start the halted graph, not just choose the clip.
    actor->PlayAnim("Hit", 0);
    EXPECT_TRUE(player->isGraphPlaying());
    EXPECT_EQ(Playing(), "hit");
}

TEST_F(AgentClipAnimTest, AOneShotReturnsToIdleUnlessTheActorDied) {
    actor->PlayAnim("Hit", 0);
    StepFrames(40);
    EXPECT_EQ(Playing(), "idle");  // not navigating, so idle rather than walk

    // Death during the one-shot cancels the return to idle, leaving the attack clip as the last
    // one.
    actor->PlayAnim("Attack", 0);
    actor->ToState(AgentState::Died);
    StepFrames(40);
    EXPECT_EQ(Playing(), "attack0");
}

TEST_F(AgentClipAnimTest, DurationsComeFromTheRecord) {
    auto troop = std::make_shared<TroopInfo>(*Troop(1001));
    // The record lists Attack alone, so Hit counts as unavailable with a duration of 0, although
    // the template has a clip for it. Attack lasts the record's 0.75, not the clip's 0.5.
    troop->Animations = {{"Attack", "attack"}};
    troop->AnimDurations = {{"Attack", 0.75f}};
    actor->Init(troop, AgentUtils::GroupEnemyId, -1, -1, nullptr, nullptr, {}, nullptr);
    EXPECT_TRUE(actor->IsAnimAvailable("Attack"));
    EXPECT_FALSE(actor->IsAnimAvailable("Hit"));
    EXPECT_FLOAT_EQ(actor->PlayAnimReturnDuration("Attack", 1), 0.75f);
    EXPECT_EQ(Playing(), "attack1");
    EXPECT_FLOAT_EQ(actor->GetAnimDuration("Hit"), 0);
}

TEST_F(AgentTest, VertexAnimatorFallsBackAndDoesNotRestart) {
    engine::GameObject* prefab = MakeTemplate("Actors/Zombie");
    prefab->AddComponent<engine::VertexAnimator>(std::vector<engine::VertexAnimation>{
        {"idle", 1, true}, {"walk", 1, true}, {"hit", 0.25f, false}});
    Agent* agent = prefab->GetComponent<Agent>();
    agent->Animations["Idle"].clipName = "idle";
    agent->Animations["Walk"].clipName = "walk";
    agent->Animations["Hit"].clipName = "hit";
    GamePoolManager::instance.Release();
    GamePoolManager::instance.Initial();
    AddTemplate(prefab);
    Agent* actor = Spawn(1001);
    engine::VertexAnimator* vertex = actor->vertexAnimator.Get();
    ASSERT_TRUE(vertex);
    const auto current = [vertex] { return vertex->currentAnimation() ? vertex->currentAnimation()->name : ""; };
    EXPECT_EQ(current(), "walk");

    actor->PlayAnim("Missing", 0);
    EXPECT_EQ(current(), "idle");
    StepFrames(6);
    const float time = vertex->currentTime();
    actor->PlayAnim("Idle", 0);
    EXPECT_FLOAT_EQ(vertex->currentTime(), time);

    actor->PlayAnim("Hit", 0);
    EXPECT_EQ(current(), "hit");
    StepFrames(20);
    EXPECT_EQ(current(), "idle");
    // The handler that leads back to idle must be gone once it has run, or later animations would
    // call it as well.
    EXPECT_TRUE(vertex->onAnimationFinished.empty());
}

}  // namespace
}  // namespace agenttest
