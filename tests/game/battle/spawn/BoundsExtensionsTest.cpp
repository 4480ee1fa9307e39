// Bounds outlines: the index order of corners, faces, edge middles and flat outlines, the points of
// the colliders under an object with ignored layers, and the bounds helpers.

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/flow/BattleFlowFixture.h"
#include "game/battle/spawn/BoundsExtensions.h"

namespace {

using engine::Bounds;
using engine::Vector3;
using BE = Game::Utils::BoundsExtensions;

// Asks the bounds helpers for their points and compares chosen entries with coordinates worked out
// by hand. The fixture's object stands at x = 10 while the box spans -1 to 1, so a point left in
// local space shows at once, and a reordered index gives a wrong coordinate. SetUp makes a fresh
// object for each test; the helpers tested at the end are plain bounds arithmetic and need none.
class BoundsPoints : public ::testing::Test {
protected:
    engine::Runtime& runtime = flowtest::ProcessRuntime();
    void SetUp() override {
        object = engine::GameObject::Create("Box");
        object->transform()->SetPosition({10, 0, 0});
    }
    void TearDown() override { engine::Object::DestroyImmediate(object.Get()); }
    engine::Ref<engine::GameObject> object;
    // Centre (0, 1, 0), size (2, 4, 6).
    const Bounds box{{0, 1, 0}, {2, 4, 6}};
};

TEST_F(BoundsPoints, NamedPointsComeInTheirIndexOrder) {
    std::vector<Vector3> points(3);  // the wrong length is fitted
    BE::GetCornerAndMidPointPositions(box, *object->transform(), points);
    // Eight corners and twelve edge middles. The check must stop the test, because the loop below
    // indexes the vector and would read past a short one.
    ASSERT_EQ(points.size(), 20u);
    struct Case {
        int index;
        Vector3 at;
    } cases[] = {
        {BE::LBF, {9, -1, -3}},  {BE::LBB, {9, -1, 3}},    {BE::LTF, {9, 3, -3}},  {BE::RTB, {11, 3, 3}},
        {BE::LTF_RTF, {10, 3, -3}}, {BE::RTB_RBB, {11, 1, 3}}, {BE::LTF_LTB, {9, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(points[static_cast<std::size_t>(c.index)], c.at);
    }
    BE::GetFacePositions(box, *object->transform(), points);
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[BE::TOP], Vector3(10, 3, 0));
    EXPECT_EQ(points[BE::LFT], Vector3(9, 1, 0));
    // The face BCK lies at z = -3, the side where the corners named with F also lie, so faces and
    // corners must not be matched by letter.
    EXPECT_EQ(points[BE::BCK], Vector3(10, 1, -3));
    BE::GetCornerPositions(box, points);
    EXPECT_EQ(points[BE::RBF], Vector3(1, -1, -3)) << "untransformed";
}

TEST_F(BoundsPoints, AFlatOutlineLiesOnTheFaceAcrossItsAxis) {
    struct Case {
        BE::Axis axis;
        Vector3 lt, rb_lb;
    } cases[] = {
        {BE::Axis::Z, {9, 3, 0}, {10, -1, 0}},
        {BE::Axis::Y, {9, 0, 3}, {10, 0, -3}},
        {BE::Axis::X, {10, 3, -3}, {10, -1, 0}},
    };
    std::vector<Vector3> points;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axis));
        // With Axis::Y the outline lies at height 0 although the box's centre is at height 1: the
        // flattened axis does not follow the centre.
        BE::GetCornerAndMidPointPositions2D(box, *object->transform(), points, c.axis);
        ASSERT_EQ(points.size(), 8u);
        EXPECT_EQ(points[BE::LT], c.lt);
        EXPECT_EQ(points[BE::RB_LB], c.rb_lb);
    }
    Vector3 ring[8];
    // x and z come from the bounds, 10 - 1 = 9 and 0 - 1 = -1, while the height is 0.25 although
    // these bounds span y from 4 to 6.
    ASSERT_TRUE(BE::GetCornerAndMidPointWorldPositionsXZ(Bounds({10, 5, 0}, {2, 2, 2}), ring));
    EXPECT_EQ(ring[0], Vector3(9, 0.25f, -1));
    EXPECT_EQ(ring[1], Vector3(9, 0.25f, 0)) << "an edge middle takes 0 on its other axis";
}

TEST_F(BoundsPoints, CollidersGiveTheirPointsUnlessTheirLayerIsIgnored) {
    object->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
    engine::GameObject* ball = engine::GameObject::Create("Ball", object->transform());
    ball->AddComponent<engine::SphereCollider>()->SetRadius(1);
    ball->layer = 3;
    engine::GameObject* pill = engine::GameObject::Create("Pill", object->transform());
    auto* capsule = pill->AddComponent<engine::CapsuleCollider>();
    capsule->SetRadius(0.5f);
    capsule->SetHeight(4);
    // Direction 2 is the z axis: half the height of 4 puts the end at z = 2, while the radius
    // alone would reach 0.5.
    capsule->SetDirection(2);
    std::vector<Vector3> list;
    // A mask of 0 ignores no layer. The points come collider by collider, the object's own before
    // its children's, so the ball starts at 8 and the pill at 8 + 6.
    BE::GetColliderBoundsPoints(*object, list, 0);
    ASSERT_EQ(list.size(), 8u + 6u + 6u);
    EXPECT_EQ(list[0], Vector3(9, -1, -1));
    EXPECT_EQ(list[8], Vector3(10, 1, 0)) << "the ball's top";
    EXPECT_EQ(list[8 + 6 + BE::FWD], Vector3(10, 0, 2)) << "the pill's length along z";
    list.clear();
    BE::GetColliderBoundsPoints(*object, list, 1 << 3);
    EXPECT_EQ(list.size(), 8u + 6u) << "the ball's layer ignored";
}

TEST(BoundsHelpers, InvalidBoundsContainmentAndCloseness) {
    EXPECT_FALSE(BE::IsValid(BE::GetInvalidBoundsInstance()));
    EXPECT_TRUE(BE::IsValid(Bounds({0, 0, 0}, {1, 1, 1})));
    const Bounds unit({0, 0, 0}, {2, 2, 2});
    EXPECT_FLOAT_EQ(BE::Volume(Bounds({0, 0, 0}, {2, 3, 4})), 24);
    // The inner box spans 0 to 1 in x, and sharing the outer face still counts as contained;
    // centred on 1 it spans 0.5 to 1.5 and sticks out.
    EXPECT_TRUE(BE::ContainsBounds(unit, Bounds({0.5f, 0, 0}, {1, 1, 1})));
    EXPECT_FALSE(BE::ContainsBounds(unit, Bounds({1, 0, 0}, {1, 1, 1})));
    const Bounds grown = BE::ExpandToContain(unit, Bounds({5, 0, 0}, {2, 2, 2}));
    EXPECT_EQ(grown.max(), Vector3(6, 1, 1));
    // Both touch the point: the nearer centre wins the tie.
    const Vector3 point(1, 0, 0);
    // True means the first bounds are closer than the last; here the centres are 0.5 and 1 from
    // the point.
    EXPECT_TRUE(BE::CloserToPoint(Bounds({0.5f, 0, 0}, {2, 2, 2}), point, unit));
    EXPECT_FALSE(BE::CloserToPoint(unit, point, Bounds({0.5f, 0, 0}, {2, 2, 2})));
    EXPECT_TRUE(BE::CloserToPoint(unit, {-0.9f, 0, 0}, Bounds({2, 0, 0}, {2, 2, 2}))) << "inside beats outside";
    // A quarter turn about y swaps the x and z sizes; the centre moves with the matrix.
    const Bounds turned = BE::Transform(Bounds({1, 0, 0}, {2, 4, 6}),
                                        engine::Matrix4x4::TRS({0, 10, 0}, engine::Quaternion::Euler(0, 90, 0), Vector3::one));
    // The centre (1, 0, 0) turns to (0, 0, -1) and then rises by 10, giving (0, 10, -1); the
    // tolerance absorbs rounding in the rotation.
    EXPECT_NEAR(turned.size().x, 6, 1e-4f);
    EXPECT_NEAR(turned.size().z, 2, 1e-4f);
    EXPECT_NEAR(turned.center.y, 10, 1e-4f);
    EXPECT_NEAR(turned.center.z, -1, 1e-4f);
}

}  // namespace
