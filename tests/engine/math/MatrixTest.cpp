/*
 * Checks 4x4 matrices by what they do to points and directions. Placement matrices are built from
 * position, rotation and scale, then applied, inverted and split back into those parts; projection
 * matrices are checked at the corners and planes of their view volume. Comparisons use a tolerance
 * where rounding builds up.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "MathTestUtil.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using mathtest::ExpectNear;
using mathtest::ExpectSameRotation;

// Walks the sixteen elements by flat index, so a failure names the element that differs.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-4f) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

TEST(Matrix4x4, TrsAppliesScaleThenRotationThenTranslation) {
    Matrix4x4 m = Matrix4x4::TRS({10, 0, 0}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // Forward scaled to 2, turned to the right, moved by 10 on x.
    ExpectNear(m.MultiplyPoint3x4(Vector3::forward), {12, 0, 0});
    ExpectNear(m.MultiplyPoint(Vector3::forward), {12, 0, 0});
    // Directions ignore the translation.
    ExpectNear(m.MultiplyVector(Vector3::forward), {2, 0, 0});
    ExpectNear(m.GetPosition(), {10, 0, 0});
    EXPECT_EQ(m.GetColumn(3), Vector4(10, 0, 0, 1));
    EXPECT_EQ(m.GetRow(3), Vector4(0, 0, 0, 1));
    // The rightmost factor acts first, so this product scales, then rotates, then translates, as
    // TRS does.
    EXPECT_EQ(Matrix4x4::Translate({1, 2, 3}) * Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0)) *
                  Matrix4x4::Scale({2, 2, 2}),
              Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2}));
}

TEST(Matrix4x4, InverseRoundTrips) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        Vector3 scale;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
        {{1, -2, 3}, {30, 45, 60}, {1, 2, 3}},
        {{-5, 0, 8}, {-80, 200, 10}, {0.5f, 0.5f, 4}},
        {{2, 2, 2}, {10, 0, 0}, {-1, 1, 1}},  // mirrored
    };
    for (const Case& c : cases) {
        Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        Matrix4x4 inverse = m.inverse();
        ExpectMatrixNear(m * inverse, Matrix4x4::identity);
        ExpectMatrixNear(inverse * m, Matrix4x4::identity);
        Vector3 p{0.3f, -7, 2};
        ExpectNear(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f);
        ExpectNear(m.lossyScale(), c.scale, 1e-4f);
        // A mirrored matrix can be split into scale and rotation in more than one way, so its
        // rotation is not compared.
        if (c.scale.x > 0) ExpectSameRotation(m.rotation(), Quaternion::Euler(c.euler), 1e-3f);
        // A rotation has determinant 1, which leaves the product of the scales: 1 * 2 * 3 is 6,
        // and the mirrored case gives -1.
        EXPECT_NEAR(m.determinant(), c.scale.x * c.scale.y * c.scale.z, 1e-3f);
    }
    // A matrix with no inverse gives the zero matrix.
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero);
    Matrix4x4 general = Matrix4x4::identity;
    // With a bottom row other than 0, 0, 0, 1, an inverse that assumed a plain placement matrix
    // would fail here.
    general.SetRow(3, {0.1f, 0.2f, 0.0f, 1.0f});  // projective row
    general(0, 1) = 3.0f;
    ExpectMatrixNear(general * general.inverse(), Matrix4x4::identity);
    ExpectMatrixNear(general.transpose().transpose(), general);
    EXPECT_EQ(general.transpose()(1, 0), 3.0f);
}

TEST(Matrix4x4, ProjectionsMapTheFrustumToClipSpace) {
    Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 100.0f);
    // View space looks down -Z: the near and far planes land on -1 and +1 depth.
    ExpectNear(p.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-4f);
    // MultiplyPoint divides by w, which here is the distance in front of the eye; without that
    // division the far plane would not land on 1.
    ExpectNear(p.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f);
    // 90 degrees vertical: the top edge at distance 1 is at y = 1; aspect 2 widens x to 2.
    ExpectNear(p.MultiplyPoint({2, 1, -1}), {1, 1, -1}, 1e-4f);

    // Near and far are given as distances, so they correspond to z = -0.5 and z = -10 in view
    // space.
    Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.5f, 10);
    ExpectNear(o.MultiplyPoint({4, 2, -0.5f}), {1, 1, -1}, 1e-5f);
    ExpectNear(o.MultiplyPoint({-4, -2, -10}), {-1, -1, 1}, 1e-5f);

    // This places an object rather than a camera view: +z turns towards the target and the origin
    // moves to the first point. The target's distance of 5 adds no scale.
    Matrix4x4 look = Matrix4x4::LookAt({0, 0, 0}, {5, 0, 0}, Vector3::up);
    ExpectNear(look.MultiplyVector(Vector3::forward), Vector3::right);
    ExpectNear(Matrix4x4::LookAt({1, 2, 3}, {1, 2, 10}, Vector3::up).MultiplyPoint3x4(Vector3::zero), {1, 2, 3});
}

}  // namespace
