// The singleton, its hidden translation and render switch, walkable surfaces and their twins,
// primitive meshes and child lookups.

#include "NavigationFixture.h"

#include <filesystem>
#include <fstream>

#include "engine/object/Scene.h"
#include "engine/object/SceneManager.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/movement/navigation/ComponentExtensions.h"
#include "game/battle/movement/navigation/CustomNavMeshSurface.h"
#include "game/battle/movement/navigation/HiddenNavMeshSurface.h"
#include "game/battle/movement/navigation/PrimitiveMeshes.h"

namespace navigationtest {
namespace {

using Surfaces = NavigationTest;

CustomNavMeshSurface* Ground(Vector3 at) {
    GameObject* object = GameObject::Create("Ground");
    object->transform()->SetPosition(at);
    // The mesh is set before the surface is added, so the surface has it from the start.
    object->AddComponent<engine::MeshFilter>()->sharedMesh = PrimitiveMeshes::Plane();
    return object->AddComponent<CustomNavMeshSurface>();
}

TEST_F(Surfaces, OneSingletonAndTranslationChangesReachEveryTwinOnlyWhenNew) {
    CustomNavMesh* first = CustomNavMesh::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CustomNavMesh::Instance(), first);
    EXPECT_EQ(first->gameObject()->name, "CustomNavMesh (Singleton)");
    EXPECT_EQ(first->transform()->GetSiblingIndex(), 0);
    int singletons = 0;
    for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        // The comparison adds 1 or 0, so this counts the roots that carry the component.
        singletons += root->GetComponent<CustomNavMesh>() != nullptr;
    }
    EXPECT_EQ(singletons, 1);

    CustomNavMeshSurface* ground = Ground({2, 0, 3});
    CustomNavMeshAgent* walker = Walker({1, 0, 1});
    HiddenNavMeshSurface* twin = ground->HiddenSurface();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->transform()->position(), Vector3(1002, 0, 3));
    EXPECT_EQ(walker->HiddenAgent()->transform()->position(), Vector3(1001, 0, 1));

    int notified = 0;
    // The callback refers to a local counter, so it has to be unsubscribed before the test ends;
    // the token identifies it.
    const int token = CustomNavMesh::SubscribeHiddenTranslationUpdate([&] { ++notified; });
    CustomNavMesh::SetHiddenTranslation({1000, 0, 0});
    EXPECT_EQ(notified, 0);
    CustomNavMesh::SetHiddenTranslation({1000, 0, 0.000001f});
    EXPECT_EQ(notified, 0) << "closer than 1e-5 counts as equal";
    CustomNavMesh::SetHiddenTranslation({2000, 0, 0});
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(twin->transform()->position(), Vector3(2002, 0, 3));
    EXPECT_EQ(walker->HiddenAgent()->transform()->position(), Vector3(2001, 0, 1));
    CustomNavMesh::UnsubscribeHiddenTranslationUpdate(token);
    // The translation really changes here, back to where the mesh lies, and the counter stays at 1
    // because the callback is gone.
    CustomNavMesh::SetHiddenTranslation({1000, 0, 0});
    EXPECT_EQ(notified, 1);
}

TEST_F(Surfaces, ATwinIsReusedAcrossDisablingAndFollowsMeshAndRenderSwitch) {
    CustomNavMeshSurface* ground = Ground({0, 0, 0});
    HiddenNavMeshSurface* twin = ground->HiddenSurface();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->gameObject()->name, "(Hidden) Ground");
    auto* renderer = twin->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->enabled);
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->name, "HiddenSurface");
    EXPECT_EQ(twin->GetComponent<engine::MeshFilter>()->sharedMesh, PrimitiveMeshes::Plane());

    // Disabling keeps the twin, renamed and inactive, instead of destroying it. Enabling takes the
    // same object back, so pointers to it and to its renderer hold throughout the test.
    ground->SetEnabled(false);
    EXPECT_EQ(twin->gameObject()->name, "(Unused) Ground");
    EXPECT_FALSE(twin->gameObject()->activeSelf());
    ground->SetEnabled(true);
    EXPECT_EQ(twin->gameObject()->name, "(Hidden) Ground");
    EXPECT_TRUE(twin->gameObject()->activeSelf());
    EXPECT_EQ(ground->transform()->childCount(), 1) << "no second twin";
    EXPECT_EQ(ground->HiddenSurface(), twin);

    ground->SetMesh(PrimitiveMeshes::Quad());
    EXPECT_EQ(twin->GetComponent<engine::MeshFilter>()->sharedMesh, PrimitiveMeshes::Quad());

    CustomNavMesh::SetRenderHidden(false);
    EXPECT_FALSE(renderer->enabled);
    // The switch touches only the renderer; the twin keeps its mesh.
    EXPECT_NE(twin->GetComponent<engine::MeshFilter>()->sharedMesh, nullptr);
    CustomNavMesh::SetRenderHidden(true);
    EXPECT_TRUE(renderer->enabled);

    // Moving the surface takes the twin along; the next frame puts it exactly at the translation.
    ground->transform()->SetPosition({4, 0, 4});
    Frames(1);
    EXPECT_EQ(twin->transform()->position(), Vector3(1004, 0, 4));

    // A twin without a surface above it removes itself.
    GameObject* stray = GameObject::Create("stray");
    // The component removes itself while being added, so AddComponent already returns null.
    EXPECT_EQ(stray->AddComponent<HiddenNavMeshSurface>(), nullptr);
    EXPECT_EQ(stray->GetComponent<HiddenNavMeshSurface>(), nullptr);
}

TEST_F(Surfaces, SamplePositionAndRaycastAnswerInVisibleCoordinates) {
    engine::NavMeshHit hit;
    // The point is looked up at x = 998 on the hidden mesh and the hit is moved back to -2. It
    // starts 1 above the ground, within the search distance of 2.
    ASSERT_TRUE(CustomNavMesh::SamplePosition({-2, 1, 3}, hit, 2, engine::NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, -2, 0.01f);
    EXPECT_NEAR(hit.position.z, 3, 0.01f);
    EXPECT_TRUE(CustomNavMesh::Raycast({-5, 0, 0}, {8, 0, 0}, hit, engine::NavMesh::AllAreas));
    // The box's near face is at x = 4, and the walkable area ends about half a unit before it, so
    // the ray stops near 3.5.
    EXPECT_NEAR(hit.position.x, 3.5f, 0.3f);
}

TEST_F(Surfaces, AMissingMaterialReadsNoneAndIsLookedForAgain) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "nav-materials";
    // Clears what an interrupted run may have left; an old material file would make the first
    // lookup succeed.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "Materials");
    runtime.options().resourceRoot = root;
    EXPECT_EQ(CustomNavMesh::HiddenObstacleMaterial(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "Material not found: Materials/HiddenObstacle"), 1);
    std::ofstream(root / "Materials" / "HiddenObstacle.json") << R"({"shader": "Unlit/Color"})";
    // The failed lookup was not remembered, so the file written since is found. Success is
    // remembered: deleting the file below changes nothing.
    auto material = CustomNavMesh::HiddenObstacleMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shaderName, "Unlit/Color");
    std::filesystem::remove(root / "Materials" / "HiddenObstacle.json");
    EXPECT_EQ(CustomNavMesh::HiddenObstacleMaterial(), material) << "kept once loaded";
    std::filesystem::remove_all(root);
}

// A plain TEST without a runtime, so no scene is loaded. The calls must fall back quietly: the
// translation keeps its default, a subscription gets token 0, and queries find nothing.
TEST(NavigationWithoutScene, NoSingletonMeansDefaultsAndNothingFound) {
    engine::LogCapture log;
    EXPECT_EQ(CustomNavMesh::Instance(), nullptr);
    EXPECT_EQ(CustomNavMesh::HiddenTranslation(), Vector3(1000, 0, 0));
    EXPECT_EQ(CustomNavMesh::SubscribeHiddenTranslationUpdate([] {}), 0);
    CustomNavMesh::SetHiddenTranslation({5, 0, 0});
    engine::NavMeshHit hit;
    EXPECT_FALSE(CustomNavMesh::SamplePosition({0, 0, 0}, hit, 5, -1));
    EXPECT_EQ(CustomNavMesh::HiddenSurfaceMaterial(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "no loaded scene"), 3);
}

TEST(PrimitiveMeshesTest, BuiltInMeshesByTypeAndScaledCopies) {
    // The position in this list is the type number GetMesh takes, so the order matters: 0 is the
    // sphere, 3 the cube and 5 the quad. Numbers outside 0 to 5 give null.
    const char* names[] = {"New-Sphere.fbx", "New-Capsule.fbx", "New-Cylinder.fbx", "Cube.fbx", "New-Plane.fbx",
                           "Quad.fbx"};
    for (int type = 0; type < 6; ++type) {
        ASSERT_NE(PrimitiveMeshes::GetMesh(type), nullptr);
        EXPECT_EQ(PrimitiveMeshes::GetMesh(type)->name, names[type]);
    }
    EXPECT_EQ(PrimitiveMeshes::GetMesh(-1), nullptr);
    EXPECT_EQ(PrimitiveMeshes::GetMesh(6), nullptr);
    EXPECT_EQ(PrimitiveMeshes::Capsule()->bounds.size(), Vector3(1, 2, 1));
    EXPECT_EQ(PrimitiveMeshes::Quad()->normals.front(), Vector3(0, 0, -1));

    // Type 3 is the unit cube, so its bounds become the scale itself. The copy has its own
    // vertices, since built-in meshes are shared and must not change.
    auto scaled = PrimitiveMeshes::CreateScaledMesh(3, {2, 4, 1});
    ASSERT_NE(scaled, nullptr);
    EXPECT_EQ(scaled->bounds.size(), Vector3(2, 4, 1));
    EXPECT_EQ(PrimitiveMeshes::Cube()->bounds.size(), Vector3(1, 1, 1)) << "the source is left alone";
    auto flipped = PrimitiveMeshes::CreateScaledMesh(5, {1, 1, -1});
    // A negative z scale does not turn the normal round: it stays as on the source quad.
    EXPECT_EQ(flipped->normals.front(), Vector3(0, 0, -1));
    EXPECT_EQ(PrimitiveMeshes::CreateScaledMesh(9, Vector3::one), nullptr);
}

TEST(ComponentExtensionsTest, OnlyDirectChildrenCount) {
    engine::Runtime runtime;
    GameObject* parent = GameObject::Create("parent");
    // The parent's own filter and the grandchild's are decoys: a search that included the parent
    // or went deeper than one level would return them.
    parent->AddComponent<engine::MeshFilter>();
    GameObject* child = GameObject::Create("child", parent->transform());
    GameObject* grandchild = GameObject::Create("grandchild", child->transform());
    grandchild->AddComponent<engine::MeshFilter>();
    EXPECT_EQ(ComponentExtensions::GetComponentInImmediateChildren<engine::MeshFilter>(*parent->transform()), nullptr);
    EXPECT_TRUE(ComponentExtensions::GetComponentsInImmediateChildren<engine::MeshFilter>(*parent->transform()).empty());
    auto* first = GameObject::Create("second", parent->transform())->AddComponent<engine::MeshFilter>();
    auto* second = GameObject::Create("third", parent->transform())->AddComponent<engine::MeshFilter>();
    EXPECT_EQ(ComponentExtensions::GetComponentInImmediateChildren<engine::MeshFilter>(*parent->transform()), first);
    // The results come in sibling order, and the child without a filter is passed over without
    // leaving a null entry.
    EXPECT_EQ(ComponentExtensions::GetComponentsInImmediateChildren<engine::MeshFilter>(*parent->transform()),
              (std::vector<engine::MeshFilter*>{first, second}));
}

}  // namespace
}  // namespace navigationtest
