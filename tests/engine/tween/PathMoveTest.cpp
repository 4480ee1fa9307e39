// The spline move: the curve through its drawn points, passes out and back with a callback after
// each, a path switched while running, and the moves it refuses.

#include "engine/tween/PathMove.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/object/RuntimeFixture.h"

namespace enginetest {
namespace {

using engine::CatmullRomPath;
using engine::Vector3;

void ExpectNear(Vector3 got, Vector3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(CatmullRomPathTest, PassesThroughTheDrawnPointsAndNotTheEndControls) {
    // End controls away from the drawn points: a curve that visited them would be wrong.
    const CatmullRomPath path({{-9, 9, 0}, {0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {9, -9, 9}});
    struct Case {
        float t;
        Vector3 want;
    } cases[] = {{0.0f, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {1.0f, {2, 1, 0}}, {-3.0f, {0, 0, 0}}, {7.0f, {2, 1, 0}}};
    for (const Case& c : cases) ExpectNear(path.Evaluate(c.t), c.want, "drawn point");

    // Doubled ends on a straight line keep the curve on the line, moving forward.
    const CatmullRomPath line({{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}});
    float last = -1;
    for (float t = 0; t <= 1.0f; t += 0.125f) {
        const Vector3 at = line.Evaluate(t);
        EXPECT_NEAR(at.y, 0, 1e-5f);
        EXPECT_GT(at.x, last) << t;
        last = at.x;
    }
    ExpectNear(CatmullRomPath({{3, 3, 3}, {1, 2, 3}, {3, 3, 3}}).Evaluate(0.7f), {1, 2, 3}, "one drawn point");
    EXPECT_FALSE(CatmullRomPath({{1, 1, 1}, {2, 2, 2}}).IsDrawable());
}

class PathMoving : public RuntimeTest {
protected:
    engine::Transform* target = engine::GameObject::Create("target")->transform();
    // Straight from x = 0 to x = 4.
    CatmullRomPath line{{{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}}};
};

TEST_F(PathMoving, PingPongPassesCallBackAfterEachAndEndAfterTheLast) {
    engine::PathMoveOptions options;
    options.legSeconds = 1.0f;
    options.legs = 3;
    engine::PathMove move = engine::MoveAlongPath(target, line, options);
    ASSERT_TRUE(move.IsActive());
    ExpectNear(target->position(), {0, 0, 0}, "starts at the start");
    std::vector<float> completedAt;
    move.OnLegComplete([&] { completedAt.push_back(target->position().x); });
    Frames(4, 0.25f);
    EXPECT_EQ(completedAt, std::vector<float>{4}) << "first pass ends at the far end";
    Frames(2, 0.25f);
    EXPECT_LT(target->position().x, 4.0f) << "the second pass runs back";
    Frames(6, 0.25f);
    EXPECT_EQ(completedAt, (std::vector<float>{4, 0, 4}));
    EXPECT_FALSE(move.IsActive());
    Frames(4, 0.25f);
    EXPECT_EQ(completedAt.size(), 3u) << "no callback after the last pass";
}

TEST_F(PathMoving, ASwitchedPathKeepsThePlaceAndAKillFromTheCallbackEndsTheMove) {
    engine::PathMoveOptions options;
    options.legs = 0;  // for ever
    engine::PathMove move = engine::MoveAlongPath(target, line, options);
    Frames(2, 0.25f);
    move.SetPath(CatmullRomPath({{0, 10, 0}, {0, 10, 0}, {4, 10, 0}, {4, 10, 0}}));
    Frames(1, 0.0f);
    EXPECT_NEAR(target->position().y, 10, 1e-4f) << "on the new path";
    EXPECT_NEAR(target->position().x, 2, 1e-3f) << "half way, as before the switch";
    move.SetPath(CatmullRomPath({{1, 1, 1}}));  // not drawable: ignored
    int calls = 0;
    move.OnLegComplete([&] {
        ++calls;
        move.Kill();
    });
    Frames(8, 0.25f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(PathMoving, RefusesWhatCannotMoveAndEndsWithItsTarget) {
    engine::PathMoveOptions options;
    for (float leg : {0.0f, -1.0f, std::nanf("")}) {
        options.legSeconds = leg;
        EXPECT_FALSE(engine::MoveAlongPath(target, line, options).IsActive()) << leg;
    }
    options.legSeconds = 1;
    EXPECT_FALSE(engine::MoveAlongPath(nullptr, line, options).IsActive());
    EXPECT_FALSE(engine::MoveAlongPath(target, CatmullRomPath({{1, 0, 0}}), options).IsActive());

    engine::GameObject* doomed = engine::GameObject::Create("doomed");
    options.legs = 0;
    engine::PathMove move = engine::MoveAlongPath(doomed->transform(), line, options);
    int calls = 0;
    move.OnLegComplete([&] { ++calls; });
    engine::Object::Destroy(doomed);
    Frames(8, 0.25f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace enginetest
