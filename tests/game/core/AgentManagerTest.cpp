/*
 * Files fake actors in the agent table by their UniqueId and checks which of them the table finds,
 * pauses, resumes and removes. Each test makes its actors through the fixture, which does not file
 * them, so a test calls Add itself. The fakes count their pause and resume calls, and refused or
 * overwritten keys are read from the captured log. Adding does not ask for an active object, but
 * validity and the pause and resume calls do.
 */
#include "game/core/AgentManager.h"

#include <gtest/gtest.h>

#include <string>

#include "BatchProbes.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"

namespace {

// What the table asks of an actor, with the pause and resume calls counted.
class FakeActor : public engine::MonoBehaviour {
public:
    int UniqueId = 0;
    int paused = 0;
    int resumed = 0;
    void PauseAI() { ++paused; }
    void ResumeAI() { ++resumed; }
};

class AgentManagerTest : public ::testing::Test {
protected:
    engine::LogCapture logs;
    // Only a reference: the runtime is not the fixture's own, so objects left behind by one test
    // would still be there after it.
    engine::Runtime& runtime = batchtest::ProcessRuntime();
    Game::Core::AgentManager<FakeActor> table;

    // UniqueId is set only after the component exists, so an actor must be filed after Make
    // returns. The object is also noted in made, for TearDown.
    FakeActor* Make(const std::string& name, int uniqueId, std::string tag = "Untagged") {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->tag = std::move(tag);
        made.emplace_back(object);
        FakeActor* actor = object->AddComponent<FakeActor>();
        actor->UniqueId = uniqueId;
        return actor;
    }
    void TearDown() override {
        for (auto& object : made) {
            // A test may have destroyed the object already; its Ref then reads as empty and is
            // skipped.
            if (object) engine::Object::Destroy(object.Get());
        }
        // Destroy takes effect with the frame, so one step is run before the fixture goes.
        runtime.Step(0.1f);
    }

    std::vector<engine::Ref<engine::GameObject>> made;
};

TEST_F(AgentManagerTest, KeysBelowOneAreRefusedAndAnExistingKeyIsOverwritten) {
    table.Add(Make("ghost", 0));
    EXPECT_TRUE(table.Entities.empty());
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Agent Add Failed ghost -- 0"), 1);

    FakeActor* first = Make("first", 7);
    FakeActor* second = Make("second", 7);
    table.Add(first);
    // The first use of key 7 must not warn; only the second one finds it taken.
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Agent Add exists"), 0);
    table.Add(second);
    EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "Agent Add exists second -- 7"), 1);
    EXPECT_EQ(table.FindAgentById(7), second);
    EXPECT_EQ(table.FindAgentById(8), nullptr);
}

TEST_F(AgentManagerTest, ValidityNeedsALiveActiveFiledActor) {
    FakeActor* filed = Make("filed", 1);
    FakeActor* inactive = Make("inactive", 2);
    FakeActor* unfiled = Make("unfiled", 3);
    FakeActor* destroyed = Make("destroyed", 4);
    for (FakeActor* actor : {filed, inactive, destroyed}) table.Add(actor);
    inactive->gameObject()->SetActive(false);
    // The Ref is taken while the actor still lives. After the destruction it yields null, where
    // the raw pointer would dangle.
    engine::Ref<FakeActor> gone(destroyed);
    engine::Object::DestroyImmediate(destroyed->gameObject());

    EXPECT_TRUE(table.IsVaild(filed));
    EXPECT_FALSE(table.IsVaild(inactive));
    EXPECT_FALSE(table.IsVaild(unfiled));
    EXPECT_FALSE(table.IsVaild(gone.Get()));
    // A destroyed actor reads as absent, though its entry stays until removed.
    EXPECT_EQ(table.FindAgentById(4), nullptr);
}

TEST_F(AgentManagerTest, DelPausesOnlyAValidActorAndAlwaysRemovesIt) {
    FakeActor* active = Make("active", 1);
    FakeActor* inactive = Make("inactive", 2);
    table.Add(active);
    table.Add(inactive);
    inactive->gameObject()->SetActive(false);

    table.Del(1);
    table.Del(2);
    // No actor has key 99, and removing it must simply do nothing.
    table.Del(99);
    EXPECT_EQ(active->paused, 1);
    EXPECT_EQ(inactive->paused, 0);
    EXPECT_TRUE(table.Entities.empty());
}

TEST_F(AgentManagerTest, PauseAndResumeReachActiveActorsOfTheTags) {
    FakeActor* hero = Make("hero", 1, "Player");
    FakeActor* enemy = Make("enemy", 2, "Enemy");
    FakeActor* sleeping = Make("sleeping", 3, "Enemy");
    for (FakeActor* actor : {hero, enemy, sleeping}) table.Add(actor);
    // Put to sleep after filing, so it is still in the table when the calls below pass it over.
    sleeping->gameObject()->SetActive(false);

    table.PasueAll({"Enemy"});
    EXPECT_EQ(hero->paused, 0);
    EXPECT_EQ(enemy->paused, 1);
    table.ResumeAll();
    table.StopAll();
    EXPECT_EQ(hero->resumed, 1);
    EXPECT_EQ(enemy->resumed, 1);
    // The hero's first pause: the tagged call left it at 0, and StopAll without tags brings it to
    // 1.
    EXPECT_EQ(hero->paused, 1);
    EXPECT_EQ(sleeping->paused + sleeping->resumed, 0);

    table.Clear();
    table.PasueAll();
    // Still 1, since the cleared table has no one left to pause.
    EXPECT_EQ(hero->paused, 1);
}

}  // namespace
