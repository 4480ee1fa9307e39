// The camera's field of view for the screen's shape, ground placement and a map piece's tile index.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Screen.h"
#include "game/server/GameHelper.h"

namespace {

// The expected angles widen the half-angle's tangent by a ratio of the screen's sides. For
// 1080x1920 at 60 degrees, 2 * atan(tan(30) * 1920/1080) gives 91.49. The survival variant takes
// 9:16 as its reference, so that screen keeps 60, while 1440x3200 at 50 degrees is 1.25 times as
// tall and gives 2 * atan(tan(25) * 1.25) = 60.47. The landscape row leaves both angles as they
// were.
TEST(CameraMaths, FieldsOfViewFollowTheScreenShape) {
    engine::Runtime runtime;
    struct Case {
        int width, height;
        float fov, adaptive, survival;
    };
    for (const Case& c : {Case{1080, 1920, 60, 91.49f, 60}, Case{1920, 1080, 60, 60, 60}, Case{1080, 1080, 60, 60, 91.49f},
                          Case{1440, 3200, 50, 92.04f, 60.47f}}) {
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_NEAR(GameHelper::AdaptiveFov(c.fov), c.adaptive, 0.05f) << c.width << "x" << c.height;
        EXPECT_NEAR(GameHelper::SurvivalAdaptiveFov(c.fov), c.survival, 0.05f) << c.width << "x" << c.height;
    }
}

TEST(CameraMaths, TileIndexIsReadFromTheFirstNameWithAColon) {
    engine::Runtime runtime;
    engine::LogCapture logs;
    struct Case {
        std::vector<std::string> chain;  // root first; the last is asked
        int expected;
        bool logged;
    };
    // INT_MAX stands for "no index". A name with nothing usable after its colon also logs a
    // warning, as does 70000, which does not fit in 16 bits. A chain without a colon and a name
    // with two colons give INT_MAX silently, so the two outcomes are checked apart.
    const std::vector<Case> cases = {
        {{"tile:7"}, 7, false},
        {{"tile:12", "props", "barrel"}, 12, false},
        {{"map", "props", "barrel"}, INT_MAX, false},
        {{"tile:x"}, INT_MAX, true},
        {{"tile:70000"}, INT_MAX, true},
        {{"tile:"}, INT_MAX, true},
        {{"tile:1:2"}, INT_MAX, false},
        // The climb stops at the first colon, even one with no number after it.
        {{"tile:3", "piece:y", "barrel"}, INT_MAX, true},
        {{"tile:-4"}, -4, false},
    };
    for (const Case& c : cases) {
        engine::Transform* parent = nullptr;
        engine::GameObject* asked = nullptr;
        // The first name gets a null parent and becomes the root; each later one hangs under the
        // one before. After the loop, asked is the deepest object, from which the climb towards
        // the root starts.
        for (const std::string& name : c.chain) {
            asked = engine::GameObject::Create(name, parent);
            parent = asked->transform();
        }
        // The log capture lives across all the cases, so a case is judged by whether the count
        // grew, not by its total.
        const int before = logs.Count(engine::LogLevel::Warning, "GetTileIdxFromObject");
        EXPECT_EQ(GameHelper::GetTileIdxFromObject(asked), c.expected) << c.chain.front();
        EXPECT_EQ(logs.Count(engine::LogLevel::Warning, "GetTileIdxFromObject") > before, c.logged) << c.chain.front();
    }
    EXPECT_EQ(GameHelper::GetTileIdxFromObject(nullptr), INT_MAX);
}

// The trigger and the wall both stand above the origin, over the ground. If the search took either
// of them, the placed height would come out above the ground's top at 0.5.
TEST(CameraMaths, AlignToGroundHitsOnlySolidGround) {
    engine::Runtime runtime;
    auto* ground = engine::GameObject::Create("ground");
    ground->layer = GameHelper::GroundLayer;
    ground->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});  // top at y 0.5
    auto* trigger = engine::GameObject::Create("trigger");
    trigger->layer = GameHelper::GroundLayer;
    trigger->transform()->SetPosition({0, 2, 0});
    trigger->AddComponent<engine::BoxCollider>()->isTrigger = true;
    auto* wall = engine::GameObject::Create("wall");
    wall->layer = GameHelper::ObstacleLayer;
    wall->transform()->SetPosition({0, 3, 0});
    wall->AddComponent<engine::BoxCollider>();
    runtime.Step(0.02f);

    const engine::Vector3 placed = GameHelper::AlignToGround({0, 1, 0}, 5, 5);
    EXPECT_NEAR(placed.y, 0.5f, 1e-4f);
    // The ground is 20 wide and centred on the origin, so it ends at x = 10. At x = 50 there is
    // nothing below, and the position must come back exactly as given.
    const engine::Vector3 outside{50, 1, 0};
    EXPECT_EQ(GameHelper::AlignToGround(outside, 5, 5), outside);
}

// A boxed body part with a rigid body, its box 1 x 1 x 1 around its position.
engine::GameObject* Part(const char* name, engine::Vector3 at) {
    auto* part = engine::GameObject::Create(name);
    part->transform()->SetPosition(at);
    // A kinematic body is not moved by gravity or by its joints, so the parts stay where the
    // expected anchors assume them to be.
    part->AddComponent<engine::Rigidbody>()->isKinematic = true;
    part->AddComponent<engine::BoxCollider>();
    return part;
}

// With boxes one unit high, the hips reach up to y 1.5 and the head starts at y 3.5, which are the
// anchor heights expected for the waist and the neck. The three joints cover a ray that hits, a
// ray that misses and a joint with no connected body.
TEST(CameraMaths, JointAnchorsAreFoundAlongTheNodeDirections) {
    engine::Runtime runtime;
    engine::LogCapture logs;
    auto* hips = Part("Hips", {0, 1, 0});
    auto* chest = Part("Chest", {0, 2.5f, 0});
    auto* head = Part("Head", {0, 4, 0});

    // "Chest_Head" points up: the ray from the chest's centre meets the head's box at its bottom.
    auto* neck = head->AddComponent<engine::ConfigurableJoint>();
    neck->connectedBody = chest->GetComponent<engine::Rigidbody>();
    // Only the second lookup ("Hips_Chest", down) names the pair: the ray leaves the hips' centre
    // downward and so misses the chest above; the fallback is the hips' point nearest the chest.
    auto* waist = chest->AddComponent<engine::ConfigurableJoint>();
    waist->connectedBody = hips->GetComponent<engine::Rigidbody>();
    auto* loose = engine::GameObject::Create("Loose");
    loose->transform()->SetPosition({5, 0, 0});
    // The box is three high around y 0, so its top lies at y 1.5. That is the anchor expected for
    // a joint with no connected body, and its linear motion is expected to stay free.
    loose->AddComponent<engine::BoxCollider>()->SetSize({1, 3, 1});
    auto* free = loose->AddComponent<engine::ConfigurableJoint>();

    GameHelper::ToDefault(neck);
    // Only the waist is made dynamic, so it alone expects a limited X rotation, from -45 to 45
    // degrees. Its linear motion and its Y rotation are locked as on the neck.
    GameHelper::ToDynamic(waist);
    GameHelper::ToDefault(free);

    using Motion = engine::ConfigurableJointMotion;
    struct Case {
        engine::ConfigurableJoint* joint;
        engine::Vector3 worldAnchor;
        Motion linear, angularX;
    };
    for (const Case& c : {Case{neck, {0, 3.5f, 0}, Motion::Locked, Motion::Locked},
                          Case{waist, {0, 1.5f, 0}, Motion::Locked, Motion::Limited},
                          Case{free, {5, 1.5f, 0}, Motion::Free, Motion::Locked}}) {
        const std::string name = c.joint->gameObject()->name;
        // The anchor is stored in the joint's own space and is turned into a world position here,
        // so that it can be compared with the heights of the boxes.
        const engine::Vector3 anchor = c.joint->transform()->TransformPoint(c.joint->anchor);
        EXPECT_NEAR((anchor - c.worldAnchor).magnitude(), 0, 1e-4f) << name;
        EXPECT_EQ(c.joint->xMotion, c.linear) << name;
        EXPECT_EQ(c.joint->angularXMotion, c.angularX) << name;
        EXPECT_EQ(c.joint->angularYMotion, Motion::Locked) << name;
        EXPECT_FALSE(c.joint->autoConfigureConnectedAnchor) << name;
        EXPECT_EQ(c.joint->projectionMode, engine::JointProjectionMode::PositionAndRotation) << name;
    }
    // The connected anchor belongs to the other body's space, hence the hips' transform. Both
    // anchors of the waist must name the same world point, or the joint would pull the parts
    // together.
    EXPECT_NEAR((hips->transform()->TransformPoint(waist->connectedAnchor) - engine::Vector3(0, 1.5f, 0)).magnitude(), 0, 1e-4f);
    EXPECT_EQ(waist->lowAngularXLimit.limit, -45);
    EXPECT_EQ(waist->highAngularXLimit.limit, 45);
    // The waist is the one joint that falls back, and it must report the pair exactly once.
    EXPECT_EQ(logs.Count(engine::LogLevel::Info, "failed: Hips_Chest"), 1);
}

}  // namespace
