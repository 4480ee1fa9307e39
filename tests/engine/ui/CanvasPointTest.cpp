#include "engine/ui/CanvasPoint.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/RuntimeFixture.h"
#include "engine/ui/UiObject.h"

namespace enginetest {
namespace {

using engine::Vector3;
using namespace engine::ui;

class CanvasPoints : public RuntimeTest {
protected:
    RectTransform* Rect(Vector3 at, engine::Quaternion facing = engine::Quaternion::identity) {
        engine::GameObject* object = CreateUiObject("canvas");
        object->transform()->SetPositionAndRotation(at, facing);
        return object->GetComponent<RectTransform>();
    }
    engine::Camera* Camera() {
        auto* camera = engine::GameObject::Create("ui camera")->AddComponent<engine::Camera>();
        camera->SetTargetSize(800, 600);
        return camera;
    }
};

TEST_F(CanvasPoints, WithoutACameraTheScreenPointLiesOnThePlaneWhereItIs) {
    Vector3 world;
    ASSERT_TRUE(ScreenPointToPlaneOfRect(*Rect({0, 0, 3}), {120, 45}, nullptr, world));
    EXPECT_EQ(world, Vector3(120, 45, 3));
}

TEST_F(CanvasPoints, ThroughACameraTheLineMeetsThePlane) {
    engine::Camera* camera = Camera();
    Vector3 world;
    ASSERT_TRUE(ScreenPointToPlaneOfRect(*Rect({0, 0, 10}), {400, 300}, camera, world));
    EXPECT_LT((world - Vector3(0, 0, 10)).magnitude(), 1e-3f) << "the middle of the screen, straight ahead";
    ASSERT_TRUE(ScreenPointToPlaneOfRect(*Rect({0, 0, 10}), {800, 300}, camera, world));
    EXPECT_GT(world.x, 1);
    EXPECT_NEAR(world.z, 10, 1e-3f);
}

TEST_F(CanvasPoints, APlaneAlongTheLineOrBehindTheCameraIsMissed) {
    engine::Camera* camera = Camera();
    struct Case {
        const char* what;
        Vector3 at;
        engine::Quaternion facing;
    };
    const Case cases[] = {
        {"behind", {0, 0, -10}, engine::Quaternion::identity},
        {"edge on", {0, 0, 10}, engine::Quaternion::Euler(0, 90, 0)},
    };
    for (const Case& c : cases) {
        Vector3 world(7, 7, 7);
        EXPECT_FALSE(ScreenPointToPlaneOfRect(*Rect(c.at, c.facing), {400, 300}, camera, world)) << c.what;
        EXPECT_EQ(world, Vector3(7, 7, 7)) << c.what;
    }
}

}  // namespace
}  // namespace enginetest
