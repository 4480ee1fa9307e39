// The looping back-and-forth move: out and back by the offset from where the target stood, leg by
// leg on scaled time, for ever; it ends with its target or when killed.

#include "engine/tween/PingPongMove.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::Vector3;

class PingPong : public RuntimeTest {
protected:
    engine::Transform* target = [] {
        engine::Transform* made = engine::GameObject::Create("target")->transform();
        made->SetPosition({1, 0, 0});
        return made;
    }();
};

TEST_F(PingPong, GoesOutAndBackLegByLegAndKeepsGoing) {
    engine::TweenHandle handle = engine::MovePingPong(target, {0, 2, 0}, 1.0f);
    ASSERT_TRUE(handle.IsActive());
    // After each 0.25 s frame: a quarter leg further along, out to y = 2 at 1 s, back to 0 at 2 s.
    const float expected[] = {0.5f, 1, 1.5f, 2, 1.5f, 1, 0.5f, 0, 0.5f, 1};
    for (float y : expected) {
        Frames(1, 0.25f);
        EXPECT_NEAR(target->position().y, y, 1e-4f);
        EXPECT_FLOAT_EQ(target->position().x, 1) << "only along the offset";
    }
    handle.Kill();
    Frames(2, 0.25f);
    EXPECT_NEAR(target->position().y, 1, 1e-4f) << "killed where it stood";
}

TEST_F(PingPong, EndsWithItsTargetAndRefusesAnEmptyLeg) {
    engine::GameObject* doomed = engine::GameObject::Create("doomed");
    engine::TweenHandle handle = engine::MovePingPong(doomed->transform(), {1, 0, 0}, 0.5f);
    engine::Object::Destroy(doomed);
    Frames(3, 0.25f);
    EXPECT_FALSE(handle.IsActive());
    for (float leg : {0.0f, -1.0f, std::nanf("")}) {
        EXPECT_FALSE(engine::MovePingPong(target, {1, 0, 0}, leg).IsActive()) << leg;
    }
}

}  // namespace
}  // namespace enginetest
