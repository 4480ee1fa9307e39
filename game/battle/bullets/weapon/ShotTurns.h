#pragma once
// The turns of a shot (a rotation times a rotation, a rotation applied to a direction). The engine
// operators work them out four lanes at a time with the scalar sums' bits; these names stay for the
// weapon code that reads them.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game::Weapon::ShotTurns {

// a * b: b's turn first, then a's.
inline engine::Quaternion Times(engine::Quaternion a, engine::Quaternion b) { return a * b; }
// q * v.
inline engine::Vector3 Apply(engine::Quaternion q, engine::Vector3 v) { return q * v; }

}  // namespace Game::Weapon::ShotTurns
