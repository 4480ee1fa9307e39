// Destroyable map units: set-up from a tile, tool hits, falling, rewards and regrowth.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/actor/AgentTestFixture.h"
#include "game/battle/flow/SurvivalRewardInfo.h"
#include "game/battle/movement/Unit.h"
#include "game/battle/spawn/TileMapPart.h"
#include "game/core/GameTaskDispatcher.h"
#include "game/defense/DefenseResInfo.h"
#include "game/server/GameHelper.h"

namespace {

using agenttest::Child;

// The hit points land in the optional stats block, from which Init takes both current and maximum
// health. A test that needs a kind without stats resets that block afterwards.
TroopInfo Kind(int id, int hp, bool invincible = false) {
    TroopInfo kind;
    kind.Id = id;
    kind.Info.emplace();
    kind.Info->maxHp = hp;
    kind.IsInvincible = invincible;
    return kind;
}

// Units are built in code, hit through OnHurt and then stepped frame by frame, because falling,
// rewards and regrowth all happen over later frames. Payments are observed in two places: prop
// drops in the world's queue, coins in the granted list.
class UnitTest : public agenttest::AgentTest {
protected:
    // A tile object: a root with optional child pieces that carry colliders.
    Unit* MakeUnit(const char* name, int collidingChildren = 0, const char* tag = "Untagged") {
        engine::GameObject* root = engine::GameObject::Create(name);
        made.emplace_back(root);
        root->tag = tag;
        root->AddComponent<engine::BoxCollider>();
        for (int i = 0; i < collidingChildren; ++i) Child(root, "Piece")->AddComponent<engine::BoxCollider>();
        // This child gets no collider here, so an untagged unit must not count it among its loose
        // parts.
        Child(root, "Leaves");
        // The unit comes last because it sets itself up when added: the tag, colliders and
        // children must already be there for it to pick its parts and set their layers.
        return root->AddComponent<Unit>();
    }

    void SetUp() override {
        AgentTest::SetUp();
        ASSERT_TRUE(Game::Utils::GameTaskDispatcher::Instance());
        Game::Utils::GameTaskDispatcher::Start();
        // A fixed seed makes anything drawn from the engine's random numbers repeat from run to
        // run.
        engine::Random::InitState(11);
        world->IsBattleStarted = true;
        // Prop drops are queued in this manager, so it has to exist before a unit falls and before
        // QueuedDrops reads it.
        world->playerUpdateManager.emplace();
        // The hook is static and captures this fixture, so it must be cleared before the fixture
        // goes away.
        GameWorld::DoGameReward = [this](const SurvivalRewardInfo& reward, SkillGroup group) {
            granted.push_back({reward.Id, static_cast<int>(group)});
        };
    }

    void TearDown() override {
        // The hook goes first, so nothing that happens during the rest of the clean-up can call
        // into this fixture.
        GameWorld::DoGameReward = nullptr;
        for (const auto& object : made) engine::Object::Destroy(object.Get());
        Game::Utils::GameTaskDispatcher::Stop();
        AgentTest::TearDown();
    }

    // A resource row for the kind: a prop reward (a known prop row) and a coin reward.
    void AddResourceRow(int kindId, int intervalMs) {
        auto row = std::make_shared<DefenseResInfo>();
        row->Id = kindId;
        // The interval is in milliseconds and runs from the moment the unit falls apart, not from
        // the last hit. For a tree that tips for about 1.2 s, 10000 means it is back about 11.2 s
        // after the felling hit.
        row->Interval = intervalMs;
        SurvivalRewardInfo prop;
        prop.Type = SurvivalRewardType::Prop;
        // Any existing prop row will do, but the table must not be empty, or reading its first
        // entry is undefined.
        prop.Id = GameDataManager::PropInfoDict->begin()->first;
        SurvivalRewardInfo coin;
        coin.Type = SurvivalRewardType::Coin;
        coin.Id = 1;
        coin.Count = 5;
        // The two rewards leave by different routes: the prop becomes one queued drop, while the
        // coin goes through DoGameReward and is recorded as id 1.
        row->Reward = {prop, coin};
        (*GameDataManager::DefenseResInfoDic)[kindId] = row;
    }

    // The fifth argument lets the fall pay its rewards and the last marks the hit as a tool's. The
    // result is 1 for the hit that fells the unit and 0 for any other.
    static int ToolHit(Unit& unit) { return unit.OnHurt(nullptr, nullptr, {}, {}, true, false, nullptr, true); }
    std::size_t QueuedDrops() const { return world->playerUpdateManager->gameDropInfos.size(); }
    // Rounding up to whole frames means the simulated time is not cut short by a partial frame.
    void Seconds(float seconds) { StepFrames(static_cast<int>(std::ceil(seconds / agenttest::kFrame))); }

    std::vector<engine::Ref<engine::GameObject>> made;
    std::vector<std::pair<int, int>> granted;
};

TEST_F(UnitTest, SetUpFromATileGivesIdsLayerPartsAndTwoHitsUntilInitialised) {
    Unit* tree = MakeUnit("Tree", 0);
    Unit* rock = MakeUnit("Rock", 2);
    EXPECT_GT(tree->UniqueId, 0);
    EXPECT_NE(tree->UniqueId, rock->UniqueId);
    // Two is the health a unit has before Init gives it a kind, and also what Reset gives back
    // later.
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
    // The rock has three children but only two with colliders; the leaves get no body.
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
        // The third stave has a mesh but no collider. It still gets a body below, so a barrel
        // chooses its parts by mesh, unlike an untagged unit.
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
        // With no stats block, health and maximum both become 0 instead of keeping the 2 from
        // set-up.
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
    // The body point is 1 above the feet here. It is not half the body height, which would be 0.8.
    EXPECT_EQ(rock->BodyPosition(), engine::Vector3(2, 1, 3));
    EXPECT_EQ(rock->Owner(), nullptr);
}

TEST_F(UnitTest, ATreeOfThreeFallsOnTheThirdToolHitShakingOnceAHitAndPaysOnce) {
    constexpr int kTree = 9001;
    AddResourceRow(kTree, 10000);
    Unit* tree = MakeUnit("Tree", 0, "Tree");
    tree->Init(Kind(kTree, 3));
    const engine::Quaternion upright = tree->transform()->localRotation();

    EXPECT_EQ(ToolHit(*tree), 0);
    EXPECT_TRUE(tree->isShaking);
    StepFrames(6);  // 0.1 s into the 0.14 s position shake
    EXPECT_EQ(ToolHit(*tree), 0);
    // Ten frames are about 0.17 s after the first hit, past the 0.14 s shake. A shake restarted at
    // frame 6 would last until about 0.24 s.
    StepFrames(4);  // a restarted shake would still play now
    EXPECT_FALSE(tree->isShaking) << "the second hit did not restart the shake";
    // The rotation is checked only after this extra wait, when the tree must be back at the angle
    // it had before the first hit.
    Seconds(0.3f);
    EXPECT_LT(engine::Quaternion::Angle(tree->transform()->localRotation(), upright), 0.01f);
    EXPECT_EQ(tree->Health, 1);

    // Health was 1, so this third hit fells the tree. It is dead at once, though its rewards and
    // its hiding follow only as the fall plays out.
    EXPECT_EQ(ToolHit(*tree), 1);
    EXPECT_FALSE(tree->IsAliving());
    EXPECT_EQ(ToolHit(*tree), 0) << "a fallen unit takes nothing";
    Seconds(1.3f);  // the tipping ends and it falls apart
    EXPECT_EQ(QueuedDrops(), 1u);
    EXPECT_EQ(granted, (std::vector<std::pair<int, int>>{{1, static_cast<int>(SkillGroup::Player)}}));
    EXPECT_TRUE(tree->gameObject()->GetComponent<engine::Collider>()->isTrigger) << "the hero walks through";
    Seconds(1.1f);
    EXPECT_FALSE(tree->gameObject()->activeSelf());
    // This brings the time since the felling hit to about 11.4 s, just past the 11.2 s at which
    // the tree is due back.
    Seconds(9);
    EXPECT_TRUE(tree->gameObject()->activeSelf());
    EXPECT_TRUE(tree->IsAliving());
    // Regrowth restores the kind's full health of 3, whereas a direct Reset gives only 2.
    EXPECT_EQ(tree->Health, 3);
    EXPECT_FALSE(tree->gameObject()->GetComponent<engine::Collider>()->isTrigger);
    EXPECT_EQ(QueuedDrops(), 1u) << "growing back pays nothing";
    EXPECT_EQ(granted.size(), 1u);
}

TEST_F(UnitTest, OnlyToolHitsOnAVulnerableUnitCount) {
    struct Case {
        const char* what;
        bool invincible;
        bool isTool;
    };
    for (const Case& c : {Case{"a bullet", false, false}, Case{"a tool on an invincible unit", true, true},
                          Case{"a bullet on an invincible unit", true, false}}) {
        SCOPED_TRACE(c.what);
        Unit* rock = MakeUnit("Rock");
        rock->Init(Kind(9002, 1, c.invincible));
        // One health means a single counted hit would fell the rock, and the huge force shows that
        // strength does not matter. An ignored hit must not even start the shake.
        EXPECT_EQ(rock->OnHurt(nullptr, nullptr, {}, {0, 0, 1e6f}, true, true, nullptr, c.isTool), 0);
        EXPECT_EQ(rock->Health, 1);
        EXPECT_TRUE(rock->IsAliving());
        EXPECT_FALSE(rock->isShaking);
    }
}

TEST_F(UnitTest, WithoutAResourceRowItComesBackAfterThirtySecondsWithNothing) {
    Unit* rock = MakeUnit("Rock");
    rock->Init(Kind(9003, 0));  // no stats: the first hit fells it
    EXPECT_EQ(ToolHit(*rock), 1);
    // The checks at 29 s and 31 s bracket the default wait of thirty seconds used when the kind
    // has no resource row.
    Seconds(29);
    EXPECT_FALSE(rock->gameObject()->activeSelf());
    Seconds(2);
    EXPECT_TRUE(rock->gameObject()->activeSelf());
    EXPECT_TRUE(rock->IsAliving());
    EXPECT_EQ(QueuedDrops(), 0u);
    EXPECT_TRUE(granted.empty());
}

TEST_F(UnitTest, ADroppingOffFallPaysNothing) {
    constexpr int kTree = 9004;
    AddResourceRow(kTree, 5000);
    Unit* tree = MakeUnit("Tree", 0, "Tree");
    tree->Init(Kind(kTree, 1));
    // The fifth argument is false here, and it alone stops the payment: the resource row exists
    // and the hit still fells the tree.
    EXPECT_EQ(tree->OnHurt(nullptr, nullptr, {}, {}, false, false, nullptr, true), 1);
    // A tree falls apart after about 1.2 s, which is when a paying fall would hand out its
    // rewards, so by now they would have shown up.
    Seconds(1.5f);
    EXPECT_EQ(QueuedDrops(), 0u);
    EXPECT_TRUE(granted.empty());
}

TEST_F(UnitTest, AResetUnitComesBackAtOnceWithTwoHealthAndItsPartsInPlace) {
    engine::GameObject* root = engine::GameObject::Create("Barrel");
    made.emplace_back(root);
    root->tag = "Barrel";
    root->AddComponent<engine::BoxCollider>();
    engine::GameObject* stave = Child(root, "Stave");
    stave->transform()->SetLocalPosition({0.3f, 0, 0});
    stave->AddComponent<engine::MeshRenderer>();
    auto* staveCollider = stave->AddComponent<engine::BoxCollider>();
    // The stave starts as a trigger so that both changes can be seen: falling apart makes it
    // solid, and the reset must bring back its own earlier state instead of a fixed one.
    staveCollider->isTrigger = true;
    Unit* barrel = root->AddComponent<Unit>();
    barrel->Init(Kind(9005, 5));
    for (int i = 0; i < 5; ++i) ToolHit(*barrel);
    Seconds(0.7f);  // tipped over and fallen apart
    auto* staveBody = stave->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(staveBody->isKinematic) << "the parts fall under physics";
    EXPECT_FALSE(staveCollider->isTrigger);
    // Moving the stave by hand stands in for the drift of a real fall, so the reset has a
    // displaced part to put back.
    stave->transform()->SetLocalPosition({2, -1, 0});

    barrel->Reset();
    EXPECT_TRUE(barrel->IsAliving());
    // Reset sets the current health to 2 and leaves the maximum at 5.
    EXPECT_EQ(barrel->Health, 2);
    EXPECT_EQ(barrel->MaxHealth, 5);
    EXPECT_TRUE(staveBody->isKinematic);
    EXPECT_EQ(stave->transform()->localPosition(), engine::Vector3(0.3f, 0, 0));
    EXPECT_TRUE(staveCollider->isTrigger);
    EXPECT_FALSE(root->GetComponent<engine::BoxCollider>()->isTrigger);
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(UnitTest, AUnitFelledAgainAfterAnEarlyResetGrowsBackAtItsFirstFallsTime) {
    constexpr int kTree = 9006;
    AddResourceRow(kTree, 10000);
    Unit* tree = MakeUnit("Tree", 0, "Tree");
    tree->Init(Kind(kTree, 3));
    for (int i = 0; i < 3; ++i) ToolHit(*tree);
    Seconds(2);
    // Reset stands the tree up but does not cancel the regrowth task from the first fall, so two
    // such tasks are pending once it is felled again.
    tree->Reset();  // its tile showed again
    ASSERT_EQ(tree->Health, 2);
    // Two hits are enough now, because the reset left 2 health and not the kind's 3.
    ToolHit(*tree);
    ToolHit(*tree);
    ASSERT_FALSE(tree->IsAliving());
    Seconds(10);  // the first fall's regrowth was due 0.8 s ago, the second's is 1.2 s away
    EXPECT_TRUE(tree->IsAliving());
    EXPECT_TRUE(tree->gameObject()->activeSelf());
    EXPECT_EQ(tree->Health, 3);
    Seconds(2);  // the second fall's task resets it once more, to full health again
    EXPECT_TRUE(tree->IsAliving());
    EXPECT_EQ(tree->Health, 3);
    EXPECT_EQ(granted.size(), 2u) << "one payment per fall";
}

TEST_F(UnitTest, AnEarlyResetStillGetsFullHealthAtTheRegrowth) {
    Unit* rock = MakeUnit("Rock");
    rock->Init(Kind(9007, 4));
    for (int i = 0; i < 4; ++i) ToolHit(*rock);
    Seconds(2);
    rock->Reset();
    EXPECT_EQ(rock->Health, 2);
    // The time since the fall is now 31 s. The regrowth task outlived the early reset and lifts
    // the health from 2 to 4 on a unit that was already standing.
    Seconds(29);
    EXPECT_EQ(rock->Health, 4);
}

TEST_F(UnitTest, ForcedRemovalWaitsThenSinksForThreeSecondsAndHides) {
    struct Case {
        const char* what;
        const char* tag;
        bool sinks;
    };
    for (const Case& c : {Case{"a rock sinks", "Untagged", true}, Case{"a tree's body drops instead", "Tree", false}}) {
        SCOPED_TRACE(c.what);
        Unit* unit = MakeUnit("Unit", 0, c.tag);
        // The argument is the wait in seconds before anything moves; the check at 0.9 s falls just
        // inside it.
        unit->ForceDestroy(1);
        Seconds(0.9f);
        EXPECT_FLOAT_EQ(unit->transform()->position().y, 0) << "still waiting";
        EXPECT_TRUE(unit->gameObject()->activeSelf());
        // The total is now 4.2 s, past the 1 s wait and the 3 s of sinking. Ending at -9 means the
        // rock sinks 3 units a second, moved while kinematic; the tree's body is released to
        // physics instead.
        Seconds(3.3f);
        EXPECT_FALSE(unit->gameObject()->activeSelf());
        auto* body = unit->gameObject()->GetComponent<engine::Rigidbody>();
        if (c.sinks) {
            EXPECT_NEAR(unit->transform()->position().y, -9, 0.2f);
            EXPECT_TRUE(body->isKinematic);
        } else {
            EXPECT_FALSE(body->isKinematic);
        }
    }
}

TEST_F(UnitTest, AShownTileStandsUpItsFallenUnitsThatCarryNoProp) {
    engine::GameObject* root = engine::GameObject::Create("Tile");
    made.emplace_back(root);
    engine::GameObject* woods = Child(root, "Woods");
    for (int i = 0; i < 2; ++i) Child(woods, "Tree")->AddComponent<engine::BoxCollider>();
    // The test adds no Unit itself: the tile, added once the woods are in place, makes one for
    // each tree and lists them in child order.
    TileMapPart* tile = root->AddComponent<TileMapPart>();
    ASSERT_EQ(tile->units.size(), 2u);
    Unit* bare = tile->units[0].Get();
    Unit* carrying = tile->units[1].Get();
    for (Unit* unit : {bare, carrying}) {
        unit->Init(Kind(9008, 1));
        ASSERT_EQ(ToolHit(*unit), 1);
    }
    // An empty prop is enough to mark the unit as carrying one, and that alone makes the two
    // fallen trees differ when the tile is shown.
    carrying->OnPropAdded(PropInfo{});
    tile->OnVisible();
    EXPECT_TRUE(bare->IsAliving());
    // Health 2 with a kind of 1 shows that the tile used Reset, not the regrowth that restores the
    // kind's own health.
    EXPECT_EQ(bare->Health, 2);
    EXPECT_FALSE(carrying->IsAliving()) << "a unit with a prop on it waits for its regrowth";
}

}  // namespace
