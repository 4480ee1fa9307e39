/*
 * Runs particle systems through simulated frames of 0.1 s and checks their clock, particle count
 * and play state. At ten births a second one frame bears one particle, so the expected counts
 * follow from the frames passed: a particle born in frame 5 is gone after frame 15. The tests
 * steer the systems by their settings, by play, pause, stop and simulate calls, and by switching
 * their objects off and on. Parent and child systems show which calls reach down the hierarchy.
 */
#include <gtest/gtest.h>

#include "engine/object/RuntimeFixture.h"
#include "engine/object/Time.h"
#include "engine/render/ParticleSystem.h"

namespace enginetest {
namespace {

using engine::GameObject;
using engine::ParticleSystem;
using engine::ParticleSystemStopAction;
using engine::ParticleSystemStopBehavior;

// Systems emitting 10 particles a second that live 1 s, in cycles of 2 s; they play on creation.
class ParticleSystemTest : public RuntimeTest {
protected:
    // The system is already playing when its settings are written, but its clock has not moved
    // yet, so settings changed before the first frame hold for the whole run.
    ParticleSystem* MakeSystem(const char* name = "fx", engine::Transform* parent = nullptr) {
        auto* system = GameObject::Create(name, parent)->AddComponent<ParticleSystem>();
        system->main.duration = 2.0f;
        system->main.startLifetime = 1.0f;
        system->emission.rateOverTime = 10.0f;
        return system;
    }
};

TEST_F(ParticleSystemTest, LoopingSystemFillsUpToOneLifetimeAndWrapsItsTime) {
    ParticleSystem* system = MakeSystem();
    ParticleSystem* capped = MakeSystem("capped");
    capped->main.maxParticles = 4;
    EXPECT_TRUE(system->isPlaying());
    EXPECT_EQ(system->particleCount(), 0);

    Frames(5);
    EXPECT_EQ(system->particleCount(), 5);
    // The cap holds back the fifth birth: the first four particles are at most 0.4 s old, so none
    // has made room.
    EXPECT_EQ(capped->particleCount(), 4);
    Frames(10);
    EXPECT_EQ(system->particleCount(), 10);  // as many die as are born
    Frames(10);
    // 25 frames make 2.5 s, which is 0.5 s into the second cycle.
    EXPECT_NEAR(system->time(), 0.5f, 1e-4f);
    EXPECT_TRUE(system->isEmitting());
    EXPECT_EQ(system->particleCount(), 10);
}

TEST_F(ParticleSystemTest, NonLoopingSystemEndsAfterDurationAndLifetimeThenTakesItsStopAction) {
    struct Case {
        ParticleSystemStopAction action;
        bool activeAfter;
        bool aliveAfter;
        int callbacks;
    };
    // The activeAfter value of the Destroy row is not checked, since the loop moves on once the
    // object is gone.
    const Case cases[] = {
        {ParticleSystemStopAction::None, true, true, 0},
        {ParticleSystemStopAction::Disable, false, true, 0},
        {ParticleSystemStopAction::Destroy, true, false, 0},
        {ParticleSystemStopAction::Callback, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        ParticleSystem* system = MakeSystem();
        system->main.loop = false;
        system->main.stopAction = c.action;
        int callbacks = 0;
        system->onStopped = [&](ParticleSystem& stopped) {
            EXPECT_EQ(&stopped, system);
            ++callbacks;
        };
        // The raw system pointer cannot tell whether its object was destroyed. The Ref turns false
        // then, so the later checks ask it before they touch the system again.
        const engine::Ref<GameObject> object(system->gameObject());

        Frames(21);  // 2.1 s: no longer emitting, the last particles still live
        EXPECT_TRUE(system->isPlaying());
        EXPECT_FALSE(system->isEmitting());
        // The clock stops at the duration instead of running on to 2.1 s.
        EXPECT_FLOAT_EQ(system->time(), 2.0f);
        // 20 particles were born by 2.0 s; at 2.1 s the first 11 have lived their second, which
        // leaves 9.
        EXPECT_EQ(system->particleCount(), 9);
        EXPECT_EQ(callbacks, 0);

        Frames(9);  // 3.0 s
        // Compared before the check for a living object, so that the Destroy row is covered too.
        EXPECT_EQ(callbacks, c.callbacks);
        ASSERT_EQ(static_cast<bool>(object), c.aliveAfter);
        if (!object) continue;
        EXPECT_TRUE(system->isStopped());
        EXPECT_EQ(system->particleCount(), 0);
        EXPECT_EQ(object->activeSelf(), c.activeAfter);
        engine::Object::Destroy(object.Get());
    }
}

TEST_F(ParticleSystemTest, StopPauseAndPlayWithAndWithoutChildren) {
    ParticleSystem* parent = MakeSystem("parent");
    ParticleSystem* child = MakeSystem("child", parent->transform());
    Frames(5);

    parent->Stop(false);  // the parent's particles live out; the child goes on
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_TRUE(child->isEmitting());
    Frames(9);
    EXPECT_EQ(parent->particleCount(), 1);  // born at 0.4-0.5 s, gone at 1.5 s
    Frames(1);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_TRUE(parent->isStopped());

    parent->Play();  // both: a fresh start for the parent, nothing for the playing child
    EXPECT_FLOAT_EQ(parent->time(), 0.0f);
    // The child has run through all 15 frames so far, and Play did not restart it.
    EXPECT_NEAR(child->time(), 1.5f, 1e-4f);

    Frames(3);
    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    Frames(5);
    EXPECT_NEAR(parent->time(), 0.3f, 1e-4f);
    EXPECT_EQ(parent->particleCount(), 3);
    // Play on a paused system resumes its cycle, giving 0.3 s plus two frames, where the stopped
    // one above began again at zero.
    parent->Play();
    Frames(2);
    EXPECT_NEAR(parent->time(), 0.5f, 1e-4f);

    parent->Stop(true, ParticleSystemStopBehavior::StopEmitting);
    Frames(3);
    EXPECT_EQ(parent->particleCount(), 5);  // all born in the last second
    parent->Play(false);  // stopped emitting but still alive: a new cycle, the old particles kept
    EXPECT_TRUE(parent->isEmitting());
    EXPECT_FLOAT_EQ(parent->time(), 0.0f);
    Frames(2);
    // The oldest particle is 0.9 s old here, one frame short of its end, so all five still count.
    EXPECT_EQ(parent->particleCount(), 7);  // the old cycle's 5 and 0.2 s of new ones
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_TRUE(parent->isEmitting());

    // The child stopped emitting five frames ago, and its youngest particles would last another
    // half second; the clear has to reach it for it to count as stopped at once.
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTimeIsStopped) {
    ParticleSystem* scaled = MakeSystem("scaled");
    ParticleSystem* unscaled = MakeSystem("unscaled");
    unscaled->main.useUnscaledTime = true;
    ParticleSystem* fast = MakeSystem("fast");
    fast->main.useUnscaledTime = true;
    fast->main.simulationSpeed = 2.0f;
    engine::Time::SetTimeScale(0.0f);

    Frames(4);
    EXPECT_FLOAT_EQ(scaled->time(), 0.0f);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_NEAR(unscaled->time(), 0.4f, 1e-4f);
    EXPECT_EQ(unscaled->particleCount(), 4);
    // Four frames of 0.1 s at double speed.
    EXPECT_NEAR(fast->time(), 0.8f, 1e-4f);
}

TEST_F(ParticleSystemTest, SimulateAdvancesAtOnceAndLeavesThePauseToTheCaller) {
    ParticleSystem* root = MakeSystem("root");
    ParticleSystem* child = MakeSystem("child", root->transform());
    root->Simulate(1.5f);
    EXPECT_TRUE(root->isPaused());
    EXPECT_NEAR(child->time(), 1.5f, 1e-4f);
    // Of the 15 births in 1.5 s the first five have already died, just as over 15 single frames.
    EXPECT_EQ(root->particleCount(), 10);
    Frames(3);  // paused: the frame leaves it alone
    EXPECT_NEAR(root->time(), 1.5f, 1e-4f);

    // Driven frame by frame on real time, as screens over a paused game do.
    root->Simulate(0.25f, true, false);
    root->Simulate(0.5f, true, false);
    EXPECT_NEAR(child->time(), 0.25f, 1e-4f);  // 2.25 s into 2 s cycles

    ParticleSystem* once = MakeSystem("once");
    once->main.loop = false;
    // Ten seconds outlast the 2 s of emission and the 1 s of life in a single call, so the system
    // ends up stopped, not paused.
    once->Simulate(10.0f, false, true);
    EXPECT_TRUE(once->isStopped());
    once->Simulate(0.5f, false, false);  // without restart a finished system stays finished
    EXPECT_TRUE(once->isStopped());
    once->Simulate(0.5f, false, true);
    EXPECT_NEAR(once->time(), 0.5f, 1e-4f);
    EXPECT_EQ(once->particleCount(), 5);
}

TEST_F(ParticleSystemTest, GoingLiveReplaysOnlyWithPlayOnAwake) {
    ParticleSystem* replays = MakeSystem("replays");
    ParticleSystem* waits = MakeSystem("waits");
    // The system is already playing by now, so the flag first matters when its object is activated
    // again.
    waits->main.playOnAwake = false;
    Frames(5);
    for (ParticleSystem* system : {replays, waits}) system->gameObject()->SetActive(false);
    EXPECT_TRUE(replays->isStopped());
    EXPECT_EQ(replays->particleCount(), 0);
    for (ParticleSystem* system : {replays, waits}) system->gameObject()->SetActive(true);
    EXPECT_TRUE(replays->isPlaying());
    EXPECT_FLOAT_EQ(replays->time(), 0.0f);
    EXPECT_TRUE(waits->isStopped());

    // A template copy takes the settings and plays on its own.
    GameObject* prefab = GameObject::CreateTemplate("prefab");
    auto* original = prefab->AddComponent<ParticleSystem>();
    original->main.loop = false;
    // Points into the template itself, so the copy has to redirect it to its own transform;
    // otherwise it would still refer to the template.
    original->main.customSimulationSpace = prefab->transform();
    ParticleSystem* copy = engine::Object::Instantiate(prefab)->GetComponent<ParticleSystem>();
    EXPECT_FALSE(copy->main.loop);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_TRUE(original->isStopped());
    EXPECT_EQ(copy->main.customSimulationSpace.Get(), copy->transform());
}

}  // namespace
}  // namespace enginetest
