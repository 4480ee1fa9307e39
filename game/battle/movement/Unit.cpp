#include "game/battle/movement/Unit.h"

#include "engine/object/Transform.h"

engine::Vector3 Unit::FeetPosition() const { return transform()->position(); }
