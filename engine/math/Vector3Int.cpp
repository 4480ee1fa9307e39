/*
 * Defines the 3D integer operations that rely on Mathf, each axis being handled on its own.
 */
#include "engine/math/Vector3Int.h"

#include "engine/math/Mathf.h"

namespace engine {

void Vector3Int::Clamp(Vector3Int min, Vector3Int max) {
    x = Mathf::Clamp(x, min.x, max.x);
    y = Mathf::Clamp(y, min.y, max.y);
    z = Mathf::Clamp(z, min.z, max.z);
}

// Subtracts in int, so the difference is exact before the float square root, provided it fits in
// an int.
float Vector3Int::Distance(Vector3Int a, Vector3Int b) { return (a - b).magnitude(); }

// Together with Max this gives the corners of the box around two cells: (1, 5, 0) and (3, 2, 4)
// give (1, 2, 0) here and (3, 5, 4) there.
Vector3Int Vector3Int::Min(Vector3Int a, Vector3Int b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3Int Vector3Int::Max(Vector3Int a, Vector3Int b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

// Floors towards negative infinity, so -0.25 becomes -1 and cells keep equal width across zero.
Vector3Int Vector3Int::FloorToInt(Vector3 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}

Vector3Int Vector3Int::CeilToInt(Vector3 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}

Vector3Int Vector3Int::RoundToInt(Vector3 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}

}  // namespace engine
