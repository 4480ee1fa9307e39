/*
 * Checks how the manager gathers members into render groups and draws each group with instancing.
 * A template is registered under a group id, members are added under the group they report, and a
 * rendered frame then leaves one draw record per mesh part and batch, which the tests read back.
 * Draws read placement and activity from the members at that moment, so a member may change after
 * it was added. The later tests cover members that switch group, leave or are destroyed while
 * listed, and the order in which manager and members may end.
 */
#include "game/core/RenderEntitiyManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"
#include "engine/render/Graphics.h"
#include "game/core/MeshEntity.h"
#include "game/data/StaticDatas.h"

namespace {

using engine::GameObject;
using engine::Graphics;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

// A member that is only placement, as an instanced bullet is.
struct Dot : Game::Weapon::IEntity {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    Vector3 scale = Vector3::one;
    // Matches the id most tests register their template under, so a dot joins a drawn group by
    // default.
    int group = 7;
    bool active = true;

    Vector3 Position() const override { return position; }
    void SetPosition(Vector3 value) override { position = value; }
    Quaternion Rotation() const override { return rotation; }
    void SetRotation(Quaternion value) override { rotation = value; }
    Vector3 Forward() const override { return rotation * Vector3::forward; }
    Vector3 Scale() const override { return scale; }
    int RenderGroupId() const override { return group; }
    // No transform stands behind a dot; its matrix has to come from the position, rotation and
    // scale above.
    engine::Transform* Root() const override { return nullptr; }
    bool IsActived() const override { return active; }
};

// The members are built in this order because the camera and the manager are objects of the
// runtime. The dots are declared after them and so are destroyed first, leaving their groups while
// the manager still exists.
class InstancedDrawing : public ::testing::Test {
protected:
    engine::LogCapture logs;
    std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
    engine::Camera* camera = GameObject::Create("camera")->AddComponent<engine::Camera>();
    RenderEntitiyManager* manager = GameObject::Create("renderer")->AddComponent<RenderEntitiyManager>();
    std::vector<std::unique_ptr<Dot>> dots;
    // The radius is a static that one test changes; it is saved here and restored in TearDown so
    // that the next test sees the usual value.
    float savedRadius = StaticDatas::PlayerVisibleRadius;

    void SetUp() override { Graphics::ClearRecords(); }
    void TearDown() override {
        StaticDatas::PlayerVisibleRadius = savedRadius;
        Graphics::ClearRecords();
    }

    // An object with a mesh of its own, optionally under `parent`.
    static GameObject* MeshObject(const char* name, engine::Transform* parent = nullptr) {
        // Without a parent the object is a template, which is registered but is not itself part of
        // the scene; with one it becomes a part below that parent.
        GameObject* object = parent ? GameObject::Create(name, parent) : GameObject::CreateTemplate(name);
        // The mesh has a name and no geometry, which is enough to tell from a draw record which
        // part it belongs to.
        object->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>(engine::Mesh{name, {}});
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(name));
        return object;
    }
    Dot* AddDot(Vector3 position, int group = 7) {
        dots.push_back(std::make_unique<Dot>());
        dots.back()->position = position;
        // The group must be set before Add, since the manager lists the member under the group it
        // reports at that moment.
        dots.back()->group = group;
        manager->Add(dots.back().get());
        return dots.back().get();
    }
    // Renders one frame and returns the number of instances in each draw, in draw order. An empty
    // result means nothing was drawn.
    std::vector<std::size_t> DrawSizes() {
        Graphics::RenderFrame();
        std::vector<std::size_t> sizes;
        for (const engine::InstancedDraw& draw : Graphics::frameDraws()) sizes.push_back(draw.matrices.size());
        return sizes;
    }
};

TEST_F(InstancedDrawing, MembersAreDrawnInBatchesOf1023ForTheCullingCameraOnly) {
    ASSERT_EQ(manager->Register(MeshObject("bullet"), true, 7), 7);
    for (int i = 0; i < 2500; ++i) AddDot(Vector3(0, 0, static_cast<float>(i % 20)));
    // Placed after it was added, so the matrix checked below also shows that placement is read
    // when drawing. Index 1023 is the first member of the second batch.
    dots[1023]->position = Vector3(1, 2, 3);
    dots[1023]->rotation = Quaternion::Euler(0, 90, 0);
    dots[1023]->scale = Vector3(2, 2, 2);

    // 2500 members split into two full batches of 1023 and a rest of 2500 − 2046 = 454.
    EXPECT_EQ(DrawSizes(), (std::vector<std::size_t>{1023, 1023, 454}));
    const engine::InstancedDraw& second = Graphics::frameDraws()[1];
    EXPECT_EQ(second.matrices[0], Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::Euler(0, 90, 0), Vector3(2, 2, 2)));
    // Members are culled for one camera, so the batch is drawn for that camera alone; another
    // would see a set not chosen for it.
    EXPECT_EQ(second.camera.Get(), camera);
    EXPECT_FALSE(second.forEveryCamera);
    EXPECT_EQ(second.castShadows, engine::ShadowCastingMode::Off);
    EXPECT_FALSE(second.receiveShadows);
    EXPECT_TRUE(second.material->enableInstancing);
}

TEST_F(InstancedDrawing, TheVisibilityRadiusIsInclusiveAndInactiveMembersTakeNoSlot) {
    StaticDatas::PlayerVisibleRadius = 30;
    manager->Register(MeshObject("bullet"), true, 7);
    // The inactive dot comes first in the list, so if it took a slot the first matrix below would
    // be its own.
    AddDot(Vector3(0, 0, 5))->active = false;
    AddDot(Vector3(30, 0, 0));             // exactly at the radius: drawn
    AddDot(Vector3(0, 0, 30.0001f));       // just beyond: not
    AddDot(Vector3(0, -18, 24));           // 30 away along a diagonal: drawn

    // 18² + 24² = 900 = 30², so the last dot lies exactly on the radius and height counts in the
    // distance. With the inactive and the too distant dot gone, two matrices remain, packed in the
    // order of adding.
    ASSERT_EQ(DrawSizes(), (std::vector<std::size_t>{2}));
    const auto& matrices = Graphics::frameDraws()[0].matrices;
    EXPECT_EQ(matrices[0].GetPosition(), Vector3(30, 0, 0));
    EXPECT_EQ(matrices[1].GetPosition(), Vector3(0, -18, 24));
}

TEST_F(InstancedDrawing, ATwoPartTemplateDrawsEveryMemberOncePerPartWithThePartsPlacement) {
    GameObject* prefab = MeshObject("body");
    prefab->transform()->SetPosition(Vector3(10, 0, 0));  // the root's own placement does not count
    GameObject* barrel = MeshObject("barrel", prefab->transform());
    barrel->transform()->SetLocalPosition(Vector3(0, 0, 1));
    barrel->transform()->SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    GameObject* hidden = MeshObject("hidden", prefab->transform());
    hidden->SetActive(false);  // inactive parts are not collected
    manager->Register(prefab, true, 7);
    AddDot(Vector3(1, 0, 0));
    AddDot(Vector3(2, 0, 0));

    // One draw for each part, and each holds both members; the hidden part adds none.
    ASSERT_EQ(DrawSizes(), (std::vector<std::size_t>{2, 2}));
    auto draws = Graphics::frameDraws();
    EXPECT_EQ(draws[0].mesh->name, "body");
    EXPECT_EQ(draws[1].mesh->name, "barrel");
    EXPECT_EQ(draws[0].matrices[1], Matrix4x4::Translate(Vector3(2, 0, 0)));
    // The member's matrix comes first and the part's placement second, so the part is placed
    // within the member: the second barrel lands at (2, 0, 1) at half size. The reverse order
    // would halve the member's offset too.
    EXPECT_EQ(draws[1].matrices[1],
              Matrix4x4::Translate(Vector3(2, 0, 0)) * Matrix4x4::TRS(Vector3(0, 0, 1), Quaternion::identity,
                                                                      Vector3(0.5f, 0.5f, 0.5f)));
    // Each part draws with a material copy of its own.
    EXPECT_NE(draws[1].material, barrel->GetComponent<engine::MeshRenderer>()->sharedMaterial());
}

TEST_F(InstancedDrawing, RegistrationKeepsTheFirstTemplateAndRefusesTemplatesWithoutAMesh) {
    GameObject* first = MeshObject("first");
    // Passing 0 asks for an id to be chosen, and the template's own instance id is used.
    const int id = manager->Register(first, false, 0);
    EXPECT_EQ(id, first->GetInstanceID());
    // Registering again under a known id succeeds and returns it, but the template is not
    // replaced; the draw at the end still shows the mesh "first".
    EXPECT_EQ(manager->Register(MeshObject("second"), false, id), id);

    GameObject* bare = GameObject::CreateTemplate("bare");
    // A return of 0 means refused, here because the template has no renderer at all.
    EXPECT_EQ(manager->Register(bare, false, 9), 0);
    GameObject* meshless = MeshObject("meshless");
    meshless->GetComponent<engine::MeshFilter>()->sharedMesh.reset();
    GameObject* parent = MeshObject("parent");
    meshless->transform()->SetParent(parent->transform());
    EXPECT_EQ(manager->Register(parent, true, 9), 0);  // one renderer without a mesh spoils the whole
    EXPECT_FALSE(manager->IsRegistered(9));

    AddDot(Vector3(), id);
    AddDot(Vector3(), 9);  // listed, never drawn
    // Only the member of the first group is drawn. The one under 9 waits in a group that has no
    // template.
    ASSERT_EQ(DrawSizes(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(Graphics::frameDraws()[0].mesh->name, "first");
}

TEST_F(InstancedDrawing, AMemberLeavesTheGroupItJoinedEvenAfterItsGroupChanged) {
    manager->Register(MeshObject("bullet"), true, 7);
    manager->Register(MeshObject("shell"), true, 9);
    Dot* moved = AddDot(Vector3(), 7);
    Dot* stays = AddDot(Vector3(1, 0, 0), 7);
    moved->group = 9;  // its data changed while it was listed
    // Removal has to go by the group the dot was listed under, 7, and not by the 9 it reports now;
    // otherwise a stale pointer would stay in group 7.
    manager->Del(moved);
    EXPECT_EQ(manager->Members(7), (std::vector<Game::Weapon::IEntity*>{stays}));
    EXPECT_TRUE(manager->Members(9).empty());
    ASSERT_EQ(DrawSizes(), (std::vector<std::size_t>{1}));

    // Added again, it is listed once, under its group of now.
    manager->Add(moved);
    // The second Add must not list the dot twice, or it would be drawn twice in every frame.
    manager->Add(moved);
    EXPECT_EQ(manager->Members(9), (std::vector<Game::Weapon::IEntity*>{moved}));
    stays->group = 9;
    // Adding a member that is still listed elsewhere moves it: it leaves 7 and goes to the end of
    // 9.
    manager->Add(stays);
    EXPECT_TRUE(manager->Members(7).empty());
    EXPECT_EQ(manager->Members(9), (std::vector<Game::Weapon::IEntity*>{moved, stays}));

    // A mesh entity whose group setting changes while it is enabled leaves from where it joined.
    GameObject* placed = GameObject::Create("placed");
    GameObject* rock = MeshObject("rock", placed->transform());
    // Inactive while the component is added, so the group id is set before the entity is enabled
    // and joins.
    placed->SetActive(false);
    auto* entity = rock->AddComponent<MeshEntity>();
    entity->_renderGroupId = 12;
    placed->SetActive(true);
    ASSERT_EQ(manager->Members(12).size(), 1u);
    entity->_renderGroupId = 13;
    // The entity joined under 12 and now says 13. It must leave 12, and no trace may appear in 13.
    placed->SetActive(false);
    EXPECT_TRUE(manager->Members(12).empty());
    EXPECT_TRUE(manager->Members(13).empty());
    // Enabled again it joins under 13, so destroying it while enabled must clear that group too.
    placed->SetActive(true);
    engine::Object::DestroyImmediate(placed);
    EXPECT_TRUE(manager->Members(13).empty());
}

TEST_F(InstancedDrawing, MembersThatGoAreNeverDrawnAndTheFrameSqueezesThemOutInOrder) {
    manager->Register(MeshObject("bullet"), true, 7);
    for (int i = 0; i < 6; ++i) AddDot(Vector3(static_cast<float>(i), 0, 0));
    // One member leaves by Del and another by being destroyed. Both leave gaps that this frame's
    // draw has to skip before anything has squeezed the list, so 6 − 2 = 4 are drawn.
    manager->Del(dots[1].get());
    dots[3].reset();  // a record destroyed while listed leaves by itself
    ASSERT_EQ(DrawSizes(), (std::vector<std::size_t>{4}));
    runtime->Step(0.1f);  // the frame's end squeezes the group
    // Drops the records of the earlier draw, so the sizes and positions read next belong to the
    // squeezed list alone.
    Graphics::ClearRecords();
    ASSERT_EQ(DrawSizes(), (std::vector<std::size_t>{4}));
    std::vector<float> xs;
    for (const Matrix4x4& matrix : Graphics::frameDraws()[0].matrices) xs.push_back(matrix.GetPosition().x);
    // Dots 1 and 3 are gone and the others keep their order, so the list was closed up and not
    // filled from its end.
    EXPECT_EQ(xs, (std::vector<float>{0, 2, 4, 5}));
    ASSERT_EQ(manager->Members(7).size(), 4u);
    EXPECT_EQ(manager->Members(7)[2], dots[4].get());

    // The manager ends first: its members are let go, and their own end touches nothing of it.
    engine::Object::DestroyImmediate(manager->gameObject());
    // The manager is already destroyed here, so the dots must no longer try to leave their groups
    // through it.
    dots.clear();
}

TEST_F(InstancedDrawing, MeshEntitiesJoinTheirGroupWhileEnabledAndCleanupForgetsEverything) {
    GameObject* rock = GameObject::Create("rock");
    rock->transform()->SetPosition(Vector3(3, 0, 0));
    rock->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>(engine::Mesh{"rock", {}});
    auto* renderer = rock->AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(std::make_shared<engine::Material>("stone"));
    // The entity is given this child as its root, so the drawn matrix should carry the child's
    // scale of 4 and not the rock's own scale of 1.
    GameObject* scaled = GameObject::Create("scaled", rock->transform());
    scaled->transform()->SetLocalScale(Vector3(4, 4, 4));
    rock->SetActive(false);
    auto* entity = rock->AddComponent<MeshEntity>();
    entity->_renderGroupId = 12;
    entity->_root = engine::Ref<engine::Transform>(scaled->transform());
    // Enabling does it all: the entity registers its own mesh under group 12 and joins it, with no
    // Register call in the test.
    rock->SetActive(true);

    EXPECT_TRUE(manager->IsRegistered(12));
    // The object's own renderer is switched off, since the instanced draw now shows the mesh and
    // it would otherwise appear twice.
    EXPECT_FALSE(renderer->enabled);
    ASSERT_EQ(DrawSizes(), (std::vector<std::size_t>{1}));
    EXPECT_EQ(Graphics::frameDraws()[0].matrices[0].lossyScale(), Vector3(4, 4, 4));

    rock->SetActive(false);
    // Disabling takes the entity out of the list, and the next activation puts it back so that
    // Cleanup has a listed member to forget.
    EXPECT_TRUE(manager->Members(12).empty());
    rock->SetActive(true);
    // Cleanup forgets groups and templates and also withdraws the shared instance, though the
    // manager object itself still exists and can be asked.
    manager->Cleanup();
    EXPECT_EQ(RenderEntitiyManager::Instance(), nullptr);
    EXPECT_FALSE(manager->IsRegistered(12));
    rock->SetActive(false);
    rock->SetActive(true);  // no manager: ignored
    // The entity was switched off and on after the cleanup. No group may have come back, neither
    // from its leaving nor from its joining.
    EXPECT_EQ(manager->GroupCount(), 0);
    EXPECT_TRUE(DrawSizes().empty());
}

}  // namespace
