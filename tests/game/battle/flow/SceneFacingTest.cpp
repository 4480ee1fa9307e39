// Small facing and follow components of scene content: along the movement, to the battle camera,
// a height rig over the player and a chaser.

#include "BattleFlowFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Input.h"

#include "game/battle/flow/CameraFollow.h"
#include "game/battle/flow/FaceToBattleCamera.h"
#include "game/battle/flow/FaceToMoveDir.h"
#include "game/battle/flow/TargetFollower.h"
#include "game/battle/flow/TargetMovement.h"

namespace flowtest {
namespace {

// Builds throwaway scene objects in a running battle, steps frames and reads back where the small
// components have put or turned their transforms. In each test the inputs (a move, a target, a
// pointer position) are set between calls of Frames, because the components act only when a frame
// is stepped. Battle state such as the camera angles and engine state such as the pointer are
// shared, so the tests write them directly. Each test ends by destroying its objects and stepping
// one more frame.
TEST_F(BattleFlowTest, SceneObjectsFaceTheirMovementAndTheBattleCamera) {
    engine::GameObject* mover = engine::GameObject::Create("Mover");
    mover->AddComponent<FaceToMoveDir>();
    engine::GameObject* label = engine::GameObject::Create("Label");
    label->AddComponent<FaceToBattleCamera>();
    world->BattleEulerAngles = {50, 30, 0};
    // This frame passes with the mover still at the origin, so the jump to (1, 0, 0) falls between
    // two frames and counts as movement along +x.
    Frames(1);
    mover->transform()->SetPosition({1, 0, 0});
    Frames(1);
    // Yaw is measured from +z, so a move of (1, 0, 0) gives 90 degrees.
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
    // The chaser starts at the origin, 5 units from the player at (3, 0, 4), so it has about 3
    // units to cover before the minimum distance of 2.
    chaser->Target = player->transform();
    Frames(1);
    EXPECT_EQ(rig->transform()->position(), engine::Vector3::zero) << "not following until asked";
    rig->_followplayer = true;
    Frames(200);
    EXPECT_EQ(rig->transform()->position(), engine::Vector3(3, 12, 4));
    const float left = (player->transform()->position() - chaser->transform()->position()).magnitude();
    EXPECT_LT(left, 2.0f);
    // The lower bound allows one frame's travel at 3 units a second, as the last step may begin
    // just outside 2 and end inside it.
    EXPECT_GT(left, 2.0f - 3 * kFrame - 1e-3f) << "it stops within one step of the minimum distance";
    engine::Object::Destroy(player);
    engine::Object::Destroy(rig->gameObject());
    engine::Object::Destroy(chaser->gameObject());
    Frames(1);
}

TEST_F(BattleFlowTest, APointerFollowerGoesWhereThePointerMeetsTheScene) {
    engine::GameObject* ground = engine::GameObject::Create("Ground");
    auto* box = ground->AddComponent<engine::BoxCollider>();
    box->SetSize({100, 1, 100});
    // A box 1 high centred at -0.5 has its top face at y = 0, the height of the spots below.
    box->SetCenter({0, -0.5f, 0});
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    // The tag is in place before the follower's first frame, after which its _cam must hold this
    // camera.
    eye->tag = "MainCamera";
    eye->transform()->SetPositionAndRotation({0, 20, -10}, engine::Quaternion::Euler(60, 0, 0));
    auto* camera = eye->AddComponent<engine::Camera>();
    TargetMovement* follower = engine::GameObject::Create("Follower")->AddComponent<TargetMovement>();
    follower->transform()->SetPosition({0, 5, 0});
    Frames(1);
    ASSERT_EQ(follower->_cam.Get(), camera);
    for (const engine::Vector3 spot : {engine::Vector3(3, 0, 4), engine::Vector3(-6, 0, 8)}) {
        // Each spot is projected to the screen and given back as the pointer, so the follower has
        // to undo the projection and land on the same ground point.
        const engine::Vector3 screen = camera->WorldToScreenPoint(spot);
        engine::ui::Input::SetPointerPosition({screen.x, screen.y});
        Frames(1);
        EXPECT_LT(engine::Vector3::Distance(follower->transform()->position(), spot), 1e-3f);
    }
    // A pointer on the empty sky leaves it where it stands.
    engine::ui::Input::SetPointerPosition({static_cast<float>(camera->pixelWidth()) / 2, 1e6f});
    Frames(1);
    EXPECT_LT(engine::Vector3::Distance(follower->transform()->position(), engine::Vector3(-6, 0, 8)), 1e-3f);
    // The pointer is static state that outlives these objects, so it is put back for whatever runs
    // next.
    engine::ui::Input::SetPointerPosition({});
    for (engine::GameObject* object : {ground, eye, follower->gameObject()}) engine::Object::Destroy(object);
    Frames(1);
}

}  // namespace
}  // namespace flowtest
