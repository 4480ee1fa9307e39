// Destroyable map units: set-up from a tile, tool hits, falling, rewards and regrowth.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/movement/Unit.h"
#include "game/server/GameHelper.h"

namespace {

using agenttest::Child;

TroopInfo Kind(int id, int hp, bool invincible = false) {
    TroopInfo kind;
    kind.Id = id;
    kind.Info.emplace();
    kind.Info->maxHp = hp;
    kind.IsInvincible = invincible;
    return kind;
}

class UnitTest : public agenttest::AgentTest {
protected:
    // A tile object: a root with optional child pieces that carry colliders.
    Unit* MakeUnit(const char* name, int collidingChildren = 0, const char* tag = "Untagged") {
        engine::GameObject* root = engine::GameObject::Create(name);
        made.emplace_back(root);
        root->tag = tag;
        root->AddComponent<engine::BoxCollider>();
        for (int i = 0; i < collidingChildren; ++i) Child(root, "Piece")->AddComponent<engine::BoxCollider>();
        Child(root, "Leaves");
        return root->AddComponent<Unit>();
    }

    void TearDown() override {
        for (const auto& object : made) engine::Object::Destroy(object.Get());
        AgentTest::TearDown();
    }

    std::vector<engine::Ref<engine::GameObject>> made;
};

TEST_F(UnitTest, SetUpFromATileGivesIdsLayerPartsAndTwoHitsUntilInitialised) {
    Unit* tree = MakeUnit("Tree", 0);
    Unit* rock = MakeUnit("Rock", 2);
    EXPECT_GT(tree->UniqueId, 0);
    EXPECT_NE(tree->UniqueId, rock->UniqueId);
    EXPECT_EQ(tree->Health, 2);
    EXPECT_EQ(tree->MaxHealth, 2);
    EXPECT_EQ(tree->ClassId(), 0);
    EXPECT_EQ(tree->DamageableType(), TDamageable::Unit);
    EXPECT_TRUE(tree->IsAliving());
    // Everything of the unit sits on the obstacle layer that bullets and the hero's casts see.
    EXPECT_EQ(rock->gameObject()->layer, GameHelper::ObstacleLayer);
    for (int i = 0; i < rock->transform()->childCount(); ++i) {
        EXPECT_EQ(rock->transform()->GetChild(i)->gameObject()->layer, GameHelper::ObstacleLayer);
    }
    // Pieces with colliders become kinematic loose parts; without pieces the unit itself gets the body.
    const engine::Transform& rockRoot = *rock->transform();
    int bodies = 0;
    for (int i = 0; i < rockRoot.childCount(); ++i) {
        if (auto* body = rockRoot.GetChild(i)->gameObject()->GetComponent<engine::Rigidbody>()) {
            EXPECT_TRUE(body->isKinematic);
            ++bodies;
        }
    }
    EXPECT_EQ(bodies, 2);
    EXPECT_EQ(rock->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
    ASSERT_NE(tree->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_TRUE(tree->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic);
}

TEST_F(UnitTest, BarrelPartsAreItsMeshPieces) {
    engine::GameObject* root = engine::GameObject::Create("Barrel");
    made.emplace_back(root);
    root->tag = "Barrel";
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* piece = Child(root, "Stave");
        piece->AddComponent<engine::MeshRenderer>();
        if (i < 2) piece->AddComponent<engine::BoxCollider>();
    }
    root->AddComponent<Unit>();
    int bodies = 0;
    for (int i = 0; i < root->transform()->childCount(); ++i) {
        bodies += root->transform()->GetChild(i)->gameObject()->GetComponent<engine::Rigidbody>() != nullptr;
    }
    EXPECT_EQ(bodies, 3);
    EXPECT_EQ(root->GetComponent<engine::Rigidbody>(), nullptr);
}

TEST_F(UnitTest, InitTakesACopyOfTheKindWithItsHealth) {
    struct Case {
        const char* what;
        std::optional<int> hp;
        int expected;
    };
    for (const Case& c : {Case{"stats", 3, 3}, Case{"no stats", std::nullopt, 0}}) {
        SCOPED_TRACE(c.what);
        Unit* unit = MakeUnit("Tree");
        TroopInfo kind = Kind(7, c.hp.value_or(0));
        if (!c.hp) kind.Info.reset();
        unit->Init(kind);
        kind.Id = 99;  // the unit holds its own copy
        EXPECT_EQ(unit->Health, c.expected);
        EXPECT_EQ(unit->MaxHealth, c.expected);
        EXPECT_EQ(unit->ClassId(), 7);
        ASSERT_NE(unit->Info(), nullptr);
        EXPECT_EQ(unit->Info()->Id, 7);
    }
}

TEST_F(UnitTest, TheTileSetsSideStackAndSize) {
    Unit* rock = MakeUnit("Rock");
    rock->GroupId = AgentUtils::GroupEnemyId;
    rock->StackType = StackType::Stone;
    rock->BodyRadius = 0.8f;
    rock->BodyHeight = 1.6f;
    rock->transform()->SetPosition({2, 0, 3});
    EXPECT_EQ(rock->FeetPosition(), engine::Vector3(2, 0, 3));
    EXPECT_EQ(rock->BodyPosition(), engine::Vector3(2, 1, 3));
    EXPECT_EQ(rock->Owner(), nullptr);
}

}  // namespace
