/*
 * Checks how a bullet template becomes a list of mesh, material and local matrix entries, and how
 * bullets sharing a render group are drawn from that list. The first tests build small templates
 * from named parts and read the entries back by mesh name. The later ones fire bullets through the
 * fixture and look at what the drawing manager registered or what one rendered frame recorded.
 * Draw records outlive a frame, so the group test clears them around each frame it counts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "BulletFixture.h"
#include "engine/render/Graphics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "game/battle/bullets/RenderInfo.h"

namespace bullettest {
namespace {

using engine::GameObject;
using engine::Vector3;

// The name is given to the object, its mesh and its material alike, so an entry can be traced back
// to its part. Without a mesh the filter is still added but its sharedMesh stays unset, which is
// the broken case.
GameObject* Part(const char* name, engine::Transform* parent, bool withMesh = true) {
    GameObject* object = GameObject::Create(name, parent);
    auto* filter = object->AddComponent<engine::MeshFilter>();
    if (withMesh) filter->sharedMesh = std::make_shared<engine::Mesh>(engine::Mesh{name, {}});
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>(name));
    return object;
}

TEST_F(BulletTest, RenderInfosComeFromTheActiveMeshesInHierarchyOrder) {
    GameObject* bare = GameObject::CreateTemplate("bare");
    Part("first", bare->transform())->transform()->SetLocalPosition(Vector3(0, 0, 1));
    Part("second", bare->transform());
    Part("hidden", bare->transform())->SetActive(false);
    // The root has no mesh of its own, so both entries must come from its children. The inactive
    // one is left out without failing the template.
    auto infos = Game::Weapon::RenderInfo::FromMeshTemplate(bare, true);
    ASSERT_TRUE(infos);
    ASSERT_EQ(infos->size(), 2u);
    EXPECT_EQ((*infos)[0].mesh->name, "first");
    EXPECT_EQ((*infos)[0].localMatrix.GetPosition(), Vector3(0, 0, 1));
    EXPECT_EQ((*infos)[1].mesh->name, "second");
    EXPECT_TRUE((*infos)[0].mat->enableInstancing);
    EXPECT_FALSE((*infos)[0].mat == nullptr);

    // One renderer without its mesh spoils the whole template.
    Part("broken", bare->transform(), false);
    EXPECT_FALSE(Game::Weapon::RenderInfo::FromMeshTemplate(bare, true));
}

// A null parent makes a template root, otherwise the object becomes a child of an existing one.
GameObject* Particles(const char* name, engine::Transform* parent, bool withMesh = true) {
    GameObject* object = parent ? GameObject::Create(name, parent) : GameObject::CreateTemplate(name);
    object->AddComponent<engine::ParticleSystem>();
    auto* renderer = object->AddComponent<engine::ParticleSystemRenderer>();
    if (withMesh) renderer->mesh = std::make_shared<engine::Mesh>(engine::Mesh{name, {}});
    renderer->SetSharedMaterial(std::make_shared<engine::Material>(name));
    return object;
}

// An empty optional and an empty list both give no names, so tests that care about the difference
// check the optional itself.
std::vector<std::string> MeshNames(const std::optional<std::vector<Game::Weapon::RenderInfo>>& infos) {
    std::vector<std::string> names;
    if (infos) {
        for (const auto& info : *infos) names.push_back(info.mesh->name);
    }
    return names;
}

TEST_F(BulletTest, ParticleTemplatesGiveTheirParticleMeshesAndAPlainOneItsOwnMesh) {
    using Game::Weapon::RenderInfo;
    GameObject* fx = Particles("spark", nullptr);
    Particles("smoke", fx->transform())->transform()->SetLocalPosition(Vector3(0, 2, 0));
    Part("plain", fx->transform());
    Particles("off", fx->transform())->SetActive(false);
    auto all = RenderInfo::FromTemplate(fx, true);
    EXPECT_EQ(MeshNames(all), (std::vector<std::string>{"spark", "smoke"})) << "mesh renderers count only alone";
    ASSERT_TRUE(all);
    EXPECT_EQ((*all)[1].localMatrix.GetPosition(), Vector3(0, 2, 0));
    EXPECT_TRUE((*all)[1].mat->enableInstancing);
    // With false only the root is read, so the active child "smoke" drops out as well.
    EXPECT_EQ(MeshNames(RenderInfo::FromTemplate(fx, false)), (std::vector<std::string>{"spark"}));

    GameObject* plain = GameObject::CreateTemplate("plainFx");
    plain->AddComponent<engine::MeshFilter>()->sharedMesh = std::make_shared<engine::Mesh>(engine::Mesh{"plainFx", {}});
    plain->AddComponent<engine::MeshRenderer>();
    // Without a particle system the root's own mesh is the fallback, but only with false. The same
    // template with true yields no list.
    EXPECT_EQ(MeshNames(RenderInfo::FromTemplate(plain, false)), (std::vector<std::string>{"plainFx"}));
    EXPECT_FALSE(RenderInfo::FromTemplate(plain, true)) << "nothing collected";

    // A particle system whose renderer draws no mesh spoils the whole template.
    Particles("flat", fx->transform(), false);
    // The same call succeeded above, so the added child alone accounts for the failure.
    EXPECT_FALSE(RenderInfo::FromTemplate(fx, true));
    EXPECT_FALSE(RenderInfo::FromTemplate(Particles("flatRoot", nullptr, false), false));
}

TEST_F(BulletTest, AKindWithNothingToDrawBecomesOrdinary) {
    // Bite's template has no mesh at all: the kind's bullets are objects of their own.
    AddRow(R"({"Id": 11, "Prefab": "EnemySkills/Bullets/Bite", "RenderGroupId": 5})");
    BulletEntity* bullet = Fire(11);
    ASSERT_NE(bullet, nullptr);
    // The row asks for group 5, yet the bullet reports 0, is spawned from the object pool and
    // leaves group 5 unregistered.
    EXPECT_EQ(bullet->RenderGroupId(), 0);
    EXPECT_FALSE(bullet->IsInstanced());
    EXPECT_TRUE(GamePoolManager::instance.IsSpawned(bullet->transform.Get()));
    EXPECT_FALSE(drawing->IsRegistered(5));
}

TEST_F(BulletTest, TwoKindsOfOneGroupAreDrawnWithTheMeshesOfTheFirstSpawned) {
    AddRow(R"({"Id": 1, "Prefab": "Weapons/Bullets/PistolBullet", "RenderGroupId": 7})");
    AddRow(R"({"Id": 2, "Prefab": "Weapons/Bullets/ShotgunPellet", "RenderGroupId": 7})");
    // Kind 2 is fired before kind 1 on purpose: spawn order, not id order, decides whose meshes
    // group 7 gets.
    BulletEntity* pellet = Fire(2, Vector3(1, 0, 0));
    BulletEntity* pistol = Fire(1, Vector3(2, 0, 0));
    ASSERT_TRUE(pellet && pistol);
    EXPECT_EQ(pistol->RenderGroupId(), 7);
    engine::Graphics::ClearRecords();
    engine::GameObject::Create("camera")->AddComponent<engine::Camera>();
    engine::Graphics::RenderFrame();
    const auto& draws = engine::Graphics::frameDraws();
    ASSERT_EQ(draws.size(), 1u);  // the pellet's one sphere, for both bullets
    EXPECT_EQ(draws[0].mesh->name, "Sphere");
    // One matrix for each bullet, so the pistol bullet is drawn with the pellet's sphere too.
    EXPECT_EQ(draws[0].matrices.size(), 2u);
    engine::Graphics::ClearRecords();

    // The next battle registers the group again, from the kind spawned first there.
    GameWorld::ReleaseBattleBullets();
    // A new manager starts without the group, so the pistol bullet fired next supplies the meshes,
    // giving two draws where the pellet gave one.
    drawing = engine::GameObject::Create("drawing2")->AddComponent<RenderEntitiyManager>();
    Fire(1);
    engine::Graphics::RenderFrame();
    ASSERT_EQ(engine::Graphics::frameDraws().size(), 2u);  // the pistol bullet's two parts
    engine::Graphics::ClearRecords();
}

}  // namespace
}  // namespace bullettest
