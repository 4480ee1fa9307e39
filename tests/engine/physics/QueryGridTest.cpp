// The query grid against Bullet: on a seeded random scene of spheres, capsules and boxes (turned,
// scaled, on several layers, some triggers) every ray, sphere cast and sphere overlap finds the same
// colliders in the same order with the same distances, points and normals on both paths, also while
// colliders move across cells, change layer, grow past the cell limit, leave and come back; a
// worker-thread view's rays are the main thread's. The sphere cast's first-only form is its list's
// first, and its form passing over given colliders the first of the rest.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <cmath>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsReadView.h"

namespace physicstest {
namespace {

constexpr int kLayers[] = {0, 8, 9};

struct Scene {
    std::vector<Collider*> colliders;
};

// A point drawn coordinate by coordinate, in statements: the arguments of one call are evaluated in an
// order each compiler chooses, so draws made there gave each compiler another scene. A coordinate whose
// bounds agree is not drawn.
Vector3 Draw(engine::RandomState& random, Vector3 low, Vector3 high) {
    Vector3 point = low;
    if (low.x != high.x) point.x = random.Range(low.x, high.x);
    if (low.y != high.y) point.y = random.Range(low.y, high.y);
    if (low.z != high.z) point.z = random.Range(low.z, high.z);
    return point;
}

Scene BuildScene(engine::RandomState& random, int count) {
    Scene scene;
    for (int i = 0; i < count; ++i) {
        const std::string name = "c" + std::to_string(i);
        const Vector3 at = Draw(random, {-12.0f, -3.0f, -12.0f}, {12.0f, 3.0f, 12.0f});
        const int layer = kLayers[random.Range(0, 3)];
        Collider* collider = nullptr;
        switch (i % 3) {
            case 0: collider = PhysicsTest::Sphere(name, at, random.Range(0.2f, 1.5f), layer); break;
            case 1: {
                const int direction = random.Range(0, 3);
                const float height = random.Range(1.0f, 4.0f);
                const float radius = random.Range(0.2f, 0.8f);
                collider = PhysicsTest::Capsule(name, at, radius, height, direction, layer);
                break;
            }
            default:
                // A braced list is drawn in its written order by every compiler.
                collider = PhysicsTest::Box(name, at,
                                            {random.Range(0.3f, 3.0f), random.Range(0.3f, 3.0f), random.Range(0.3f, 3.0f)},
                                            layer);
                break;
        }
        collider->transform()->SetRotation(random.rotation());
        collider->isTrigger = i % 7 == 3;
        scene.colliders.push_back(collider);
    }
    return scene;
}

// One query's answer, kept by name so that both paths can be compared.
struct Found {
    std::string name;
    float distance;
    Vector3 point;
    Vector3 normal;
    float size = 0.0f;  // of the collider: half its bounds' diagonal
    float offShape = 0.0f;  // how far the point lies from the collider
};

enum class Kind { RayAll, RayNearest, SphereCastAll, SphereCastNearest, Overlap, Check };

struct Query {
    Kind kind;
    Vector3 origin;
    Vector3 direction;
    float radius;
    float distance;
    int mask;
    QueryTriggerInteraction triggers;
};

std::vector<Found> Ask(const Query& q) {
    std::vector<Found> found;
    std::array<RaycastHit, 96> hits;
    auto keep = [&](std::span<const RaycastHit> list) {
        for (const RaycastHit& hit : list) {
            found.push_back({hit.collider()->gameObject()->name, hit.distance, hit.point, hit.normal,
                             hit.collider()->bounds().extents.magnitude(),
                             (hit.collider()->ClosestPoint(hit.point) - hit.point).magnitude()});
        }
    };
    RaycastHit one;
    switch (q.kind) {
        case Kind::RayAll: {
            int n = Physics::RaycastNonAlloc(q.origin, q.direction, hits, q.distance, q.mask, q.triggers);
            keep(std::span<const RaycastHit>(hits.data(), static_cast<std::size_t>(n)));
            break;
        }
        case Kind::RayNearest:
            if (Physics::Raycast(q.origin, q.direction, one, q.distance, q.mask, q.triggers)) keep({&one, 1});
            break;
        case Kind::SphereCastAll: {
            int n = Physics::SphereCastNonAlloc(q.origin, q.radius, q.direction, hits, q.distance, q.mask, q.triggers);
            keep(std::span<const RaycastHit>(hits.data(), static_cast<std::size_t>(n)));
            // The form that leaves its hits listed finds the very same ones, bit for bit.
            const int listed =
                Physics::SphereCastHits(q.origin, q.radius, q.direction, q.distance, hits.size(), q.mask, q.triggers);
            EXPECT_EQ(listed, n);
            for (int i = 0; i < std::min(n, listed); ++i) {
                const RaycastHit& general = hits[static_cast<std::size_t>(i)];
                const RaycastHit hit = Physics::CastHit(i);
                EXPECT_EQ(Physics::CastHitCollider(i), general.collider());
                EXPECT_EQ(hit.collider(), general.collider());
                EXPECT_EQ(hit.distance, general.distance);
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_EQ(hit.point[axis], general.point[axis]);
                    EXPECT_EQ(hit.normal[axis], general.normal[axis]);
                }
            }
            // The form that keeps only the first: the list's first, or nothing.
            RaycastHit first;
            const Collider* met =
                Physics::SphereCastFirst(q.origin, q.radius, q.direction, q.distance, first, q.mask, q.triggers);
            if (n == 0) {
                EXPECT_EQ(met, nullptr);
            } else {
                const RaycastHit& general = hits[0];
                EXPECT_EQ(met, general.collider());
                EXPECT_EQ(first.collider(), general.collider());
                EXPECT_EQ(first.distance, general.distance);
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_EQ(first.point[axis], general.point[axis]);
                    EXPECT_EQ(first.normal[axis], general.normal[axis]);
                }
            }
            // The form that passes over given colliders: the first of the list's first `most` that is
            // neither, or nothing. The scene is flat, so a collider lies under only its own transform.
            struct Past {
                int skipFirst;
                int skipSecond;
                std::size_t most;
            };
            constexpr Past kPasts[] = {{-1, -1, 96}, {0, -1, 96}, {0, 1, 96}, {1, 0, 96}, {0, 1, 2}, {0, -1, 1}};
            for (const Past& past : kPasts) {
                auto skipped = [&](int at) {
                    return at >= 0 && at < n ? hits[static_cast<std::size_t>(at)].transform() : nullptr;
                };
                const engine::Transform* skipA = skipped(past.skipFirst);
                const engine::Transform* skipB = skipped(past.skipSecond);
                const RaycastHit* expected = nullptr;
                for (std::size_t i = 0; i < std::min(static_cast<std::size_t>(n), past.most); ++i) {
                    const engine::Transform* at = hits[i].transform();
                    if (at == skipA || at == skipB) continue;
                    expected = &hits[i];
                    break;
                }
                RaycastHit hit;
                const Collider* met = Physics::SphereCastFirstPast(q.origin, q.radius, q.direction, q.distance, hit,
                                                                   skipA, skipB, past.most, q.mask, q.triggers);
                SCOPED_TRACE(testing::Message() << "passing over " << past.skipFirst << "," << past.skipSecond
                                                << " of the first " << past.most);
                EXPECT_EQ(met, expected ? expected->collider() : nullptr);
                if (!expected || met != expected->collider()) continue;
                EXPECT_EQ(hit.collider(), met);
                EXPECT_EQ(hit.distance, expected->distance);
                for (int axis = 0; axis < 3; ++axis) {
                    EXPECT_EQ(hit.point[axis], expected->point[axis]);
                    EXPECT_EQ(hit.normal[axis], expected->normal[axis]);
                }
            }
            break;
        }
        case Kind::SphereCastNearest:
            if (Physics::SphereCast(q.origin, q.radius, q.direction, one, q.distance, q.mask, q.triggers)) {
                keep({&one, 1});
            }
            break;
        case Kind::Overlap: {
            std::array<Collider*, 96> near{};
            int n = Physics::OverlapSphereNonAlloc(q.origin, q.radius, near, q.mask, q.triggers);
            for (int i = 0; i < n; ++i) found.push_back({near[static_cast<std::size_t>(i)]->gameObject()->name, 0, {}, {}});
            break;
        }
        case Kind::Check:
            if (Physics::CheckSphere(q.origin, q.radius, q.mask, q.triggers)) found.push_back({"any", 0, {}, {}});
            break;
    }
    return found;
}

Query RandomQuery(engine::RandomState& random, Kind kind) {
    constexpr int kMasks[] = {Physics::AllLayers, Physics::DefaultRaycastLayers, 1 << 8, (1 << 8) | (1 << 9), 1};
    constexpr QueryTriggerInteraction kTriggers[] = {QueryTriggerInteraction::UseGlobal,
                                                     QueryTriggerInteraction::Ignore,
                                                     QueryTriggerInteraction::Collide};
    Query q;
    q.kind = kind;
    q.origin = Draw(random, {-16.0f, -4.0f, -16.0f}, {16.0f, 4.0f, 16.0f});
    const float length = random.Range(0.5f, 2.0f);
    q.direction = random.onUnitSphere() * length;
    q.radius = random.Range(0.0f, 2.5f);
    // Mostly short moves like a frame's, some long and some without an end.
    const int reach = random.Range(0, 4);
    q.distance = reach == 0 ? engine::Mathf::Infinity : (reach == 1 ? random.Range(5.0f, 40.0f) : random.Range(0.0f, 3.0f));
    q.mask = kMasks[random.Range(0, 5)];
    q.triggers = kTriggers[random.Range(0, 3)];
    return q;
}

// Bullet's sweeps and rays converge to a few thousandths of the way (more on long ways and big shapes, much more
// where the way only grazes the surface); the grid's answers are exact.
float Slack(const Found& found, Vector3 direction) {
    const float facing = std::fabs(Vector3::Dot(found.normal, direction.normalized()));
    return (4e-3f + 1e-3f * found.distance + 1e-3f * found.size) / std::max(facing, 0.05f);
}

bool IsBox(const std::string& name) { return name[0] == 'c' && std::stoi(name.substr(1)) % 3 == 2; }

const Found* Named(const std::vector<Found>& list, const std::string& name) {
    for (const Found& found : list) {
        if (found.name == name) return &found;
    }
    return nullptr;
}

// A hit only one path reports lies within that path's slack of missing: it grazes the collider or
// lies at the end of the way.
bool Grazes(const Found& found, const Query& q) {
    const float facing = std::fabs(Vector3::Dot(found.normal, q.direction.normalized()));
    return facing < 0.15f || std::fabs(found.distance - q.distance) < Slack(found, q.direction);
}

// Where the way's sphere (a point for a ray) stands when it meets the collider at `found`, and whether the
// reported point lies on that sphere: it does on the grid's path, while Bullet's sweep may report another
// point of the same face of a large box.
bool OnTheSweptSphere(const Found& found, const Query& q) {
    const Vector3 center = q.origin + q.direction.normalized() * found.distance;
    const float radius = q.kind == Kind::SphereCastAll || q.kind == Kind::SphereCastNearest ? q.radius : 0.0f;
    return std::fabs((found.point - center).magnitude() - radius) <= Slack(found, q.direction);
}

// Bullet's ray test may report a shape the ray passes a few thousandths from, or stop beside a box
// where the ray crosses the plane of the face nearest its start: a point this far off the collider,
// where no hit on it lies.
bool OffItsCollider(const Found& found) { return found.offShape > 1e-3f; }

void ExpectSame(const std::vector<Found>& grid, const std::vector<Found>& bullet, const Query& q,
                const std::string& label) {
    SCOPED_TRACE(label);
    if (q.kind == Kind::Overlap || q.kind == Kind::Check) {
        // Both paths decide touching by the same exact test.
        std::vector<std::string> a;
        std::vector<std::string> b;
        for (const Found& found : grid) a.push_back(found.name);
        for (const Found& found : bullet) b.push_back(found.name);
        EXPECT_EQ(a, b);
        return;
    }
    const bool nearest = q.kind == Kind::RayNearest || q.kind == Kind::SphereCastNearest;
    if (nearest && grid.size() == 1 && bullet.size() == 1 && grid[0].name != bullet[0].name) {
        if (OffItsCollider(bullet[0]) || Grazes(bullet[0], q)) {
            // Bullet's nearest is one the way only passes or grazes: nothing lies nearer.
            EXPECT_GT(grid[0].distance, bullet[0].distance - Slack(grid[0], q.direction)) << grid[0].name;
            return;
        }
        // Two colliders at one distance: either may be the nearest.
        EXPECT_NEAR(grid[0].distance, bullet[0].distance, Slack(grid[0], q.direction));
        return;
    }
    std::vector<const Found*> gridBoth;
    std::vector<const Found*> bulletBoth;
    for (const Found& a : grid) {
        if (Named(bullet, a.name)) {
            gridBoth.push_back(&a);
        } else {
            EXPECT_TRUE(Grazes(a, q)) << "only the grid finds " << a.name << " at " << a.distance;
        }
    }
    for (const Found& b : bullet) {
        if (Named(grid, b.name)) {
            bulletBoth.push_back(&b);
        } else {
            EXPECT_TRUE(Grazes(b, q) || OffItsCollider(b))
                << "only Bullet finds " << b.name << " at " << b.distance;
        }
    }
    ASSERT_EQ(gridBoth.size(), bulletBoth.size());
    for (std::size_t i = 0; i < gridBoth.size(); ++i) {
        const Found& a = *gridBoth[i];
        const Found& b = *Named(bullet, a.name);
        const float slack = Slack(a, q.direction);
        // Hits may trade places only where their distances tie.
        if (bulletBoth[i]->name != a.name) {
            EXPECT_NEAR(a.distance, bulletBoth[i]->distance, 2.0f * slack) << a.name << " / " << bulletBoth[i]->name;
        }
        EXPECT_NEAR(a.distance, b.distance, slack) << a.name;
        if (OnTheSweptSphere(b, q) || a.distance == 0.0f) {
            ExpectNear(a.point, b.point, 2.0f * slack);
        } else {
            EXPECT_TRUE(OnTheSweptSphere(a, q)) << a.name << " at " << a.distance;
        }
        // A box's normal jumps between faces at an edge, where the two paths may land on either side.
        if (!IsBox(a.name)) {
            EXPECT_GT(Vector3::Dot(a.normal, b.normal), q.radius > 0.05f ? 0.95f : 0.8f) << a.name;
        } else {
            EXPECT_GT(Vector3::Dot(a.normal, b.normal), -0.01f) << a.name;
        }
    }
}

class QueryGrid : public PhysicsTest {
protected:
    // Runs every query on the grid (all layers, or only `gridLayers`) and on Bullet alone.
    float cellSize = 4.0f;

    // A worker-thread view of the world gives exactly the rays of the main thread.
    static void ExpectViewAgrees(const Query& q, const std::vector<Found>& main) {
        std::array<RaycastHit, 96> hits;
        const engine::PhysicsReadView view = engine::PhysicsReadView::Open();
        const int n = view.Raycast(q.origin, q.direction, hits, q.distance, q.mask, q.triggers);
        ASSERT_EQ(static_cast<std::size_t>(n), main.size());
        for (std::size_t i = 0; i < main.size(); ++i) {
            EXPECT_EQ(hits[i].collider()->gameObject()->name, main[i].name);
            EXPECT_EQ(hits[i].distance, main[i].distance);
            ExpectNear(hits[i].point, main[i].point, 0.0f);
        }
    }

    // farReach: Bullet's turn keeps the cell size, so the grid is emptied and filled again rather than
    // built afresh and its reach lasts from one query to the next; every other pair of queries runs
    // level toward the far cells, so that its way may run along the reach all the way to them.
    void Compare(engine::RandomState& random, int rounds, int gridLayers, const std::string& label,
                 bool farReach = false) {
        constexpr Kind kKinds[] = {Kind::RayAll,  Kind::RayNearest, Kind::SphereCastAll, Kind::SphereCastNearest,
                                   Kind::Overlap, Kind::Check};
        for (int round = 0; round < rounds; ++round) {
            const Kind kind = kKinds[round % 6];
            Query q = RandomQuery(random, kind);
            if (farReach && round % 4 >= 2 && std::fabs(q.direction.y) < 0.9f * q.direction.magnitude()) {
                q.direction = Vector3(std::fabs(q.direction.x), 0.0f, std::fabs(q.direction.z));
            }
            Physics::SetQueryGrid(gridLayers, cellSize);
            const std::vector<Found> grid = Ask(q);
            if (kind == Kind::RayAll) ExpectViewAgrees(q, grid);
            Physics::SetQueryGrid(0, farReach ? cellSize : Physics::kDefaultGridCellSize);
            const std::vector<Found> bullet = Ask(q);
            ExpectSame(grid, bullet, q, label + " query " + std::to_string(round) + " kind " +
                                         std::to_string(static_cast<int>(kind)));
            if (HasFailure()) return;
        }
    }
};

TEST_F(QueryGrid, EveryQueryFindsWhatBulletFindsInTheSameOrder) {
    engine::RandomState random(20261230);
    BuildScene(random, 90);
    struct Case {
        const char* label;
        int gridLayers;
        // Where a collider came and went (x and z), so that the reach still spans it; 0: none did.
        float farAt = 0.0f;
    };
    // The grid holding everything, one layer of it (Bullet answers for the others), or layers nobody
    // uses; a reach out to the farthest cells (kept from case to case), and past them.
    const Case cases[] = {{"all layers", Physics::AllLayers},
                          {"layer 8", 1 << 8},
                          {"unused layer", 1 << 20},
                          {"reach to the farthest cells", Physics::AllLayers, 4e8f},
                          {"reach past the farthest cells", Physics::AllLayers, 4e10f}};
    for (const Case& c : cases) {
        if (c.farAt > 0.0f) {
            Physics::SetQueryGrid(c.gridLayers, cellSize);
            Collider* far = Sphere("far", {c.farAt, 0, c.farAt});
            // A query takes it into the grid before it leaves.
            EXPECT_TRUE(Physics::CheckSphere({c.farAt, 0, c.farAt}, 1.0f));
            far->SetEnabled(false);
        }
        Compare(random, 600, c.gridLayers, c.label, c.farAt > 0.0f);
    }
}

TEST_F(QueryGrid, FollowsMovesLayerChangesResizesAndColliderLifetimes) {
    engine::RandomState random(7);
    Scene scene = BuildScene(random, 60);
    for (int step = 0; step < 12; ++step) {
        for (std::size_t i = 0; i < scene.colliders.size(); ++i) {
            Collider* collider = scene.colliders[i];
            engine::Transform* t = collider->transform();
            switch ((step + static_cast<int>(i)) % 6) {
                case 0: t->SetPosition(t->position() + random.insideUnitSphere() * 6.0f); break;  // across cells
                case 1: collider->gameObject()->layer = kLayers[random.Range(0, 3)]; break;
                case 2: t->SetLocalScale(Vector3::one * random.Range(0.5f, 12.0f)); break;  // past the cell limit
                case 3: collider->SetEnabled(!collider->enabled()); break;  // leaves or comes back
                case 4: t->SetRotation(random.rotation()); break;
                default: break;
            }
        }
        if (step == 6) cellSize = 1.5f;  // a new cell size rebuilds the grid
        Compare(random, 120, step % 2 ? Physics::AllLayers : 1 << 9, "step " + std::to_string(step));
        if (HasFailure()) return;
    }
}

// Box and capsule casts and overlaps are Bullet's for every collider, whichever the grid holds: with the
// grid on they find exactly what they find with it off, bit for bit.
TEST_F(QueryGrid, BoxAndCapsuleQueriesFindTheGridsCollidersAsBulletAloneDoes) {
    engine::RandomState random(31);
    BuildScene(random, 90);
    struct Answer {
        std::vector<std::string> names;
        std::vector<float> numbers;
    };
    auto ask = [](engine::RandomState& r) {
        const Vector3 center(r.Range(-14.0f, 14.0f), r.Range(-4.0f, 4.0f), r.Range(-14.0f, 14.0f));
        const Vector3 half(r.Range(0.1f, 3.0f), r.Range(0.1f, 3.0f), r.Range(0.1f, 3.0f));
        const Quaternion turn = r.rotation();
        const Vector3 direction = r.onUnitSphere();
        const float distance = r.Range(0, 3) == 0 ? engine::Mathf::Infinity : r.Range(0.0f, 20.0f);
        const int mask = r.Range(0, 2) == 0 ? Physics::AllLayers : 1 << 8;
        Answer answer;
        std::array<RaycastHit, 96> hits;
        std::array<Collider*, 96> near{};
        const auto keepHits = [&](int n) {
            for (const RaycastHit& hit : std::span<const RaycastHit>(hits.data(), static_cast<std::size_t>(n))) {
                answer.names.push_back(hit.collider()->gameObject()->name);
                answer.numbers.insert(answer.numbers.end(), {hit.distance, hit.point.x, hit.point.y, hit.point.z,
                                                             hit.normal.x, hit.normal.y, hit.normal.z});
            }
        };
        keepHits(Physics::BoxCastNonAlloc(center, half, direction, hits, turn, distance, mask));
        keepHits(Physics::CapsuleCastNonAlloc(center, center + turn * Vector3(0, half.y, 0), half.x, direction, hits,
                                              distance, mask));
        for (const int n : {Physics::OverlapBoxNonAlloc(center, half, near, turn, mask),
                            Physics::OverlapCapsuleNonAlloc(center, center + half, half.z, near, mask)}) {
            const auto found = Names(std::span<Collider* const>(near.data(), static_cast<std::size_t>(n)));
            answer.names.insert(answer.names.end(), found.begin(), found.end());
            answer.names.push_back("|");
        }
        return answer;
    };
    for (const int gridLayers : {Physics::AllLayers, 1 << 8}) {
        for (int round = 0; round < 150; ++round) {
            engine::RandomState once(1000 + round);
            Physics::SetQueryGrid(gridLayers);
            const Answer grid = ask(once);
            engine::RandomState again(1000 + round);
            Physics::SetQueryGrid(0);
            const Answer bullet = ask(again);
            ASSERT_EQ(grid.names, bullet.names) << "grid layers " << gridLayers << " round " << round;
            ASSERT_EQ(grid.numbers, bullet.numbers) << "grid layers " << gridLayers << " round " << round;
        }
    }
}

// A ray that Bullet answers for some colliders runs as far as the world's bounds, which take in the
// colliders the grid holds as Bullet's tree would hold them, moves and all: the rays find what they find
// in the same scene, moved the same way, without a grid, bit for bit.
TEST_F(QueryGrid, RaysBulletAnswersReachAsFarWithTheGridAsWithout) {
    auto run = [&](int gridLayers) {
        Physics::SetQueryGrid(gridLayers);
        engine::RandomState random(44);
        Scene scene = BuildScene(random, 60);
        std::vector<std::string> found;
        for (int step = 0; step < 8; ++step) {
            for (Collider* collider : scene.colliders) {
                engine::Transform* t = collider->transform();
                // Within the tree's margin, just past it, or clear away.
                const float far = std::array{0.01f, 0.08f, 9.0f}[static_cast<std::size_t>(random.Range(0, 3))];
                t->SetPosition(t->position() + random.onUnitSphere() * far);
            }
            for (int ray = 0; ray < 40; ++ray) {
                const Vector3 origin = Draw(random, {-16.0f, -4.0f, -16.0f}, {16.0f, 4.0f, 16.0f});
                std::array<RaycastHit, 96> hits;
                const int n = Physics::RaycastNonAlloc(origin, random.onUnitSphere(), hits);
                for (const RaycastHit& hit : std::span<const RaycastHit>(hits.data(), static_cast<std::size_t>(n))) {
                    // The grid's own hits are its own; the others are Bullet's on both runs.
                    if (hit.collider()->gameObject()->layer == 8) continue;
                    found.push_back(hit.collider()->gameObject()->name + " " + std::to_string(hit.distance));
                    found.back() += " " + std::to_string(std::bit_cast<std::uint32_t>(hit.distance));
                }
            }
        }
        for (Collider* collider : scene.colliders) collider->SetEnabled(false);
        return found;
    };
    const std::vector<std::string> withGrid = run(1 << 8);
    const std::vector<std::string> without = run(0);
    ASSERT_FALSE(without.empty());
    EXPECT_EQ(withGrid, without);
}

// Small spheres just inside a large overlap's reach, around it on one level (as actors stand), each in a
// cell near the edge of the cells the overlap covers: the grid finds every one, in the order they were made.
TEST_F(QueryGrid, OverlapsFindWhatTouchesThemFromTheirFarthestCells) {
    Physics::SetQueryGrid(Physics::AllLayers, 4.0f);
    struct Case {
        Vector3 center;
        float radius;
    };
    const Case cases[] = {{{0, 0, 0}, 6.5f}, {{1.9f, 0.3f, -1.7f}, 12.0f}, {{-37.2f, 2.0f, 55.1f}, 9.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radius);
        std::vector<std::string> made;
        std::vector<Collider*> placed;
        engine::RandomState random(11);
        for (int i = 0; i < 96; ++i) {
            const float small = 0.1f;
            const float angle = random.Range(0.0f, 6.2831853f);
            const Vector3 at = c.center + Vector3(std::cos(angle), 0, std::sin(angle)) * (c.radius + small - 0.02f);
            made.push_back("ring" + std::to_string(i));
            placed.push_back(PhysicsTest::Sphere(made.back(), at, small));
        }
        std::array<Collider*, 128> found{};
        const int n = Physics::OverlapSphereNonAlloc(c.center, c.radius, found);
        EXPECT_EQ(Names(std::span<Collider* const>(found.data(), static_cast<std::size_t>(n))), made);
        for (Collider* collider : placed) engine::Object::DestroyImmediate(collider->gameObject());
    }
}

// Cells (-171, 0, 140) and (-170, 0, 141) of 4-unit cells share a bucket, so a sphere on the corner
// between them is listed there twice: short casts within one of those cells still find it once.
TEST_F(QueryGrid, AShapeListedTwiceInABucketIsFoundOnce) {
    Physics::SetQueryGrid(Physics::AllLayers, 4.0f);
    PhysicsTest::Sphere("corner", {-682, 0, 562}, 1.0f);
    std::array<RaycastHit, 8> hits{};
    // Starting inside it (reported at distance 0), and from outside along a short way into it.
    EXPECT_EQ(Physics::SphereCastNonAlloc({-682.7f, 0, 561.3f}, 0.1f, Vector3::right, hits, 0.5f), 1);
    EXPECT_EQ(Physics::SphereCastNonAlloc({-683.5f, 0, 560.6f}, 0.1f, {1, 0, 1}, hits, 1.0f), 1);
    EXPECT_EQ(Physics::RaycastNonAlloc({-683.5f, 0, 560.6f}, {1, 0, 1}, hits, 1.2f), 1);
}

// Short casts that cross from one cell into its neighbour, on each axis either way, to a small sphere
// wholly in the cell they end in: the walk of exactly two cells reaches the second one's bucket.
TEST_F(QueryGrid, ACastIntoTheNextCellFindsWhatLiesOnlyThere) {
    Physics::SetQueryGrid(Physics::AllLayers, 2.0f);
    struct Case {
        int axis;
        float sign;
    };
    for (const Case c : {Case{0, 1.0f}, Case{0, -1.0f}, Case{1, 1.0f}, Case{1, -1.0f}, Case{2, 1.0f}, Case{2, -1.0f}}) {
        SCOPED_TRACE(std::to_string(c.axis) + (c.sign > 0 ? " up" : " down"));
        // Cells are 2 wide and centred on even numbers: 0.7 and 1.3 lie either side of the border at 1.
        Vector3 from = Vector3::zero;
        Vector3 at = Vector3::zero;
        Vector3 direction = Vector3::zero;
        from[c.axis] = c.sign > 0 ? 0.7f : 1.3f;
        at[c.axis] = c.sign > 0 ? 1.5f : 0.5f;
        direction[c.axis] = c.sign;
        Collider* target = PhysicsTest::Sphere("target", at, 0.2f);
        RaycastHit hit;
        EXPECT_EQ(Physics::SphereCastFirst(from, 0.05f, direction, 0.6f, hit), target);
        EXPECT_NEAR(hit.distance, 0.55f, 1e-4f);
        std::array<RaycastHit, 4> hits{};
        EXPECT_EQ(Physics::SphereCastNonAlloc(from, 0.05f, direction, hits, 0.6f), 1);
        engine::Object::DestroyImmediate(target->gameObject());
    }
}

// Small sphere overlaps around the corners and borders of 2-unit cells (centred on even numbers): on a
// corner in two and three axes, into the second cell of the walk along each axis, across a border a
// capsule lies over, in a crowded cell, partly past what the grid holds, and one over three cells an
// axis. Each finds what Bullet alone finds, in the same order, with every collider on the grid and with
// one layer left to Bullet, and a shape listed in several of its cells once.
TEST_F(QueryGrid, SmallOverlapsAroundCellCornersFindWhatBulletFinds) {
    constexpr int kAside = 8;
    // Wholly in the second cell of a walk along x, z or up; the one along x joins ahead of a sphere in
    // the first cell, so that the walk meets the two out of their join order.
    PhysicsTest::Sphere("nextX", {1.3f, 0, 0.2f}, 0.15f);
    PhysicsTest::Sphere("nextZ", {0.2f, 0, 1.3f}, 0.15f);
    PhysicsTest::Sphere("nextUp", {-0.3f, 1.3f, 0.2f}, 0.15f);
    PhysicsTest::Sphere("firstX", {0.7f, 0, 0.2f}, 0.1f);
    PhysicsTest::Sphere("corner", {1, 0, 1}, 0.3f);
    PhysicsTest::Capsule("across", {1, 0, -0.6f}, 0.2f, 1.2f, 0);
    PhysicsTest::Box("box", {-1.2f, 0, 0.5f}, {0.6f, 0.6f, 1.4f})
        ->transform()
        ->SetRotation(engine::Quaternion::Euler(0, 30, 0));
    PhysicsTest::Capsule("tall", {-1, 0, -1}, 0.3f, 4.0f, 1);
    for (int i = 0; i < 6; ++i) {
        PhysicsTest::Sphere("crowd" + std::to_string(i), {0.2f + 0.12f * static_cast<float>(i), 0, -0.3f}, 0.05f);
    }
    PhysicsTest::Sphere("aside", {0.6f, 0, 0.6f}, 0.2f, kAside);
    struct Case {
        const char* label;
        Vector3 center;
        float radius;
        bool meets;  // finds something
    };
    const Case cases[] = {
        {"into the next cell along x", {0.9f, 0, 0.2f}, 0.3f, true},
        {"into the next cell along z", {0.2f, 0, 0.9f}, 0.3f, true},
        {"into the next cell up", {-0.3f, 0.9f, 0.2f}, 0.3f, true},
        {"on a corner of four cells", {1, 0, 1}, 0.05f, true},
        {"on a corner of eight cells", {1, 1, 1}, 0.75f, true},
        {"in the cell a capsule reaches into", {1.2f, 0, -0.6f}, 0.1f, true},
        {"over the border the capsule lies across", {0.9f, 0, -0.6f}, 0.2f, true},
        {"in a crowded cell", {0.4f, 0, -0.3f}, 0.3f, true},
        {"filling one cell", {0, 0, 0}, 0.95f, true},
        {"partly past the reach", {1.5f, 0, 1.5f}, 0.5f, true},
        {"wholly past the reach", {2.9f, 0, 2.9f}, 0.5f, false},
        {"over three cells an axis", {0, 0, 0}, 1.5f, true},
    };
    auto overlap = [](const Case& c, int gridLayers) {
        Physics::SetQueryGrid(gridLayers, 2.0f);
        std::array<Collider*, 32> found{};
        const int n = Physics::OverlapSphereNonAlloc(c.center, c.radius, found);
        return Names(std::span<Collider* const>(found.data(), static_cast<std::size_t>(n)));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<std::string> bullet = overlap(c, 0);
        EXPECT_EQ(!bullet.empty(), c.meets);
        EXPECT_EQ(overlap(c, Physics::AllLayers), bullet);
        EXPECT_EQ(overlap(c, ~(1 << kAside)), bullet);
    }
}

// Shapes alone in their 2-unit cells (centred on even numbers), as enemies spread over a field stand,
// moved within their cells, and the second of a cell's two left alone there by the first leaving and
// then moved: each sweep and overlap at the shape's new place and at its old one finds what Bullet
// alone finds.
TEST_F(QueryGrid, AShapeAloneInItsCellIsFoundWhereverItMovesWithinIt) {
    Physics::SetQueryGrid(Physics::AllLayers, 2.0f);
    Collider* lone = PhysicsTest::Sphere("lone", {0, 0, 0}, 0.3f);
    Collider* upright = PhysicsTest::Capsule("upright", {4, 0, 0}, 0.3f, 1.2f, 1);
    Collider* first = PhysicsTest::Sphere("first", {4, 0, 4}, 0.2f);
    Collider* second = PhysicsTest::Sphere("second", {4.5f, 0, 4.5f}, 0.2f);
    struct Case {
        const char* label;
        Collider* moved;
        Vector3 to;  // where it moves, or stays
        Collider* leaves;  // before the move, or null
    };
    const Case cases[] = {
        {"a sphere towards its cell's high x", lone, {0.6f, 0, 0}, nullptr},
        {"the sphere back past its start", lone, {-0.6f, 0, 0.5f}, nullptr},
        {"a capsule towards its cell's low z", upright, {4, 0, -0.6f}, nullptr},
        {"a capsule up", upright, {4, 0.5f, -0.6f}, nullptr},
        {"the second of two left alone by the first", second, {4.5f, 0, 4.5f}, first},
        {"the second of two then moved", second, {3.5f, 0, 3.6f}, nullptr},
    };
    struct Answer {
        std::vector<std::string> names;
        std::vector<float> distances;
    };
    auto answer = [](Vector3 at) {
        Answer found;
        // Casts from each side towards the place, and an overlap on it.
        for (const Vector3 side : {Vector3::right, Vector3::left, Vector3::forward, Vector3::back}) {
            RaycastHit hit;
            const Collider* met = Physics::SphereCastFirst(at + side * 0.7f, 0.05f, -side, 0.5f, hit);
            found.names.push_back(met ? met->gameObject()->name : "none");
            found.distances.push_back(met ? hit.distance : -1.0f);
        }
        std::array<Collider*, 8> near{};
        const int n = Physics::OverlapSphereNonAlloc(at, 0.15f, near);
        for (const std::string& name : Names(std::span<Collider* const>(near.data(), static_cast<std::size_t>(n)))) {
            found.names.push_back(name);
        }
        return found;
    };
    // The grid is built before the first change, and each change reaches the grid that answered the
    // last queries; Bullet answers after it.
    Physics::CheckSphere({100, 0, 100}, 0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.leaves) c.leaves->SetEnabled(false);
        const Vector3 from = c.moved->transform()->position();
        c.moved->transform()->SetPosition(c.to);
        const Answer grid[] = {answer(c.to), answer(from)};
        // The new place is found.
        EXPECT_EQ(grid[0].names[0], c.moved->gameObject()->name);
        Physics::SetQueryGrid(0);
        const Answer bullet[] = {answer(c.to), answer(from)};
        for (int place = 0; place < 2; ++place) {
            EXPECT_EQ(grid[place].names, bullet[place].names);
            // Bullet's cast steps to its surface: the same within its tolerance.
            for (std::size_t i = 0; i < grid[place].distances.size(); ++i) {
                EXPECT_NEAR(grid[place].distances[i], bullet[place].distances[i], 1e-3f);
            }
        }
        Physics::SetQueryGrid(Physics::AllLayers, 2.0f);
        Physics::CheckSphere({100, 0, 100}, 0.5f);
    }
}

// A crowd packed a dozen to a cell, as actors stand, nudged within their cells and thinned out of the
// middle of crowded cells while the grid stays on: every sweep and overlap answers exactly what the
// same scene answers once the grid is built afresh.
TEST_F(QueryGrid, ACrowdNudgedWithinItsCellsAndThinnedAnswersAsAFreshGrid) {
    Physics::SetQueryGrid(Physics::AllLayers, 1.25f);
    engine::RandomState random(314);
    std::vector<Collider*> crowd;
    for (int i = 0; i < 200; ++i) {
        const Vector3 at = Draw(random, {-3.0f, 0.5f, -3.0f}, {3.0f, 0.5f, 3.0f});
        const std::string name = "a" + std::to_string(i);
        crowd.push_back(i % 4 == 0 ? static_cast<Collider*>(PhysicsTest::Capsule(name, at, 0.3f, 1.6f, 1))
                                   : PhysicsTest::Sphere(name, at, random.Range(0.2f, 0.5f)));
    }
    struct Answer {
        std::vector<std::string> names;
        std::vector<float> figures;  // distances, points and normals
        bool operator==(const Answer&) const = default;
    };
    std::vector<Query> queries;
    auto answerAll = [&] {
        std::vector<Answer> answers;
        for (const Query& q : queries) {
            Answer answer;
            if (q.kind == Kind::Overlap) {
                std::array<Collider*, 96> near{};
                const int n = Physics::OverlapSphereNonAlloc(q.origin, q.radius, near);
                for (int i = 0; i < n; ++i) answer.names.push_back(near[static_cast<std::size_t>(i)]->gameObject()->name);
            } else {
                const int n = Physics::SphereCastHits(q.origin, q.radius, q.direction, q.distance, 96);
                for (int i = 0; i < n; ++i) {
                    const RaycastHit hit = Physics::CastHit(i);
                    answer.names.push_back(hit.collider()->gameObject()->name);
                    answer.figures.insert(answer.figures.end(), {hit.distance, hit.point.x, hit.point.y, hit.point.z,
                                                                 hit.normal.x, hit.normal.y, hit.normal.z});
                }
            }
            answers.push_back(answer);
        }
        return answers;
    };
    for (int step = 0; step < 6; ++step) {
        SCOPED_TRACE(step);
        // The grid stays on while the crowd moves a few times (each move reaching it before the next),
        // leaves and comes back.
        Physics::SetQueryGrid(Physics::AllLayers, 1.25f);
        for (int move = 0; move < 4; ++move) {
            for (Collider* collider : crowd) {
                engine::Transform* t = collider->transform();
                t->SetPosition(t->position() + Draw(random, {-0.1f, 0, -0.1f}, {0.1f, 0, 0.1f}));
            }
            Physics::CheckSphere({100, 0, 100}, 0.5f);
        }
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            if ((i + static_cast<std::size_t>(step)) % 7 == 0) crowd[i]->SetEnabled(!crowd[i]->enabled());
        }
        queries.clear();
        for (int round = 0; round < 400; ++round) {
            Query q;
            q.kind = round % 3 == 0 ? Kind::Overlap : Kind::SphereCastAll;
            q.origin = Draw(random, {-3.5f, 0.0f, -3.5f}, {3.5f, 1.0f, 3.5f});
            q.direction = Draw(random, {-1.0f, 0, -1.0f}, {1.0f, 0, 1.0f}).normalized();
            q.radius = random.Range(0.05f, 0.6f);
            q.distance = random.Range(0.0f, 0.4f);
            queries.push_back(q);
        }
        const std::vector<Answer> live = answerAll();
        // A query between empties the grid; the next fills it afresh.
        Physics::SetQueryGrid(0);
        Physics::CheckSphere({100, 0, 100}, 0.5f);
        Physics::SetQueryGrid(Physics::AllLayers, 1.25f);
        const std::vector<Answer> fresh = answerAll();
        ASSERT_EQ(live.size(), fresh.size());
        for (std::size_t i = 0; i < live.size(); ++i) {
            EXPECT_EQ(live[i].names, fresh[i].names) << "query " << i;
            EXPECT_EQ(live[i].figures, fresh[i].figures) << "query " << i;
        }
        if (HasFailure()) return;
    }
}

// A worker-thread view filters by what it recorded of the colliders at its open: each change of what it
// filters by, made while nothing moves, reaches the next view, on the grid and on Bullet alone.
TEST_F(QueryGrid, AReadViewSeesEveryChangeOfWhatItFiltersBy) {
    for (const int gridLayers : {Physics::AllLayers, 0}) {
        SCOPED_TRACE(gridLayers);
        Physics::SetQueryGrid(gridLayers);
        std::vector<Collider*> row;
        for (int i = 0; i < 4; ++i) row.push_back(PhysicsTest::Sphere("s" + std::to_string(i), {2.0f + 2.0f * i, 0, 0}));
        auto viewSees = [] {
            std::array<RaycastHit, 8> hits{};
            const engine::PhysicsReadView view = engine::PhysicsReadView::Open();
            const int n = view.Raycast(Vector3::zero, Vector3::right, hits, 100.0f, 1, QueryTriggerInteraction::Ignore);
            return Names(std::span<const RaycastHit>(hits.data(), static_cast<std::size_t>(n)));
        };
        using List = std::vector<std::string>;
        EXPECT_EQ(viewSees(), (List{"s0", "s1", "s2", "s3"}));
        row[0]->isTrigger = true;
        EXPECT_EQ(viewSees(), (List{"s1", "s2", "s3"})) << "a trigger";
        row[1]->gameObject()->layer = 9;
        EXPECT_EQ(viewSees(), (List{"s2", "s3"})) << "another layer";
        GameObject::Destroy(row[2]->gameObject());
        EXPECT_EQ(viewSees(), (List{"s3"})) << "marked destroyed";
        row.push_back(PhysicsTest::Sphere("new", {3.0f, 0, 0}, 0.25f));
        EXPECT_EQ(viewSees(), (List{"new", "s3"})) << "joined";
        row[0]->isTrigger = false;
        EXPECT_EQ(viewSees(), (List{"s0", "new", "s3"})) << "no longer a trigger";
        for (Collider* collider : row) {
            if (engine::IsAlive(collider)) GameObject::Destroy(collider->gameObject());
        }
        FixedSteps(1);
    }
}

// A sphere cast of each form, and a sphere overlap, filter by what the grid keeps of its colliders: each
// change of what they filter by, made while nothing moves (no sync between), reaches the next query, and
// so does a rebuild that gives the colliders other slots, and a collider that joins; on Bullet alone the
// same.
TEST_F(QueryGrid, ASphereCastSeesEveryChangeOfWhatItFiltersBy) {
    constexpr int kMask = ~(1 << 9);
    for (const int gridLayers : {Physics::AllLayers, 0}) {
        SCOPED_TRACE(gridLayers);
        Physics::SetQueryGrid(gridLayers);
        // Ahead of the row in join order, on the layer the casts leave out: once they leave, a rebuild
        // moves the row into their slots.
        std::vector<Collider*> fillers;
        for (int i = 0; i < 40; ++i) fillers.push_back(PhysicsTest::Sphere("f", {2.0f * i, 0, 30.0f}, 0.5f, 9));
        std::vector<Collider*> row;
        for (int i = 0; i < 4; ++i) row.push_back(PhysicsTest::Sphere("s" + std::to_string(i), {2.0f + 2.0f * i, 0, 0}));
        using List = std::vector<std::string>;
        struct Step {
            const char* label;
            std::function<void()> change;
            List found;
        };
        const Step steps[] = {
            {"as joined", [] {}, {"s0", "s1", "s2", "s3"}},
            {"a trigger", [&] { row[0]->isTrigger = true; }, {"s1", "s2", "s3"}},
            {"another layer", [&] { row[1]->gameObject()->layer = 9; }, {"s2", "s3"}},
            {"object marked destroyed", [&] { GameObject::Destroy(row[2]->gameObject()); }, {"s3"}},
            {"no longer a trigger", [&] { row[0]->isTrigger = false; }, {"s0", "s3"}},
            {"its layer again", [&] { row[1]->gameObject()->layer = 0; }, {"s0", "s1", "s3"}},
            {"collider marked destroyed", [&] { engine::Object::Destroy(row[3]); }, {"s0", "s1"}},
            {"others left, slots renumbered", [&] { for (Collider* filler : fillers) filler->SetEnabled(false); },
             {"s0", "s1"}},
            {"joined", [&] { row.push_back(PhysicsTest::Sphere("new", {3.0f, 0, 0}, 0.25f)); }, {"s0", "new", "s1"}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.label);
            step.change();
            constexpr auto kIgnore = QueryTriggerInteraction::Ignore;
            {
                // First, with no cast ahead of it to bring the grid's filter up to date. The overlap
                // gives join order, the cast distance order: compared as sets.
                std::array<Collider*, 8> near{};
                const int n = Physics::OverlapSphereNonAlloc({5.0f, 0, 0}, 4.0f, near, kMask, kIgnore);
                List overlapped;
                for (int i = 0; i < n; ++i) overlapped.push_back(near[static_cast<std::size_t>(i)]->gameObject()->name);
                List expected = step.found;
                std::sort(overlapped.begin(), overlapped.end());
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(overlapped, expected) << "overlap";
            }
            std::array<RaycastHit, 8> hits{};
            const int n = Physics::SphereCastNonAlloc(Vector3::zero, 0.1f, Vector3::right, hits, 100.0f, kMask, kIgnore);
            EXPECT_EQ(Names(std::span<const RaycastHit>(hits.data(), static_cast<std::size_t>(n))), step.found);
            // From the origin, where the cast meets them, and from the first one's centre, where it starts.
            for (const Vector3 from : {Vector3::zero, row[0]->transform()->position()}) {
                RaycastHit hit;
                const Collider* first = Physics::SphereCastFirst(from, 0.1f, Vector3::right, 100.0f, hit, kMask, kIgnore);
                const Collider* past =
                    Physics::SphereCastFirstPast(from, 0.1f, Vector3::right, 100.0f, hit, nullptr, nullptr, 8, kMask, kIgnore);
                EXPECT_EQ(first ? first->gameObject()->name : std::string("none"), step.found.front());
                EXPECT_EQ(past ? past->gameObject()->name : std::string("none"), step.found.front());
            }
        }
        for (Collider* collider : fillers) GameObject::Destroy(collider->gameObject());
        for (Collider* collider : row) {
            if (engine::IsAlive(collider->gameObject())) GameObject::Destroy(collider->gameObject());
        }
        FixedSteps(1);
    }
}

// Colliders that leave together, a few or most of a crowd at once with no query between them (a wave
// cleared), are gone for the very next query of every kind and for a read view, while those that stay
// and those that come back are found as before; a row of them can also leave and come back in the
// same frame.
TEST_F(QueryGrid, CollidersThatLeaveTogetherAreGoneForTheNextQuery) {
    // Cells of a dozen or so, as actors crowd.
    Physics::SetQueryGrid(Physics::AllLayers, 2.5f);
    // Nothing moves: a read view then opens without a sync, on the world as the leavers left it.
    Physics::SetAutoSyncTransforms(false);
    constexpr int kCrowd = 120;
    // Three rows along x, so that one ray or overlap finds a whole row.
    std::vector<Collider*> crowd;
    for (int i = 0; i < kCrowd; ++i) {
        crowd.push_back(PhysicsTest::Sphere("s" + std::to_string(i), {1.0f + 0.5f * static_cast<float>(i / 3), 0, 2.0f * static_cast<float>(i % 3)}, 0.2f));
    }
    using List = std::vector<std::string>;
    std::vector<bool> on(kCrowd, true);
    auto expected = [&](int row) {
        List names;
        for (int i = row; i < kCrowd; i += 3) {
            if (on[static_cast<std::size_t>(i)]) names.push_back("s" + std::to_string(i));
        }
        return names;
    };
    auto expectRows = [&](const std::string& label) {
        SCOPED_TRACE(label);
        std::array<RaycastHit, kCrowd> hits{};
        std::array<Collider*, kCrowd> near{};
        auto names = [&](int n) { return Names(std::span<const RaycastHit>(hits.data(), static_cast<std::size_t>(n))); };
        auto from = [](int row) { return Vector3(0, 0, 2.0f * static_cast<float>(row)); };
        {
            // A read view first, before any main-thread query has looked.
            const engine::PhysicsReadView view = engine::PhysicsReadView::Open();
            for (int row = 0; row < 3; ++row) {
                const int n = view.Raycast(from(row), Vector3::right, hits, 100.0f, Physics::AllLayers,
                                           QueryTriggerInteraction::Collide);
                EXPECT_EQ(names(n), expected(row)) << "read view, row " << row;
            }
        }
        for (int row = 0; row < 3; ++row) {
            int n = Physics::RaycastNonAlloc(from(row), Vector3::right, hits, 100.0f);
            EXPECT_EQ(names(n), expected(row)) << "ray, row " << row;
            n = Physics::SphereCastNonAlloc(from(row) - Vector3::right, 0.1f, Vector3::right, hits, 100.0f);
            EXPECT_EQ(names(n), expected(row)) << "sphere cast, row " << row;
        }
        // One overlap over the middle row only, in join order.
        const int n = Physics::OverlapSphereNonAlloc({1.0f + 0.5f * 20, 0, 2.0f}, 0.9f, near);
        List touching;
        for (int i = 0; i < n; ++i) touching.push_back(near[static_cast<std::size_t>(i)]->gameObject()->name);
        List wanted;
        for (const std::string& name : expected(1)) {
            const int i = std::stoi(name.substr(1));
            if (std::fabs(0.5f * static_cast<float>(i / 3) - 10.0f) < 1.1f) wanted.push_back(name);
        }
        EXPECT_EQ(touching, wanted) << "overlap";
    };
    expectRows("all there");
    struct Wave {
        const char* label;
        int every;  // every such collider that is on leaves
        int first;
        bool backAtOnce;  // and comes back before any query
    };
    const Wave waves[] = {{"a few", 17, 4, false}, {"most", 1, 0, false}, {"the rest", 1, 0, false},
                          {"a row leaving and back", 3, 1, true}};
    for (const Wave& wave : waves) {
        if (std::string(wave.label) == "the rest") {
            // Half come back first, then every one goes.
            for (int i = 0; i < kCrowd; i += 2) {
                crowd[static_cast<std::size_t>(i)]->SetEnabled(true);
                on[static_cast<std::size_t>(i)] = true;
            }
            expectRows("half back");
        }
        for (int i = wave.first; i < kCrowd; i += wave.every) {
            if (!on[static_cast<std::size_t>(i)]) continue;
            crowd[static_cast<std::size_t>(i)]->SetEnabled(false);
            if (wave.backAtOnce) {
                crowd[static_cast<std::size_t>(i)]->SetEnabled(true);
            } else {
                on[static_cast<std::size_t>(i)] = false;
            }
        }
        // "most" keeps one in ten.
        if (std::string(wave.label) == "most") {
            for (int i = 0; i < kCrowd; i += 10) {
                crowd[static_cast<std::size_t>(i)]->SetEnabled(true);
                on[static_cast<std::size_t>(i)] = true;
            }
        }
        expectRows(wave.label);
        if (HasFailure()) return;
    }
}

// A sweep that starts inside several colliders reports the one that joined first, whatever order the
// cells list them in: after the oldest moved away and back (its listing now last in its cells), and
// after it left the grid's layers and rejoined (into the last slot, keeping its join order). Leaving
// the world and coming back makes it the newest.
TEST_F(QueryGrid, TheFirstOfASweepStartingInSeveralIsTheOldestToJoin) {
    Physics::SetQueryGrid(1 << 0, 2.0f);
    Collider* oldest = PhysicsTest::Sphere("a", {0.3f, 0, 0.3f}, 1.0f);
    PhysicsTest::Sphere("b", {0.5f, 0, 0.3f}, 1.0f);
    PhysicsTest::Sphere("c", {0.1f, 0, 0.5f}, 1.0f);
    struct Step {
        const char* label;
        void (*change)(Collider&);
        const char* first;
    };
    const Step steps[] = {
        {"as joined", [](Collider&) {}, "a"},
        {"moved across cells", [](Collider& c) { c.transform()->SetPosition({9, 0, 9}); }, "b"},
        {"moved back", [](Collider& c) { c.transform()->SetPosition({0.3f, 0, 0.3f}); }, "a"},
        {"off the grid's layers", [](Collider& c) { c.gameObject()->layer = 9; }, "a"},
        {"back on them", [](Collider& c) { c.gameObject()->layer = 0; }, "a"},
        {"left the world", [](Collider& c) { c.SetEnabled(false); }, "b"},
        {"came back", [](Collider& c) { c.SetEnabled(true); }, "b"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        step.change(*oldest);
        RaycastHit hit;
        const Collider* met = Physics::SphereCastFirst({0.3f, 0, 0.4f}, 0.1f, Vector3::right, 0.2f, hit);
        EXPECT_EQ(met ? met->gameObject()->name : std::string("none"), step.first);
        EXPECT_EQ(hit.distance, 0.0f);
    }
}

// Passing over a transform passes over every collider under it, at any depth, on both paths; the
// nearest beyond is taken whether the skipped ones start the sweep or lie ahead on it.
TEST_F(QueryGrid, TheCastPastGivenTransformsSkipsTheirWholeSubtrees) {
    struct Case {
        const char* label;
        int gridLayers;
        bool startInside;
    };
    const Case cases[] = {
        {"grid, ahead", 1 << 0, false}, {"grid, starting inside", 1 << 0, true},
        {"Bullet, ahead", 1 << 9, false}, {"Bullet, starting inside", 1 << 9, true}};
    float row = 0;  // each case's scene on a row of its own
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Physics::SetQueryGrid(c.gridLayers, 2.0f);
        row += 10;
        GameObject* holder = PhysicsTest::Place("holder", {1, 0, row});
        Collider* body = PhysicsTest::Sphere("body", {1, 0, row}, 0.5f);
        body->transform()->SetParent(holder->transform());
        Collider* hand = PhysicsTest::Sphere("hand", {1.5f, 0, row}, 0.3f);
        hand->transform()->SetParent(body->transform());
        Collider* self = PhysicsTest::Sphere("self", {2.5f, 0, row}, 0.3f);
        PhysicsTest::Sphere("target", {4, 0, row}, 0.5f);
        const Vector3 from = c.startInside ? Vector3(1.2f, 0, row) : Vector3(-1, 0, row);
        struct Past {
            const engine::Transform* a;
            const engine::Transform* b;
            const char* first;
        };
        const Past pasts[] = {{nullptr, nullptr, "body"},
                              {holder->transform(), nullptr, "self"},
                              {nullptr, holder->transform(), "self"},
                              {holder->transform(), self->transform(), "target"},
                              {body->transform(), self->transform(), "target"},
                              {hand->transform(), nullptr, "body"}};
        for (const Past& past : pasts) {
            RaycastHit hit;
            const Collider* met = Physics::SphereCastFirstPast(from, 0.1f, Vector3::right, 10, hit, past.a, past.b, 16);
            EXPECT_EQ(met ? met->gameObject()->name : std::string("none"), past.first);
            EXPECT_EQ(hit.collider(), met);
        }
    }
}

TEST_F(QueryGrid, RefusesACellSizeThatCannotHoldAnything) {
    const float kept = Physics::queryGridCellSize();
    const float sizes[] = {0.0f, -1.0f, engine::Mathf::Infinity, std::nanf("")};
    for (float size : sizes) {
        Physics::SetQueryGrid(1 << 8, size);
        EXPECT_EQ(Physics::queryGridLayers(), Physics::AllLayers);
        EXPECT_EQ(Physics::queryGridCellSize(), kept);
    }
    EXPECT_EQ(logs.Count(engine::LogLevel::Error, "cell size"), 4);
}


// Sphere casts right after a change of what the grid holds, with no other query between: a collider
// Bullet answers for, one too big for the cells, or a member grown past them is met first, by the
// cast that syncs and by the one after it, and once it is gone again the row is.
TEST_F(QueryGrid, ACastRightAfterAChangeOfWhatTheGridHoldsSeesIt) {
    constexpr int kOffGrid = 9;
    Physics::SetQueryGrid(~(1 << kOffGrid), 1.0f);
    struct Case {
        const char* label;
        // Makes the change; returns the collider the cast should meet first.
        std::function<Collider*(Collider& aside)> change;
    };
    const Case cases[] = {
        {"joins off the grid's layers", [](Collider&) { return PhysicsTest::Sphere("new", {2, 0, 0}, 0.3f, kOffGrid); }},
        {"joins too big for the cells", [](Collider&) { return PhysicsTest::Box("new", {2, 0, 0}, {0.5f, 40, 40}); }},
        {"grows past the cells",
         [](Collider& aside) {
             aside.transform()->SetLocalScale(Vector3::one * 30.0f);
             return &aside;
         }},
        {"leaves the grid's layers",
         [](Collider& aside) {
             aside.transform()->SetPosition({2, 0, 0});
             aside.gameObject()->layer = kOffGrid;
             return &aside;
         }},
    };
    auto first = [] {
        RaycastHit hit;
        const Collider* met = Physics::SphereCastFirst(Vector3::zero, 0.1f, Vector3::right, 12.0f, hit);
        return met ? met->gameObject()->name : std::string("none");
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::vector<Collider*> made;
        for (int i = 0; i < 4; ++i) made.push_back(PhysicsTest::Sphere("s" + std::to_string(i), {4.0f + 2 * i, 0, 0}, 0.3f));
        Collider* aside = PhysicsTest::Sphere("aside", {2, 0, 5}, 0.3f);
        made.push_back(aside);
        // Corners that put the casts well inside what the grid holds, where its short walks take them.
        made.push_back(PhysicsTest::Sphere("low", {-5, -5, -5}));
        made.push_back(PhysicsTest::Sphere("high", {25, 5, 5}));
        // Each second cast finds the world as the first one's sync left it.
        EXPECT_EQ(first(), "s0");
        EXPECT_EQ(first(), "s0");
        Collider* met = c.change(*aside);
        EXPECT_EQ(first(), met->gameObject()->name);
        EXPECT_EQ(first(), met->gameObject()->name);
        if (met == aside) {
            aside->SetEnabled(false);
        } else {
            engine::Object::DestroyImmediate(met->gameObject());
        }
        EXPECT_EQ(first(), "s0");
        EXPECT_EQ(first(), "s0");
        for (Collider* collider : made) engine::Object::DestroyImmediate(collider->gameObject());
    }
}

}  // namespace
}  // namespace physicstest
