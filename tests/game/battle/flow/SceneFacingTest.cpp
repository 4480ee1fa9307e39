// Small facing and follow components of scene content: along the movement, to the battle camera,
// a height rig over the player and a chaser.

#include "BattleFlowFixture.h"

#include "game/battle/flow/CameraFollow.h"
#include "game/battle/flow/FaceToBattleCamera.h"
#include "game/battle/flow/FaceToMoveDir.h"
#include "game/battle/flow/TargetFollower.h"

namespace flowtest {
namespace {

TEST_F(BattleFlowTest, SceneObjectsFaceTheirMovementAndTheBattleCamera) {
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    mover->AddComponent<FaceToMoveDir>();
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->AddComponent<FaceToBattleCamera>();
    world->BattleEulerAngles = {50, 30, 0};
    Frames(1);
    mover->transform()->SetPosition({1, 0, 0});
    Frames(1);
    EXPECT_NEAR(mover->transform()->eulerAngles().y, 90, 1e-3f) << "along +x";
    Frames(1);
    EXPECT_NEAR(mover->transform()->eulerAngles().y, 90, 1e-3f) << "standing still keeps it";
    EXPECT_NEAR(label->transform()->eulerAngles().x, 50, 1e-3f);
    EXPECT_NEAR(label->transform()->eulerAngles().y, 30, 1e-3f);
    engine::Object::Destroy(mover);
    engine::Object::Destroy(label);
    Frames(1);
}

TEST_F(BattleFlowTest, ASimpleRigHangsAboveThePlayerAndAChaserStopsShort) {
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->transform()->SetPosition({3, 0, 4});
    CameraFollow* rig = engine::GameObject::Create("Rig")->AddComponent<CameraFollow>();
    rig->Player = player->transform();
    rig->_height = 12;
    TargetFollower* chaser = engine::GameObject::Create("Chaser")->AddComponent<TargetFollower>();
    chaser->Target = player->transform();
    Frames(1);
    EXPECT_EQ(rig->transform()->position(), engine::Vector3::zero) << "not following until asked";
    rig->_followplayer = true;
    Frames(200);
    EXPECT_EQ(rig->transform()->position(), engine::Vector3(3, 12, 4));
    const float left = (player->transform()->position() - chaser->transform()->position()).magnitude();
    EXPECT_LT(left, 2.0f);
    EXPECT_GT(left, 2.0f - 3 * kFrame - 1e-3f) << "it stops within one step of the minimum distance";
    engine::Object::Destroy(player);
    engine::Object::Destroy(rig->gameObject());
    engine::Object::Destroy(chaser->gameObject());
    Frames(1);
}

}  // namespace
}  // namespace flowtest
