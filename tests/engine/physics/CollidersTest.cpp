// Colliders in the world: they follow their transforms and settings, size with the lossy scale,
// and leave the world when disabled, deactivated or destroyed.

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using Colliders = PhysicsTest;

TEST_F(Colliders, QueriesSeeMovesAndSettingChangesWithoutAPhysicsStep) {
    SphereCollider* ball = Sphere("ball", {0, 0, 10});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);

    ball->transform()->SetPosition({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ball->SetRadius(2.0f);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 3.0f, 1e-3f);
    // Moving the parent moves the child's collider.
    GameObject* holder = Place("holder", {0, 0, 20});
    ball->transform()->SetParent(holder->transform(), false);
    ball->transform()->SetLocalPosition(Vector3::zero);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 18.0f, 1e-3f);

    // A move high up a long chain reaches the collider at its foot.
    GameObject* top = Place("top", {0, 0, 40});
    engine::Transform* link = top->transform();
    for (int depth = 0; depth < 5; ++depth) link = GameObject::Create("link", link)->transform();
    link->gameObject()->AddComponent<SphereCollider>();
    ASSERT_TRUE(Physics::Raycast({0, 0, 25}, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    top->transform()->SetPosition({0, 0, 35});
    ASSERT_TRUE(Physics::Raycast({0, 0, 25}, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    engine::Object::DestroyImmediate(top);

    // With automatic syncing off, queries see the old place until a sync or a physics step.
    Physics::SetAutoSyncTransforms(false);
    holder->transform()->SetPosition({0, 0, 30});
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 18.0f, 1e-3f);
    FixedSteps(1);
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit));
    EXPECT_NEAR(hit.distance, 28.0f, 1e-3f);
}

// A chain short enough to be remembered link by link: a move or a new parent anywhere up it reaches
// the collider at its foot, however long the collider stood still before.
TEST_F(Colliders, MovesAndNewParentsUpAShortChainReachTheCollider) {
    GameObject* top = Place("top", {0, 0, 40});
    GameObject* middle = GameObject::Create("middle", top->transform());
    GameObject::Create("ball", middle->transform())->AddComponent<SphereCollider>();
    GameObject* other = Place("other", {0, 0, 30});
    RaycastHit hit;
    auto distance = [&] { return Physics::Raycast(Vector3::zero, Vector3::forward, hit) ? hit.distance : -1.0f; };
    EXPECT_NEAR(distance(), 39.5f, 1e-3f);
    EXPECT_NEAR(distance(), 39.5f, 1e-3f);
    const struct {
        const char* change;
        void (*apply)(GameObject* top, GameObject* middle, GameObject* other);
        float distance;
    } steps[] = {
        {"middle moves", [](GameObject*, GameObject* m, GameObject*) { m->transform()->SetLocalPosition({0, 0, -5}); }, 34.5f},
        {"top moves", [](GameObject* t, GameObject*, GameObject*) { t->transform()->SetPosition({0, 0, 45}); }, 39.5f},
        {"middle to another parent", [](GameObject*, GameObject* m, GameObject* o) { m->transform()->SetParent(o->transform(), false); }, 24.5f},
        {"the old top moves", [](GameObject* t, GameObject*, GameObject*) { t->transform()->SetPosition({0, 0, 60}); }, 24.5f},
        {"the new top turns", [](GameObject*, GameObject*, GameObject* o) { o->transform()->SetRotation(engine::Quaternion::Euler(0, 180, 0)); }, 34.5f},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.change);
        step.apply(top, middle, other);
        EXPECT_NEAR(distance(), step.distance, 1e-3f);
        EXPECT_NEAR(distance(), step.distance, 1e-3f);
    }
}

// Queries follow the moves since the last one however many there were: more than the record of
// moved transforms holds, or one move that carries more colliders than a walk of the moved visits.
TEST_F(Colliders, EveryMoveSinceTheLastQueryReachesItsColliders) {
    SphereCollider* ball = Sphere("ball", {0, 0, 10});
    SphereCollider* busy = Sphere("busy", {5, 0, 0});
    GameObject* crowd = Place("crowd", {0, 0, 0});
    for (int i = 0; i < 1500; ++i) {
        GameObject::Create("member", crowd->transform())->AddComponent<SphereCollider>()->SetRadius(0.1f);
    }
    RaycastHit hit;
    auto distance = [&](Vector3 from) { return Physics::Raycast(from, Vector3::forward, hit) ? hit.distance : -1.0f; };
    EXPECT_NEAR(distance({0, 0, 1}), 8.5f, 1e-3f);

    ball->transform()->SetPosition({0, 0, 6});
    for (int i = 0; i < 5000; ++i) busy->transform()->SetPosition({5, 0, static_cast<float>(i % 7)});
    EXPECT_NEAR(distance({0, 0, 1}), 4.5f, 1e-3f);

    crowd->transform()->SetPosition({0, 3, 2});
    EXPECT_NEAR(distance({0, 3, 0}), 1.9f, 1e-3f);
    std::vector<Collider*> found(2000);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc({0, 3, 2}, 0.2f, found), 1500);
}

struct ScaleCase {
    const char* label;
    Vector3 parentScale;
    Vector3 ownScale;
    Vector3 sphereExtents;   // radius 0.5
    Vector3 boxExtents;      // size (1, 2, 3)
    Vector3 capsuleExtents;  // radius 0.5, height 2, along y
};

TEST_F(Colliders, WorldSizeFollowsTheLossyScale) {
    const std::vector<ScaleCase> cases = {
        {"unscaled", {1, 1, 1}, {1, 1, 1}, {0.5f, 0.5f, 0.5f}, {0.5f, 1, 1.5f}, {0.5f, 1, 0.5f}},
        {"own non-uniform", {1, 1, 1}, {2, 1, 3}, {1.5f, 1.5f, 1.5f}, {1, 1, 4.5f}, {1.5f, 1.5f, 1.5f}},
        {"negative parent", {-2, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1.5f}, {1, 1, 1}},
        {"tall capsule", {1, 4, 1}, {1, 1, 1}, {2, 2, 2}, {0.5f, 4, 1.5f}, {0.5f, 4, 0.5f}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.label);
        GameObject* parent = Place("parent", Vector3::zero);
        parent->transform()->SetLocalScale(c.parentScale);
        GameObject* child = GameObject::Create("child", parent->transform());
        child->transform()->SetLocalScale(c.ownScale);
        auto* sphere = child->AddComponent<SphereCollider>();
        auto* box = child->AddComponent<BoxCollider>();
        box->SetSize({1, 2, 3});
        auto* capsule = child->AddComponent<CapsuleCollider>();
        ExpectNear(sphere->bounds().extents, c.sphereExtents);
        ExpectNear(box->bounds().extents, c.boxExtents);
        ExpectNear(capsule->bounds().extents, c.capsuleExtents);
        engine::Object::DestroyImmediate(parent);
    }
    // The local centre is scaled and turned with the transform.
    GameObject* turned = Place("turned", {1, 0, 0});
    turned->transform()->SetLocalScale({2, 2, 2});
    turned->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* offset = turned->AddComponent<SphereCollider>();
    offset->SetCenter({0, 0, 1});
    ExpectNear(offset->bounds().center, {3, 0, 0}, 1e-4f);
}

TEST_F(Colliders, DisabledInactiveAndDestroyedCollidersAreNeverFound) {
    SphereCollider* off = Sphere("off", {0, 0, 0});
    SphereCollider* hidden = Sphere("hidden", {0, 0, 2});
    SphereCollider* doomed = Sphere("doomed", {0, 0, 4});
    GameObject* parent = Place("parent", {0, 0, 6});
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<SphereCollider>();
    Sphere("kept", {0, 0, 8});
    using List = std::vector<std::string>;
    EXPECT_EQ(Everything(), (List{"off", "hidden", "doomed", "child", "kept"}));

    off->SetEnabled(false);
    hidden->gameObject()->SetActive(false);
    parent->SetActive(false);
    engine::Object::Destroy(doomed);  // gone for queries at once, removed at the frame's end
    EXPECT_EQ(Everything(), List{"kept"});
    runtime->Step(kStep);
    EXPECT_EQ(Everything(), List{"kept"});

    off->SetEnabled(true);
    parent->SetActive(true);
    EXPECT_EQ(Everything(), (List{"kept", "off", "child"}));  // join order: last joined last
    engine::Object::Destroy(parent);
    EXPECT_EQ(Everything(), (List{"kept", "off"}));
    runtime->Step(kStep);
    EXPECT_EQ(Everything(), (List{"kept", "off"}));
}

// The world keeps what it reads of each collider's sync beside its list of colliders; one that takes
// the place of a leaving one in that list still follows its own moves and layer, in and out of the
// query grid.
TEST_F(Colliders, AColliderMovedUpTheListFollowsItsMovesAndLayer) {
    Physics::SetQueryGrid(1 << 0);
    SphereCollider* first = Sphere("first", {0, 0, 10});
    Sphere("second", {0, 0, 20});
    SphereCollider* last = Sphere("last", {0, 0, 30});
    RaycastHit hit;
    auto nearest = [&](int mask) {
        return Physics::Raycast(Vector3::zero, Vector3::forward, hit, 100.0f, mask) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(nearest(Physics::AllLayers), 9.5f, 1e-3f);
    first->SetEnabled(false);
    EXPECT_NEAR(nearest(Physics::AllLayers), 19.5f, 1e-3f);

    last->transform()->SetPosition({0, 0, 5});
    EXPECT_NEAR(nearest(Physics::AllLayers), 4.5f, 1e-3f);
    // Out of the grid's layers, and moved again there.
    last->gameObject()->layer = 3;
    EXPECT_NEAR(nearest(1 << 0), 19.5f, 1e-3f);
    last->transform()->SetPosition({0, 0, 7});
    EXPECT_NEAR(nearest(1 << 3), 6.5f, 1e-3f);
    // Back in, and left standing: later queries still find it where it is.
    last->gameObject()->layer = 0;
    EXPECT_NEAR(nearest(1 << 0), 6.5f, 1e-3f);
    EXPECT_NEAR(nearest(1 << 0), 6.5f, 1e-3f);
}

// Outside the query grid, a collider creeping by less than its tree entry's slack keeps that entry;
// one that creeps on, or jumps, gets a new one. Either way rays meet it where it stands now, on
// its far side too, and no longer where it stood.
TEST_F(Colliders, ACreepingOrJumpingColliderIsMetWhereItStandsOutsideTheGrid) {
    Physics::SetQueryGrid(0);
    SphereCollider* sphere = Sphere("creeper", Vector3::zero);
    RaycastHit hit;
    const auto metAt = [&](float x) { return Physics::Raycast({x, 0, -10}, Vector3::forward, hit, 20.0f); };
    std::vector<float> places;
    for (int step = 0; step <= 40; ++step) places.push_back(0.01f * static_cast<float>(step));
    places.push_back(5.0f);
    places.push_back(5.02f);
    for (const float x : places) {
        SCOPED_TRACE(x);
        sphere->transform()->SetPosition({x, 0, 0});
        EXPECT_TRUE(metAt(x + 0.48f));
        EXPECT_TRUE(metAt(x - 0.48f));
        EXPECT_FALSE(metAt(x + 0.52f));
        EXPECT_FALSE(metAt(x - 0.52f));
    }
}

// The same for shapes whose tree box Bullet works out from their placement, not from a radius alone:
// each reaches half a unit either side of its centre across the rays.
TEST_F(Colliders, CreepingOrJumpingBoxesAndCapsulesAreMetWhereTheyStandOutsideTheGrid) {
    Physics::SetQueryGrid(0);
    struct Case {
        Collider* collider;
        float height;
    };
    const Case cases[] = {{Box("box", Vector3::zero), 0.0f}, {Capsule("capsule", {0, 10, 0}, 0.5f, 2.0f), 10.0f}};
    RaycastHit hit;
    for (const Case& shape : cases) {
        SCOPED_TRACE(shape.collider->gameObject()->name);
        const auto metAt = [&](float x) {
            return Physics::Raycast({x, shape.height, -10}, Vector3::forward, hit, 20.0f) &&
                   hit.collider() == shape.collider;
        };
        for (const float x : {0.02f, 0.04f, 0.06f, 0.08f, 0.1f, 0.12f, 5.0f, 5.02f, -3.0f}) {
            SCOPED_TRACE(x);
            shape.collider->transform()->SetPosition({x, shape.height, 0});
            EXPECT_TRUE(metAt(x + 0.48f));
            EXPECT_TRUE(metAt(x - 0.48f));
            EXPECT_FALSE(metAt(x + 0.52f));
            EXPECT_FALSE(metAt(x - 0.52f));
        }
    }
}

// Outside the query grid Bullet's tree answers; colliders leaving and joining by turns take over
// each other's tree entries, which must follow the collider now holding them and nothing else.
TEST_F(Colliders, CollidersLeavingAndJoiningByTurnsAreFoundOnlyWhereTheyStandNow) {
    Physics::SetQueryGrid(0);
    std::vector<SphereCollider*> spheres;
    for (int i = 0; i < 5; ++i) spheres.push_back(Sphere(std::string(1, static_cast<char>('a' + i)), {0, 0, 2.0f * i}));
    using List = std::vector<std::string>;
    struct Round {
        std::vector<int> leaving;  // switched off in this order, then back on at x in reverse order
        float x;
        List lines[3];             // along x = 0, 10 and 20, nearest first
    };
    const Round rounds[] = {
        {{1, 3}, 10, {{"a", "c", "e"}, {"b", "d"}, {}}},
        {{0, 4, 2}, 20, {{}, {"b", "d"}, {"a", "c", "e"}}},
        {{3}, 20, {{}, {"b"}, {"a", "c", "d", "e"}}},
        {{1, 0}, 0, {{"a", "b"}, {}, {"c", "d", "e"}}},
    };
    for (const Round& round : rounds) {
        for (int i : round.leaving) {
            SphereCollider* sphere = spheres[static_cast<std::size_t>(i)];
            if (i % 2 == 0) {
                sphere->gameObject()->SetActive(false);
            } else {
                sphere->SetEnabled(false);
            }
        }
        for (auto i = round.leaving.rbegin(); i != round.leaving.rend(); ++i) {
            SphereCollider* sphere = spheres[static_cast<std::size_t>(*i)];
            sphere->transform()->SetPosition({round.x, 0, 2.0f * static_cast<float>(*i)});
            sphere->gameObject()->SetActive(true);
            sphere->SetEnabled(true);
        }
        for (int line = 0; line < 3; ++line) {
            const float x = 10.0f * static_cast<float>(line);
            const List& expected = round.lines[line];
            EXPECT_EQ(Names(Physics::RaycastAll({x, 0, -5}, Vector3::forward, 100.0f)), expected)
                << "x " << x << " after the round to " << round.x;
            std::vector<Collider*> found(8);
            EXPECT_EQ(Physics::OverlapBoxNonAlloc({x, 0, 4}, {1, 1, 6}, found), static_cast<int>(expected.size()));
        }
    }
}

// Hundreds of colliders joining in waves, well past the first chunks their proxies are kept in,
// then some leaving and others of another shape and layer joining in the room they left (a grid
// member's room taken by one that Bullet answers for, and back): the early colliders still follow
// their moves, and each row holds exactly what stands on it now.
TEST_F(Colliders, CollidersKeepTheirPlaceWhileHundredsMoreJoinAndLeave) {
    Physics::SetQueryGrid(1 << 0);  // layer 1 is left to Bullet
    using List = std::vector<std::string>;
    auto name = [](char kind, int i) { return kind + std::to_string(i); };
    auto row = [](float z) { return Names(Physics::RaycastAll({-1, 0, z}, Vector3::right, 2000.0f)); };
    auto count = [](float z) {
        std::vector<Collider*> found(1024);
        return Physics::OverlapBoxNonAlloc({600, 0, z}, {700, 0.25f, 0.25f}, found);
    };
    std::vector<SphereCollider*> spheres;
    for (int i = 0; i < 40; ++i) spheres.push_back(Sphere(name('s', i), {2.0f * i, 0, 0}, 0.5f, 0));
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 600; ++i) boxes.push_back(Box(name('b', i), {2.0f * i, 0, 10}, Vector3::one, 1));
    for (int i = 0; i < 40; ++i) spheres[static_cast<std::size_t>(i)]->transform()->SetPosition({2.0f * i, 0, 5});

    List stayed;
    List back;
    for (int i = 0; i < 40; ++i) {
        if (i % 2 == 0) {
            spheres[static_cast<std::size_t>(i)]->gameObject()->SetActive(false);
            back.push_back(name('s', i));
        } else {
            stayed.push_back(name('s', i));
        }
    }
    List kept;
    for (int i = 0; i < 600; ++i) {
        if (i % 3 == 0) {
            boxes[static_cast<std::size_t>(i)]->SetEnabled(false);
        } else {
            kept.push_back(name('b', i));
        }
    }
    List capsules;
    for (int i = 0; i < 240; ++i) {
        Capsule(name('c', i), {2.0f * i, 0, 20}, 0.5f, 2.0f, 1, 0);
        capsules.push_back(name('c', i));
    }
    for (int i = 0; i < 40; i += 2) {
        SphereCollider* sphere = spheres[static_cast<std::size_t>(i)];
        sphere->transform()->SetPosition({2.0f * i, 0, 15});
        sphere->gameObject()->SetActive(true);
    }

    EXPECT_EQ(row(0), List{});
    EXPECT_EQ(row(5), stayed);
    EXPECT_EQ(row(10), kept);
    EXPECT_EQ(row(15), back);
    EXPECT_EQ(row(20), capsules);
    for (const auto& [z, expected] : {std::pair{5.0f, stayed.size()}, std::pair{10.0f, kept.size()},
                                      std::pair{15.0f, back.size()}, std::pair{20.0f, capsules.size()}}) {
        EXPECT_EQ(count(z), static_cast<int>(expected)) << "z " << z;
    }
}

// Children leaving by the dozen between two queries, one joining in the storage of one that left:
// later moves of their parents carry every child that stayed, and only those.
TEST_F(Colliders, ParentsMovedAfterABatchOfLeavingChildrenCarryTheOnesThatStay) {
    GameObject* parents[2] = {Place("left", {-20, 0, 0}), Place("right", {20, 0, 0})};
    std::vector<GameObject*> children[2];
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 40; ++i) {
            GameObject* child = GameObject::Create("child", parents[side]->transform());
            child->AddComponent<SphereCollider>()->SetRadius(0.1f);
            children[side].push_back(child);
        }
    }
    std::vector<Collider*> found(64);
    auto around = [&](Vector3 at) { return Physics::OverlapSphereNonAlloc(at, 0.5f, found); };
    ASSERT_EQ(around({-20, 0, 0}), 40);

    for (int i = 0; i < 40; ++i) {
        if (i % 3 == 0) children[0][static_cast<std::size_t>(i)]->SetActive(false);
        if (i % 2 == 0) children[1][static_cast<std::size_t>(i)]->SetActive(false);
    }
    GameObject::Create("newcomer", parents[0]->transform())->AddComponent<SphereCollider>()->SetRadius(0.1f);
    for (int i = 1; i < 40; i += 3) children[0][static_cast<std::size_t>(i)]->SetActive(false);
    EXPECT_EQ(around({-20, 0, 0}), 14);
    EXPECT_EQ(around({20, 0, 0}), 20);

    parents[0]->transform()->SetPosition({-20, 0, 10});
    EXPECT_EQ(around({-20, 0, 0}), 0);
    EXPECT_EQ(around({-20, 0, 10}), 14);
    parents[1]->transform()->SetPosition({20, 0, 10});
    EXPECT_EQ(around({20, 0, 10}), 20);
    // Those that left and come back under the other parent follow it alone.
    for (int i = 0; i < 40; i += 3) {
        children[0][static_cast<std::size_t>(i)]->transform()->SetParent(parents[1]->transform(), false);
        children[0][static_cast<std::size_t>(i)]->SetActive(true);
    }
    EXPECT_EQ(around({20, 0, 10}), 34);
    parents[0]->transform()->SetPosition({-20, 0, 20});
    parents[1]->transform()->SetPosition({20, 0, 20});
    EXPECT_EQ(around({-20, 0, 20}), 14);
    EXPECT_EQ(around({20, 0, 20}), 34);
}

TEST_F(Colliders, CopiesJoinTheWorldOnTheirOwnAndEachRuntimeHasItsOwnWorld) {
    GameObject* original = Place("crate", {0, 0, 5});
    original->AddComponent<BoxCollider>()->isTrigger = true;
    GameObject* copy = engine::Object::Instantiate(original, {0, 0, 10}, Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_EQ(Everything(), (std::vector<std::string>{"crate", "crate(Clone)"}));
    engine::Object::DestroyImmediate(original);
    EXPECT_EQ(Everything(), (std::vector<std::string>{"crate(Clone)"}));

    // A second runtime is current while it lives; its world starts empty.
    {
        engine::Runtime other;
        EXPECT_TRUE(Everything().empty());
        Sphere("elsewhere", Vector3::zero);
        EXPECT_EQ(Everything(), (std::vector<std::string>{"elsewhere"}));
    }
    EXPECT_EQ(Everything(), (std::vector<std::string>{"crate(Clone)"}));
    runtime.reset();
    EXPECT_FALSE(Physics::CheckSphere(Vector3::zero, 100.0f));
    runtime = std::make_unique<engine::Runtime>();
    EXPECT_TRUE(Everything().empty());
}

}  // namespace
}  // namespace physicstest
