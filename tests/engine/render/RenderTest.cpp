/*
 * Checks how cameras map between world, viewport and screen points, which camera counts as the
 * main one, and how materials, renderer bounds and sprites behave. The camera tests share a screen
 * twice as wide as high, so their expected numbers can be worked out by hand from the field of
 * view or the orthographic size. Projected points carry their depth in front of the camera as z,
 * which is what lets a screen point be turned back into a world point. The material and sprite
 * tests without the fixture need neither a runtime nor a screen size.
 */
#include <gtest/gtest.h>

#include "engine/math/MathTestUtil.h"
#include "engine/object/RuntimeFixture.h"
#include "engine/render/ScopedScreen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"

namespace enginetest {
namespace {

using engine::Bounds;
using engine::Camera;
using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Quaternion;
using engine::Renderer;
using engine::Vector3;

// One tolerance serves unit directions and pixel coordinates alike: near 1000 neighbouring floats
// lie about 0.00006 apart, so the rounding of several steps still fits.
void ExpectNear(Vector3 actual, Vector3 expected) { mathtest::ExpectNear(actual, expected, 1e-3f); }

// A 1000 x 500 screen for the duration of a test.
class RenderTest : public RuntimeTest {
protected:
    // As a member it is set before the test body makes a camera and put back after the body ends,
    // also when an assertion leaves the test early.
    ScopedScreen screen{1000, 500};

    Camera* MakeCamera(Vector3 position = {}, Quaternion rotation = Quaternion::identity) {
        GameObject* object = GameObject::Create("camera");
        object->transform()->SetPositionAndRotation(position, rotation);
        return object->AddComponent<Camera>();
    }
};

TEST_F(RenderTest, PerspectiveCameraProjectsThroughItsFrustum) {
    Camera* camera = MakeCamera();
    camera->fieldOfView = 90.0f;  // half height = depth, half width = 2 x depth on a 2:1 screen
    struct Case {
        Vector3 world;
        Vector3 screen;
    };
    // At depth 10 the view reaches 20 to the side and 10 up, so {20, 10, 10} is the top right
    // corner. At depth 2 it reaches 4 to the side, so x = 2 lies halfway from the centre to the
    // right edge: 500 + 250 = 750. Screen y grows upwards from the bottom edge.
    const Case cases[] = {
        {{0, 0, 10}, {500, 250, 10}},
        {{20, 10, 10}, {1000, 500, 10}},
        {{-20, -10, 10}, {0, 0, 10}},
        {{2, 0, 2}, {750, 250, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.world.x);
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
    }
    ExpectNear(camera->WorldToViewportPoint({20, 10, 10}), {1, 1, 10});
}

TEST_F(RenderTest, TurnedAndMovedCameraRoundTrips) {
    Camera* camera = MakeCamera({3, 4, -5}, Quaternion::Euler(20, 90, 0));
    // A point straight ahead has to land in the middle of the screen whatever the camera's pose,
    // with its distance as the depth.
    const Vector3 ahead = camera->transform()->position() + camera->transform()->forward() * 7.0f;
    ExpectNear(camera->WorldToScreenPoint(ahead), {500, 250, 7});
    const Vector3 point{10, 2, -3};
    ExpectNear(camera->ScreenToWorldPoint(camera->WorldToScreenPoint(point)), point);
}

TEST_F(RenderTest, OrthographicCameraKeepsSizeAtEveryDepth) {
    Camera* camera = MakeCamera();
    camera->orthographic = true;
    // The size is half the view's height; the 2:1 screen makes half the width 10, so {10, 5} is
    // the top right corner at both depths.
    camera->orthographicSize = 5.0f;
    ExpectNear(camera->WorldToViewportPoint({10, 5, 3}), {1, 1, 3});
    ExpectNear(camera->WorldToViewportPoint({10, 5, 300}), {1, 1, 300});
    // Pixel {0, 0} is the bottom left corner. The ray runs parallel to the view direction instead
    // of spreading from the eye.
    const engine::Ray ray = camera->ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.origin, {-10, -5, camera->nearClipPlane});
    ExpectNear(ray.direction, Vector3::forward);
}

TEST_F(RenderTest, ScreenRayStartsOnTheNearPlaneAndLeavesTheEye) {
    Camera* camera = MakeCamera({0, 1, 0});
    camera->fieldOfView = 90.0f;
    // The middle of the right edge: at the near plane's depth the view reaches twice that depth to
    // the side, which gives both the origin's x and the 2 to 1 slope of the direction.
    const engine::Ray ray = camera->ScreenPointToRay({1000, 250, 0});
    ExpectNear(ray.origin, {2 * camera->nearClipPlane, 1, camera->nearClipPlane});
    ExpectNear(ray.direction, Vector3(2, 0, 1).normalized());
}

TEST_F(RenderTest, TargetSizeOverridesTheScreen) {
    Camera* camera = MakeCamera();
    // The centre moves to {100, 50}, so projection follows the target size too and not just the
    // reported width.
    camera->SetTargetSize(200, 100);
    EXPECT_EQ(camera->pixelWidth(), 200);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 1}), {100, 50, 1});
    camera->ClearTargetSize();
    EXPECT_EQ(camera->pixelWidth(), 1000);
}

TEST_F(RenderTest, MainIsTheFirstEnabledCameraTaggedMain) {
    Camera* untagged = MakeCamera();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera();
    first->gameObject()->tag = "MainCamera";
    Camera* second = MakeCamera();
    second->gameObject()->tag = "MainCamera";
    EXPECT_EQ(Camera::main(), first);
    // A disabled camera keeps its tag but is passed over, so the next tagged one takes its place.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // With the first camera still disabled, no candidate is left. The result must be null at once,
    // not just after the next frame.
    engine::Object::Destroy(second->gameObject());
    EXPECT_EQ(Camera::main(), nullptr);  // on its way out
    Frames(1);
    EXPECT_EQ(Camera::main(), nullptr);
    (void)untagged;
}

TEST(Material, PropertiesByNameAndIndependentCopies) {
    Material original("UIGray", "UI/Gray");
    // An unset float reads as zero, so HasProperty is what tells it from one that was set to zero.
    EXPECT_EQ(original.GetFloat("_Gray"), 0.0f);  // never set
    EXPECT_FALSE(original.HasProperty("_Gray"));
    original.SetFloat("_Gray", 1.0f);
    original.SetColor("_Color", Color::red);
    original.SetVector("_Offset", {1, 2, 3, 4});
    original.SetTexture("_MainTex", "UIAssets/atlas");
    Material copy = original;
    copy.SetFloat("_Gray", 0.5f);
    // The form without a name writes the entry called "_Color", the same one that color() reads.
    copy.SetColor(Color::blue);
    EXPECT_EQ(original.GetFloat("_Gray"), 1.0f);
    EXPECT_EQ(original.color(), Color::red);
    EXPECT_EQ(copy.GetFloat("_Gray"), 0.5f);
    EXPECT_EQ(copy.GetVector("_Offset"), engine::Vector4(1, 2, 3, 4));
    EXPECT_EQ(copy.GetTexture("_MainTex"), "UIAssets/atlas");
    EXPECT_EQ(copy.shaderName, "UI/Gray");
}

TEST(Material, TextureOffsetAndScaleAreKeptApartAndCopied) {
    Material material;
    EXPECT_EQ(material.mainTextureScale(), engine::Vector2(1, 1));  // never set
    EXPECT_EQ(material.mainTextureOffset(), engine::Vector2(0, 0));
    material.SetMainTextureScale({0.25f, 0.5f});
    material.SetMainTextureOffset({0.75f, 0.5f});
    // Setting just the offset must leave the scale at its default of one; a scale of zero would
    // collapse the texture to a single point.
    material.SetTextureOffset("_Mask", {0.1f, 0.2f});
    EXPECT_EQ(material.mainTextureScale(), engine::Vector2(0.25f, 0.5f));  // setting the offset kept it
    EXPECT_EQ(material.GetTextureScale("_Mask"), engine::Vector2(1, 1));
    Material copy = material;
    copy.SetMainTextureOffset({0, 0});
    EXPECT_EQ(material.mainTextureOffset(), engine::Vector2(0.75f, 0.5f));
    EXPECT_EQ(copy.mainTextureScale(), engine::Vector2(0.25f, 0.5f));
}

TEST_F(RenderTest, RendererBoundsFollowTheTransform) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});
    child->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
    auto* renderer = child->AddComponent<Renderer>();
    renderer->SetLocalBounds(Bounds({0, 0, 0}, {1, 2, 4}));  // turned: 4 along x, 1 along z, then doubled
    const Bounds world = renderer->bounds();
    // The child's local x of 1 is doubled by the parent's scale and added to the parent's 10.
    ExpectNear(world.center, {12, 0, 0});
    ExpectNear(world.size(), {8, 4, 2});
}

TEST_F(RenderTest, RendererMaterialIsItsOwnCopy) {
    auto shared = std::make_shared<Material>("Shared");
    auto* a = GameObject::Create("a")->AddComponent<Renderer>();
    auto* b = GameObject::Create("b")->AddComponent<Renderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first call to material() replaces the renderer's shared material with a private copy, so
    // the write does not reach b.
    a->material()->SetFloat("_Cutoff", 0.5f);
    EXPECT_EQ(a->material(), a->material());  // copied once
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(shared->GetFloat("_Cutoff"), 0.0f);
    EXPECT_EQ(b->sharedMaterial(), shared);
    // The clone must copy the material again for itself, although the one it starts from was
    // already private to a.
    auto* copy = engine::Object::Instantiate(a);
    copy->material()->SetFloat("_Cutoff", 0.9f);
    EXPECT_EQ(a->material()->GetFloat("_Cutoff"), 0.5f);
}

TEST(Sprite, LoadFindsOnlyAddedPaths) {
    // The sprite's name is the last part of its path, yet loading takes the full path. Added
    // sprites are kept outside any object of this test, so the clearing below also keeps them from
    // later tests.
    engine::Sprite::Add(engine::Sprite::Make("UIAssets/LangSprites/btn_ok", {0, 0, 64, 32}));
    const auto sprite = engine::Sprite::Load("UIAssets/LangSprites/btn_ok");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, "btn_ok");
    EXPECT_EQ(sprite->rect.width, 64.0f);
    EXPECT_EQ(engine::Sprite::Load("btn_ok"), nullptr);
    engine::Sprite::ClearLoaded();
    EXPECT_EQ(engine::Sprite::Load("UIAssets/LangSprites/btn_ok"), nullptr);
}

}  // namespace
}  // namespace enginetest
