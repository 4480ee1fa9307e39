/*
 * Converts between the engine's Vector3 and a record with x, y and z members; the constructor from
 * a vector is explicit, so no vector is converted unasked.
 */
#pragma once
// A position as the defense level save writes it.

#include "engine/math/Vector3.h"
#include "game/data/JsonRecord.h"

struct Point {
    float x = 0;
    float y = 0;
    float z = 0;

    Point() = default;
    Point(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit Point(engine::Vector3 v) : x(v.x), y(v.y), z(v.z) {}

    engine::Vector3 ToVector3() const { return {x, y, z}; }
    static Point FromVector3(engine::Vector3 v) { return Point(v); }
};
SC_JSON_RECORD(Point, x, y, z)
