// Rays, casts and overlaps against a small scene: what each finds, in which order, and how masks,
// triggers and caller buffers are honoured.

#include <array>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using Queries = PhysicsTest;

// Along +z from the origin: a box face at 4.5, a sphere from 9.5 to 10.5, a trigger box at 14.5.
struct Corridor {
    BoxCollider* box;
    SphereCollider* ball;
    BoxCollider* trigger;
};

Corridor BuildCorridor() {
    Corridor scene{PhysicsTest::Box("box", {0, 0, 5}), PhysicsTest::Sphere("ball", {0, 0, 10}, 0.5f, 8),
                   PhysicsTest::Box("trigger", {0, 0, 15})};
    scene.trigger->isTrigger = true;
    return scene;
}

TEST_F(Queries, RaycastReportsTheNearestSurfaceWithPointNormalAndDistance) {
    Corridor scene = BuildCorridor();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::zero, {0, 0, 3}, hit));
    EXPECT_EQ(hit.collider(), scene.box);
    EXPECT_EQ(hit.transform(), scene.box->transform());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    ExpectNear(hit.point, {0, 0, 4.5f}, 1e-3f);
    ExpectNear(hit.normal, {0, 0, -1}, 1e-3f);

    // Short of the box; and from inside the box, which a ray does not report.
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 4.4f));
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::forward, hit));
    EXPECT_EQ(hit.collider(), scene.ball);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    // A slanted ray meets the sphere where geometry says.
    ASSERT_TRUE(Physics::Raycast({0, 0.3f, 7}, Vector3::forward, hit));
    EXPECT_NEAR(hit.point.z, 10.0f - std::sqrt(0.25f - 0.09f), 1e-3f);
    ExpectNear(hit.normal, Vector3(0, 0.3f, -0.4f) / 0.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::zero));
}

TEST_F(Queries, RaycastAllAndLinecastSeeEverythingAlongTheLineNearestFirst) {
    BuildCorridor();
    EXPECT_EQ(Names(Physics::RaycastAll(Vector3::zero, Vector3::forward)),
              (std::vector<std::string>{"box", "ball", "trigger"}));
    EXPECT_EQ(Names(Physics::RaycastAll({0, 0, 20}, Vector3::back)),
              (std::vector<std::string>{"trigger", "ball", "box"}));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Linecast({0, 0, 6}, {0, 0, 9}));
    ASSERT_TRUE(Physics::Linecast({0, 0, 6}, {0, 0, 9.6f}, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

struct FilterCase {
    const char* label;
    int layerMask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    std::vector<std::string> expected;
};

TEST_F(Queries, LayerMasksAndTriggerRulesChooseWhatIsFound) {
    BuildCorridor();
    Sphere("ignored", {0, 0, 20}, 0.5f, 2);  // the "Ignore Raycast" layer
    const std::vector<FilterCase> cases = {
        {"defaults", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, true, {"box", "ball", "trigger"}},
        {"global off", Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal, false, {"box", "ball"}},
        {"ignore", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore, true, {"box", "ball"}},
        {"collide", Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide, false, {"box", "ball", "trigger"}},
        {"layer 8 only", 1 << 8, QueryTriggerInteraction::UseGlobal, true, {"ball"}},
        {"all layers", Physics::AllLayers, QueryTriggerInteraction::Ignore, true, {"box", "ball", "ignored"}},
        {"none", 0, QueryTriggerInteraction::Collide, true, {}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.label);
        Physics::SetQueriesHitTriggers(c.globalHitsTriggers);
        EXPECT_EQ(Names(Physics::RaycastAll(Vector3::zero, Vector3::forward, 100.0f, c.layerMask, c.triggers)),
                  c.expected);
        std::array<Collider*, 8> found{};
        int count = Physics::OverlapBoxNonAlloc({0, 0, 12}, {1, 1, 9}, found, Quaternion::identity, c.layerMask,
                                                c.triggers);
        EXPECT_EQ(Names(std::span<Collider* const>(found.data(), static_cast<std::size_t>(count))), c.expected);
    }
}

TEST_F(Queries, ShapeCastsStopWhereTheirSurfaceMeetsAndReportStartingOverlapsFirst) {
    Corridor scene = BuildCorridor();
    std::array<RaycastHit, 8> hits;
    int count = Physics::SphereCastNonAlloc(Vector3::zero, 0.5f, Vector3::forward, hits, 100.0f);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(hits[0].collider(), scene.box);
    EXPECT_NEAR(hits[0].distance, 4.0f, 2e-3f);
    ExpectNear(hits[0].normal, {0, 0, -1}, 1e-3f);
    EXPECT_NEAR(hits[0].point.z, 4.5f, 2e-3f);
    EXPECT_NEAR(hits[1].distance, 9.0f, 2e-3f);

    // Starting inside the box: it comes first at distance 0 with point zero and normal -direction;
    // the single-hit cast passes over it.
    count = Physics::SphereCastNonAlloc({0, 0, 5}, 0.25f, Vector3::forward, hits, 100.0f);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(hits[0].collider(), scene.box);
    EXPECT_EQ(hits[0].distance, 0.0f);
    ExpectNear(hits[0].point, Vector3::zero);
    ExpectNear(hits[0].normal, Vector3::back);
    EXPECT_NEAR(hits[1].distance, 4.25f, 2e-3f);
    RaycastHit first;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 5}, 0.25f, Vector3::forward, first));
    EXPECT_EQ(first.collider(), scene.ball);

    // A box 2 wide turned 45° about y reaches sqrt(2) ahead of its centre.
    count = Physics::BoxCastNonAlloc(Vector3::zero, {1, 0.5f, 1}, Vector3::forward, hits,
                                     Quaternion::Euler(0, 45, 0), 100.0f, Physics::AllLayers,
                                     QueryTriggerInteraction::Ignore);
    ASSERT_EQ(count, 2);
    EXPECT_NEAR(hits[0].distance, 4.5f - std::sqrt(2.0f), 2e-3f);

    // A capsule lying along x sweeps its round side into the ball.
    count = Physics::CapsuleCastNonAlloc({-1, 0, 7}, {1, 0, 7}, 0.5f, Vector3::forward, hits, 10.0f, 1 << 8);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(hits[0].collider(), scene.ball);
    EXPECT_NEAR(hits[0].distance, 2.0f, 2e-3f);
    EXPECT_EQ(Physics::SphereCastNonAlloc(Vector3::zero, 0.5f, Vector3::forward, hits, 3.9f), 0);
}

TEST_F(Queries, OverlapsFindTouchingCollidersOfEachShapeInJoinOrder) {
    Box("wall", {3, 0, 0}, {1, 4, 4});                       // x from 2.5
    Sphere("ball", {0, 0, 3.5f}, 1.0f);                      // z from 2.5
    Capsule("post", {-3, 0, 0}, 0.5f, 4.0f);                 // x up to -2.5
    auto overlap = [&](auto&& query) {
        std::array<Collider*, 8> found{};
        int count = query(std::span<Collider*>(found));
        return Names(std::span<Collider* const>(found.data(), static_cast<std::size_t>(count)));
    };
    using List = std::vector<std::string>;
    EXPECT_EQ(overlap([](auto out) { return Physics::OverlapSphereNonAlloc(Vector3::zero, 2.4f, out); }), List{});
    EXPECT_EQ(overlap([](auto out) { return Physics::OverlapSphereNonAlloc(Vector3::zero, 2.55f, out); }),
              (List{"wall", "ball", "post"}));
    EXPECT_EQ(overlap([](auto out) { return Physics::OverlapSphereNonAlloc({0, 0, 2.4f}, 0.2f, out); }),
              List{"ball"});
    // A thin box along z reaches the ball only; turned to lie along x it reaches the wall and the post.
    EXPECT_EQ(overlap([](auto out) { return Physics::OverlapBoxNonAlloc(Vector3::zero, {0.1f, 0.1f, 2.6f}, out); }),
              List{"ball"});
    EXPECT_EQ(overlap([](auto out) {
                  return Physics::OverlapBoxNonAlloc(Vector3::zero, {0.1f, 0.1f, 2.6f}, out, Quaternion::Euler(0, 90, 0));
              }),
              (List{"wall", "post"}));
    EXPECT_EQ(overlap([](auto out) { return Physics::OverlapCapsuleNonAlloc({-2, 0, 0}, {2, 0, 0}, 0.6f, out); }),
              (List{"wall", "post"}));
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 2}, 0.6f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 2}, 0.4f));
}

TEST_F(Queries, NonAllocFormsNeverWritePastTheBufferAndKeepTheNearest) {
    for (int i = 0; i < 5; ++i) Sphere("s" + std::to_string(i), {0, 0, 10.0f - 2.0f * static_cast<float>(i)});
    std::array<RaycastHit, 3> hits;
    hits[2].distance = -1.0f;  // sentinel beyond the span
    int count = Physics::RaycastNonAlloc(Vector3::zero, Vector3::forward, std::span(hits.data(), 2));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(Names(std::span<const RaycastHit>(hits.data(), 2)), (std::vector<std::string>{"s4", "s3"}));
    EXPECT_EQ(hits[2].distance, -1.0f);
    EXPECT_EQ(Physics::SphereCastNonAlloc(Vector3::zero, 0.1f, Vector3::forward, std::span(hits.data(), 2)), 2);
    EXPECT_NEAR(hits[0].distance, 1.4f, 2e-3f);
    EXPECT_EQ(hits[2].distance, -1.0f);

    std::array<Collider*, 3> colliders{};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero, 100.0f, std::span(colliders.data(), 2)), 2);
    EXPECT_EQ(colliders[2], nullptr);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3::zero, 100.0f, std::span<Collider*>()), 0);
}

TEST_F(Queries, EveryNonAllocFormSaysWhenItsBufferLeftHitsOut) {
    // Five spheres ahead; every query below finds all five.
    for (int i = 0; i < 5; ++i) Sphere("s" + std::to_string(i), {0, 0, 2.0f + 2.0f * static_cast<float>(i)});
    using Query = std::function<int(std::span<RaycastHit>, std::span<Collider*>)>;
    const std::vector<std::pair<std::string, Query>> queries = {
        {"ray", [](auto hits, auto) { return Physics::RaycastNonAlloc(Vector3::zero, Vector3::forward, hits); }},
        {"sphere cast",
         [](auto hits, auto) { return Physics::SphereCastNonAlloc(Vector3::zero, 0.1f, Vector3::forward, hits); }},
        {"listed sphere cast",
         [](auto hits, auto) {
             const int n = Physics::SphereCastHits(Vector3::zero, 0.1f, Vector3::forward, engine::Mathf::Infinity, hits.size());
             for (int i = 0; i < n; ++i) hits[static_cast<std::size_t>(i)] = Physics::CastHit(i);
             return n;
         }},
        {"box cast",
         [](auto hits, auto) {
             return Physics::BoxCastNonAlloc(Vector3::zero, Vector3::one * 0.1f, Vector3::forward, hits);
         }},
        {"capsule cast",
         [](auto hits, auto) {
             return Physics::CapsuleCastNonAlloc({-0.1f, 0, 0}, {0.1f, 0, 0}, 0.1f, Vector3::forward, hits);
         }},
        {"sphere overlap", [](auto, auto near) { return Physics::OverlapSphereNonAlloc(Vector3::zero, 100.0f, near); }},
        {"box overlap",
         [](auto, auto near) { return Physics::OverlapBoxNonAlloc(Vector3::zero, Vector3::one * 100.0f, near); }},
        {"capsule overlap",
         [](auto, auto near) { return Physics::OverlapCapsuleNonAlloc({0, -1, 0}, {0, 1, 0}, 100.0f, near); }},
    };
    struct Case {
        std::size_t room;
        int written;
        bool overflowed;
    };
    const Case cases[] = {{2, 2, true}, {5, 5, false}, {6, 5, false}, {0, 0, true}};
    for (const auto& [name, query] : queries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(name + " into " + std::to_string(c.room));
            std::array<RaycastHit, 6> hits;
            std::array<Collider*, 6> near{};
            EXPECT_EQ(query(std::span(hits.data(), c.room), std::span(near.data(), c.room)), c.written);
            EXPECT_EQ(Physics::LastQueryOverflowed(), c.overflowed);
        }
        // A full buffer keeps the nearest (casts) or the first to join (overlaps).
        std::array<RaycastHit, 2> hits;
        std::array<Collider*, 2> near{};
        query(hits, near);
        if (name.ends_with("overlap")) {
            EXPECT_EQ(Names(std::span<Collider* const>(near)), (std::vector<std::string>{"s0", "s1"})) << name;
        } else {
            EXPECT_EQ(Names(std::span<const RaycastHit>(hits)), (std::vector<std::string>{"s0", "s1"})) << name;
        }
    }
    // A query that takes no buffer clears the flag.
    EXPECT_TRUE(Physics::LastQueryOverflowed());
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 2}, 0.6f));
    EXPECT_FALSE(Physics::LastQueryOverflowed());
}

// The sphere overlap's colliders come from the grid without their proxies when it alone answers,
// and through the merged list when Bullet holds some: either way the first to join, cut at the buffer.
TEST_F(Queries, SphereOverlapIntoASmallBufferKeepsTheFirstToJoinWhoeverAnswers) {
    // Layers 0 and 1 alternate, so that a grid of either layer leaves the others to Bullet.
    for (int i = 0; i < 5; ++i) Sphere("s" + std::to_string(i), {2.0f * static_cast<float>(i), 0, 0}, 0.5f, i % 2);
    for (const int gridLayers : {Physics::AllLayers, 0, 1 << 0, 1 << 1}) {
        Physics::SetQueryGrid(gridLayers);
        SCOPED_TRACE(gridLayers);
        std::array<Collider*, 6> near{};
        EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 10.0f, std::span(near.data(), 3)), 3);
        EXPECT_TRUE(Physics::LastQueryOverflowed());
        EXPECT_EQ(Names(std::span<Collider* const>(near.data(), 3)), (std::vector<std::string>{"s0", "s1", "s2"}));
        EXPECT_EQ(near[3], nullptr);
        EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 10.0f, near), 5);
        EXPECT_FALSE(Physics::LastQueryOverflowed());
        EXPECT_EQ(Names(std::span<Collider* const>(near.data(), 5)),
                  (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4"}));
        // Only layer 1, from either side.
        EXPECT_EQ(Physics::OverlapSphereNonAlloc({4, 0, 0}, 10.0f, near, 1 << 1), 2);
        EXPECT_EQ(Names(std::span<Collider* const>(near.data(), 2)), (std::vector<std::string>{"s1", "s3"}));
    }
}

TEST_F(Queries, ClosestPointAndPenetrationWorkOnPlacedColliders) {
    BoxCollider* box = Box("box", {0, 0, 0}, {2, 2, 2});
    box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
    const float corner = std::sqrt(2.0f);
    ExpectNear(box->ClosestPoint({5, 0, 0}), {corner, 0, 0}, 1e-4f);
    ExpectNear(box->ClosestPoint({0.2f, 0.3f, 0.1f}), {0.2f, 0.3f, 0.1f});  // inside: the point itself
    CapsuleCollider* capsule = Capsule("capsule", {10, 0, 0}, 0.5f, 3.0f);
    ExpectNear(capsule->ClosestPoint({10, 5, 0}), {10, 1.5f, 0}, 1e-4f);
    ExpectNear(capsule->ClosestPoint({12, 0.5f, 0}), {10.5f, 0.5f, 0}, 1e-4f);
    // As if the box stood unrotated at (0, 0, 10).
    ExpectNear(Physics::ClosestPoint({5, 0, 10}, box, {0, 0, 10}, Quaternion::identity), {1, 0, 10}, 1e-4f);

    SphereCollider* a = Sphere("a", {50, 0, 0}, 1.0f);
    SphereCollider* b = Sphere("b", {60, 0, 0}, 1.0f);
    Vector3 direction;
    float distance = 0.0f;
    ASSERT_TRUE(Physics::ComputePenetration(a, {1.5f, 0, 0}, Quaternion::identity, b, Vector3::zero,
                                            Quaternion::identity, direction, distance));
    ExpectNear(direction, Vector3::right, 1e-3f);
    EXPECT_NEAR(distance, 0.5f, 1e-3f);
    EXPECT_FALSE(Physics::ComputePenetration(a, {2.5f, 0, 0}, Quaternion::identity, b, Vector3::zero,
                                             Quaternion::identity, direction, distance));
}

// A placement that only moves keeps the turn it had; one that turns back is square again. On Bullet's
// side and the grid's alike.
TEST_F(Queries, ATurnedBoxThatOnlyMovesKeepsItsTurnAndTurnedBackIsSquare) {
    const float corner = std::sqrt(2.0f);
    float x = 0;
    for (const int gridLayers : {0, Physics::AllLayers}) {
        Physics::SetQueryGrid(gridLayers);
        x += 100;
        // A 2x2x2 box turned 45 degrees about y: a ray along +z at 1.2 from its centre meets the
        // corner edge, which a square box would miss.
        BoxCollider* box = Box("box", {x, 0, 0}, {2, 2, 2});
        box->transform()->SetRotation(Quaternion::Euler(0, 45, 0));
        RaycastHit hit;
        for (const float z : {0.0f, 20.0f}) {
            box->transform()->SetPosition({x, 0, z});
            ASSERT_TRUE(Physics::Raycast({x + 1.2f, 0, z - 10}, Vector3::forward, hit, 20)) << gridLayers << " " << z;
            // Bullet rounds a box's edges by its margin.
            EXPECT_NEAR(hit.point.z, z - (corner - 1.2f), 1e-2f) << gridLayers << " " << z;
        }
        box->transform()->SetRotation(Quaternion::identity);
        box->transform()->SetPosition({x, 0, 40});
        EXPECT_FALSE(Physics::Raycast({x + 1.2f, 0, 30}, Vector3::forward, 20)) << gridLayers;
        ASSERT_TRUE(Physics::Raycast({x + 0.9f, 0, 30}, Vector3::forward, hit, 20)) << gridLayers;
        EXPECT_NEAR(hit.point.z, 39.0f, 1e-2f) << gridLayers;
    }
}

// A pass keeps the world that was current when it opened, yet sees what changes in it while it is open,
// and once closed the current runtime's world answers again.
TEST_F(Queries, APassKeepsItsWorldSeesItsChangesAndLetsGoWhenItCloses) {
    SphereCollider* ball = Sphere("ball", {0, 0, 5});
    {
        const Physics::QueryPass pass;
        EXPECT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, 10));
        ball->transform()->SetPosition({0, 5, 5});
        EXPECT_FALSE(Physics::Raycast(Vector3::zero, Vector3::forward, 10));
        const Physics::QueryPass nested;
        Sphere("wall", {0, 0, 8});
        EXPECT_TRUE(Physics::CheckSphere({0, 0, 8}, 0.1f));
    }
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 8}, 0.1f));
    engine::Runtime other;
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 8}, 0.1f));
    {
        const Physics::QueryPass pass;
        Sphere("elsewhere", {0, 0, 8});
        EXPECT_TRUE(Physics::CheckSphere({0, 0, 8}, 0.1f));
    }
}

// A runtime made in the very storage of one that went queries a world of its own, not the one that went
// with the runtime before it.
TEST_F(Queries, ARuntimeMadeWhereTheLastOneStoodQueriesAWorldOfItsOwn) {
    std::optional<engine::Runtime> place;
    for (const float z : {5.0f, 9.0f}) {
        place.emplace();
        Sphere("ball", {0, 0, z});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3::zero, Vector3::forward, hit, 20)) << z;
        EXPECT_NEAR(hit.distance, z - 0.5f, 1e-4f);
        place.reset();
    }
}

// Queries in a row skip the sync while nothing changed: each kind of change between two nearest-only
// casts is seen by the second, including two counts moving at once and a new world in place of the old.
TEST_F(Queries, ANearestCastSeesWhatChangedSinceTheCastBefore) {
    struct Scene {
        SphereCollider* ball;  // on the cast's line
        SphereCollider* side;  // beside it, nearer, out of reach until it grows
    };
    struct Case {
        const char* label;
        std::function<void(Scene&, std::unique_ptr<engine::Runtime>&)> change;
        const char* expected;  // the second cast's collider, or null
    };
    const Case cases[] = {
        {"moved away", [](Scene& s, auto&) { s.ball->transform()->SetPosition({0, 5, 5}); }, nullptr},
        {"grown into reach", [](Scene& s, auto&) { s.side->SetRadius(1.5f); }, "side"},
        {"moved and grown", [](Scene& s, auto&) { s.ball->transform()->SetPosition({0, 5, 5}); s.side->SetRadius(1.5f); },
         "side"},
        {"a nearer one joins", [](Scene&, auto&) { PhysicsTest::Sphere("near", {0, 0, 2}); }, "near"},
        {"disabled", [](Scene& s, auto&) { s.ball->SetEnabled(false); }, nullptr},
        {"layer masked out", [](Scene& s, auto&) { s.ball->gameObject()->layer = 9; }, nullptr},
        {"made a trigger", [](Scene& s, auto&) { s.ball->isTrigger = true; }, nullptr},
        {"a new world",
         [](Scene&, std::unique_ptr<engine::Runtime>& runtime) {
             runtime.reset();
             runtime = std::make_unique<engine::Runtime>();
             PhysicsTest::Sphere("other", {0, 0, 7});
         },
         "other"},
    };
    const int mask = ~(1 << 9);
    for (const Case& c : cases) {
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>();
        Physics::SetQueryGrid(Physics::AllLayers);
        Scene scene{Sphere("ball", {0, 0, 5}), Sphere("side", {0, 1.2f, 3}, 0.3f)};
        RaycastHit hit;
        const Collider* first = Physics::SphereCastFirst(Vector3::zero, 0.1f, Vector3::forward, 10, hit, mask,
                                                         QueryTriggerInteraction::Ignore);
        ASSERT_EQ(first, scene.ball) << c.label;
        c.change(scene, runtime);
        const Collider* second = Physics::SphereCastFirst(Vector3::zero, 0.1f, Vector3::forward, 10, hit, mask,
                                                          QueryTriggerInteraction::Ignore);
        if (!c.expected) {
            EXPECT_EQ(second, nullptr) << c.label;
        } else {
            ASSERT_NE(second, nullptr) << c.label;
            EXPECT_EQ(std::string(second->gameObject()->name), c.expected) << c.label;
        }
    }
}

}  // namespace
}  // namespace physicstest
