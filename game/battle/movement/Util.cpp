/*
 * Owns the shared query buffers and tests ancestry by climbing parent links.
 */
#include "game/battle/movement/Util.h"

#include <array>

namespace {

// Callers view these same entries, so read the results before another query overwrites them.
std::array<engine::RaycastHit, Util::BufferSize> hits;
std::array<engine::Collider*, Util::BufferSize> colliders{};

}  // namespace

std::span<engine::RaycastHit> Util::Hits() { return hits; }

std::span<engine::Collider*> Util::Colliders() { return colliders; }

bool Util::InHiearchyOf(const engine::Transform* target, const engine::Transform* parent) {
    if (!target || !parent) return false;
    // Settles a deep target without climbing when `parent` is the root.
    if (target->root() == parent) return true;
    for (const engine::Transform* at = target; at; at = at->parent()) {
        if (at == parent) return true;
    }
    return false;
}
