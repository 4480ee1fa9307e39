/*
 * Converts float vectors to whole cells and limits or measures int vectors, working per component
 * through Mathf.
 */
#include "engine/math/Vector2Int.h"

#include "engine/math/Mathf.h"

namespace engine {

void Vector2Int::Clamp(Vector2Int min, Vector2Int max) {
    x = Mathf::Clamp(x, min.x, max.x);
    y = Mathf::Clamp(y, min.y, max.y);
}

float Vector2Int::Distance(Vector2Int a, Vector2Int b) { return (a - b).magnitude(); }
// Floors towards negative infinity, so -0.5 lands in cell -1 where a plain cast would give 0.
Vector2Int Vector2Int::FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
Vector2Int Vector2Int::CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
Vector2Int Vector2Int::RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

}  // namespace engine
