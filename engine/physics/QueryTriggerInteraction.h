#pragma once
// Whether a query reports trigger colliders.

namespace engine {

enum class QueryTriggerInteraction {
    UseGlobal,  // as Physics::queriesHitTriggers says
    Ignore,
    Collide,
};

}  // namespace engine
