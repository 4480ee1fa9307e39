#include "game/battle/movement/Unit.h"

#include "engine/object/Transform.h"
#include "game/battle/flow/GameWorld.h"

engine::Vector3 Unit::FeetPosition() const { return transform()->position(); }

void Unit::Awake() {
    if (GameWorld* world = GameWorld::Instance()) world->OnUnitSpawned(this);
}
