// The path mover: its spline through the markers with doubled ends, the turn at the far end and the
// caller's callback on return, and a moved first marker redrawing the path of running moves.

#include "game/battle/spawn/UFORunPathManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/object/RuntimeFixture.h"

namespace {

using engine::Vector3;

// Runs the mover on real frames of a chosen length. Build places the markers, lists them in Points
// and runs one frame, after which pointPositions holds the path. The tests then call MoveTarget
// and step in quarter seconds, so four frames cover one leg of a one-second move. MoveObjects
// lists the running moves and shows whether a request was taken up or stopped.
class PathMover : public enginetest::RuntimeTest {
protected:
    std::vector<engine::Transform*> markers;
    UFORunPathManager* mover = nullptr;
    engine::GameObject* ufo = engine::GameObject::Create("ufo");

    void Build(std::vector<Vector3> positions) {
        engine::GameObject* host = engine::GameObject::Create("path");
        mover = host->AddComponent<UFORunPathManager>();
        for (Vector3 at : positions) {
            engine::Transform* marker = engine::GameObject::Create("marker")->transform();
            marker->SetPosition(at);
            markers.push_back(marker);
            mover->Points.emplace_back(marker);
        }
        // The markers must be in Points before this frame, and its zero length lets Start run
        // without using up any time.
        Frames(1, 0.0f);  // Start
    }
};

TEST_F(PathMover, EndMarkersAreDoubledAndTheObjectTurnsAtTheFarEndAndCallsBackOnReturn) {
    Build({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    EXPECT_EQ(UFORunPathManager::Instance(), mover);
    EXPECT_EQ(mover->pointPositions,
              (std::vector<Vector3>{{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {4, 0, 0}}));

    int completions = 0;
    // The duration is that of one leg, not of the round trip: four frames of 0.25 reach x = 4, and
    // four more lead back to 0.
    mover->MoveTarget(ufo, 1.0f, [&] { ++completions; });
    Frames(4, 0.25f);
    EXPECT_EQ(ufo->transform()->localScale(), (Vector3{-1, 1, 1})) << "mirrored at the far end";
    EXPECT_EQ(completions, 0) << "the first completion only turns the object";
    EXPECT_NEAR(ufo->transform()->position().x, 4, 1e-4f);
    Frames(4, 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(ufo->transform()->position().x, 0, 1e-4f) << "back at the start";
}

TEST_F(PathMover, MovingTheFirstMarkerRedrawsThePathOfRunningMoves) {
    Build({{0, 0, 0}, {4, 0, 0}});
    mover->MoveTarget(ufo, 1.0f, nullptr);
    Frames(2, 0.25f);
    // Nothing tells the mover about the change; it notices by itself within the next frame and
    // moves both copies of the first point.
    markers[0]->SetPosition({0, 0, 8});
    Frames(1, 0.25f);
    EXPECT_EQ(mover->pointPositions.front(), (Vector3{0, 0, 8}));
    EXPECT_EQ(mover->pointPositions[1], (Vector3{0, 0, 8}));
    // On the old path z was 0 all the way, so any clear rise can only come from the new one.
    EXPECT_GT(ufo->transform()->position().z, 0.5f) << "the running move follows the new path";

    mover->StopMoveTarget(ufo);
    EXPECT_TRUE(mover->MoveObjects.empty());
    const Vector3 stoppedAt = ufo->transform()->position();
    // A full duration's worth of frames, in which a move still running would have shown.
    Frames(4, 0.25f);
    EXPECT_EQ(ufo->transform()->position(), stoppedAt) << "stopped where it stood";
}

TEST_F(PathMover, WithoutMarkersOrDurationNothingMovesAndAnErrorIsLogged) {
    Build({});
    mover->MoveTarget(ufo, 1.0f, nullptr);
    EXPECT_TRUE(mover->MoveObjects.empty());
    bool logged = false;
    for (const auto& entry : logs.Entries()) logged |= entry.message.find("UFORunPathManager") != std::string::npos;
    EXPECT_TRUE(logged);

    // A second Build replaces the mover with one that has a usable path, so only the duration can
    // be the reason for refusing.
    Build({{0, 0, 0}, {1, 0, 0}});
    for (float duration : {0.0f, -2.0f}) {
        mover->MoveTarget(ufo, duration, nullptr);
        EXPECT_TRUE(mover->MoveObjects.empty()) << duration;
    }
}

}  // namespace
