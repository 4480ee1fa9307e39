#pragma once
// A 4x4 float matrix, column-major, acting on column vectors (M * v). Transforms compose right to left:
// TRS(p, r, s) scales, then rotates, then moves.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

namespace engine {

struct Matrix4x4 {
    // Element (row, column) is m[column * 4 + row].
    float m[16] = {};

    static const Matrix4x4 zero, identity;

    // Building
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 position);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    // Camera projection into OpenGL-style clip space; the camera looks down -Z of its own view space.
    static Matrix4x4 Perspective(float fieldOfViewDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // Places an object at `from` with its forward towards `to` (an object-to-world matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    // Elements, rows and columns
    float& operator()(int row, int column) { return m[column * 4 + row]; }
    float operator()(int row, int column) const { return m[column * 4 + row]; }
    float& operator[](int index) { return m[index]; }
    float operator[](int index) const { return m[index]; }
    Vector4 GetColumn(int index) const;
    Vector4 GetRow(int index) const;
    void SetColumn(int index, Vector4 column);
    void SetRow(int index, Vector4 row);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // Derived matrices and parts
    // The inverse; the zero matrix when this one is singular.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;
    // Rotation part, assuming no shear.
    Quaternion rotation() const;
    // Length of each axis; x is negative when the matrix mirrors.
    Vector3 lossyScale() const;

    // Applying
    // Full projective transform, divides by w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform: rotation, scale and translation, no projection.
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction: rotation and scale only.
    Vector3 MultiplyVector(Vector3 vector) const;
};

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
Vector4 operator*(const Matrix4x4& a, Vector4 v);
// Approximate, column by column like the vectors.
bool operator==(const Matrix4x4& a, const Matrix4x4& b);
inline bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

}  // namespace engine
