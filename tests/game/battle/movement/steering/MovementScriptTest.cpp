// Scenery movers: the spin speed drawn once in its range, the first move axis rocking back and
// forth, the first spin axis turning about the prop's own axis.

#include "CrowdFixture.h"

#include "engine/object/Time.h"
#include "game/battle/movement/MovementScript.h"

namespace crowdtest {
namespace {

using Scenery = CrowdTest;

TEST_F(Scenery, TheFirstMoveAxisRocksAndTheFirstSpinAxisTurns) {
    engine::GameObject* prop = engine::GameObject::Create("prop");
    prop->transform()->SetPosition({2, 0, 2});
    auto* mover = prop->AddComponent<MovementScript>();
    mover->rotVal = {30, 60};
    mover->X = true;
    mover->Z = true;  // only the first switch set moves
    mover->moveXVal = 3;
    mover->moveZVal = 9;
    mover->moveTime = 0.5f;
    mover->rotateY = true;
    mover->rotateZ = true;  // looked at first
    StepFrames(1);
    EXPECT_GE(mover->rot, 30);
    EXPECT_LE(mover->rot, 60);
    const float drawn = mover->rot;
    StepFrames(14);  // 0.25 s into the first leg, roughly
    EXPECT_GT(prop->transform()->position().x, 2.5f);
    EXPECT_FLOAT_EQ(prop->transform()->position().z, 2) << "the z move is not started";
    EXPECT_FLOAT_EQ(mover->rot, drawn) << "drawn once";
    const Vector3 euler = prop->transform()->eulerAngles();
    EXPECT_GT(euler.z, 0) << "spins about its own forward axis";
    EXPECT_NEAR(euler.y, 0, 1e-3f);
}

TEST_F(Scenery, WithoutAMoveAxisNothingMoves) {
    engine::GameObject* prop = engine::GameObject::Create("prop");
    prop->transform()->SetPosition({2, 0, 2});
    auto* mover = prop->AddComponent<MovementScript>();
    mover->moveXVal = 3;
    StepFrames(30);
    EXPECT_EQ(prop->transform()->position(), Vector3(2, 0, 2));
}

}  // namespace
}  // namespace crowdtest
