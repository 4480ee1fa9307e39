/*
 * The static entry points for navigation queries, answered by Detour through the current NavWorld.
 * A query picks the surface for its agent type, turns the area mask into a Detour filter, runs,
 * and converts the result back to engine vectors. Without a world or a surface, queries return
 * false and additions return 0. Agent settings live in a separate table that needs no world.
 * Overloads taking a bare area mask use agent type 0.
 */
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>

#include <cfloat>
#include <map>

#include "engine/navigation/detour/NavWorld.h"

namespace engine {
namespace {

// Built on first use, so it works even when called during static initialisation. Agent type 0 is
// present from the start with default settings.
std::map<int, NavMeshBuildSettings>& AgentTypes() {
    static std::map<int, NavMeshBuildSettings> types{{0, NavMeshBuildSettings{}}};
    return types;
}

// Null means no world or no surface for this agent type; callers must check it.
NavSurface* SurfaceFor(int agentTypeID) {
    NavWorld* world = NavWorld::Current();
    return world ? world->Surface(agentTypeID) : nullptr;
}

// Gives the area as a single bit, so that it can be tested against an area mask: area 2 gives 4. A
// failed lookup or an area outside the known range gives 0.
int AreaBit(const NavSurface& surface, dtPolyRef ref) {
    unsigned char area = 0;
    if (dtStatusFailed(surface.mesh()->getPolyArea(ref, &area))) return 0;
    return area < NavMeshAreas::Count ? 1 << area : 0;
}

}  // namespace

void NavMesh::SetSettings(const NavMeshBuildSettings& settings) { AgentTypes()[settings.agentTypeID] = settings; }

// An unknown ID returns default settings marked with agentTypeID -1, so callers should check that
// field.
NavMeshBuildSettings NavMesh::GetSettingsByID(int agentTypeID) {
    auto found = AgentTypes().find(agentTypeID);
    if (found != AgentTypes().end()) return found->second;
    NavMeshBuildSettings unknown;
    unknown.agentTypeID = -1;
    return unknown;
}

// Ownership passes to the world. With no world the data is destroyed on return and the result is
// 0.
int NavMesh::AddNavMeshData(std::unique_ptr<NavMeshData> data) {
    NavWorld* world = NavWorld::Current();
    return world ? world->Add(std::move(data)) : 0;
}

bool NavMesh::RemoveNavMeshData(int id) {
    NavWorld* world = NavWorld::Current();
    return world && world->Remove(id);
}

void NavMesh::RemoveAllNavMeshData() {
    if (NavWorld* world = NavWorld::Current()) world->RemoveAll();
}

bool NavMesh::HasNavMesh(int agentTypeID) { return SurfaceFor(agentTypeID) != nullptr; }

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance, int areaMask) {
    return SamplePosition(sourcePosition, hit, maxDistance, NavMeshQueryFilter{0, areaMask});
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance,
                             const NavMeshQueryFilter& filter) {
    // Reset before the checks, so a failed call leaves no stale result, just a position and
    // distance of FLT_MAX.
    hit = NavMeshHit{};
    hit.position = Vector3(FLT_MAX, FLT_MAX, FLT_MAX);
    hit.distance = FLT_MAX;
    NavSurface* surface = SurfaceFor(filter.agentTypeID);
    // Written as a negation so that NaN is rejected along with negative distances.
    if (!surface || !(maxDistance >= 0.0f)) return false;
    const dtQueryFilter query = NavSurface::Filter(filter.areaMask);
    const Vector3 extents(maxDistance, maxDistance, maxDistance);
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour searches a box, and success with a zero ref means that it found no polygon.
    if (dtStatusFailed(surface->query->findNearestPoly(ToDetour(sourcePosition), ToDetour(extents), &query, &ref,
                                                       nearest)) ||
        !ref) {
        return false;
    }
    const Vector3 at = FromDetour(nearest);
    const float distance = Vector3::Distance(at, sourcePosition);
    // Cuts the box down to a sphere: with maxDistance 1, a point offset by (0.9, 0.9, 0) is in the
    // box but about 1.27 away.
    if (distance > maxDistance) return false;
    hit.position = at;
    hit.distance = distance;
    hit.normal = Vector3::up;
    hit.mask = AreaBit(*surface, ref);
    hit.hit = true;
    return true;
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit, int areaMask) {
    return Raycast(sourcePosition, targetPosition, hit, NavMeshQueryFilter{0, areaMask});
}

// Returns true when the way is blocked. A missing surface returns false with a cleared hit, the
// same return value as a clear path, so use HasNavMesh to tell them apart.
bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit,
                      const NavMeshQueryFilter& filter) {
    hit = NavMeshHit{};
    NavSurface* surface = SurfaceFor(filter.agentTypeID);
    if (!surface) return false;
    const dtQueryFilter query = NavSurface::Filter(filter.areaMask);
    Vector3 start;
    const dtPolyRef startRef = surface->Nearest(sourcePosition, query, 1.0f, start);
    if (!startRef) {
        // Nowhere to start from counts as blocked at the source.
        hit.position = sourcePosition;
        hit.hit = true;
        return true;
    }
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    int count = 0;
    // The visited polygons go into the surface's own buffer, which holds the corridor until
    // another query overwrites it; queries on one surface must not run at the same time.
    if (dtStatusFailed(surface->query->raycast(startRef, ToDetour(start), ToDetour(targetPosition), &query, &t, normal,
                                               surface->polys.data(), &count, NavSurface::kMaxPath))) {
        // A failed query counts as blocked at the snapped start.
        hit.position = start;
        hit.hit = true;
        return true;
    }
    const bool blocked = t < 1.0f;  // FLT_MAX when the target was reached
    // t is the fraction travelled: from (0, 0, 0) to (8, 0, 0), t 0.25 ends at (2, 0, 0).
    const Vector3 end = blocked ? Vector3::LerpUnclamped(start, targetPosition, t) : targetPosition;
    Vector3 onMesh = end;
    if (count > 0) {
        const dtPolyRef last = surface->polys[static_cast<std::size_t>(count) - 1];
        float height = end.y;
        // The ray gives no surface height, so y comes from the last polygon reached; if that
        // lookup fails, the interpolated height stays.
        if (dtStatusSucceed(surface->query->getPolyHeight(last, ToDetour(end), &height))) onMesh.y = height;
        hit.mask = AreaBit(*surface, last);
    }
    hit.position = onMesh;
    // Measured from the snapped start, not from sourcePosition.
    hit.distance = Vector3::Distance(start, onMesh);
    hit.normal = FromDetour(normal);
    hit.hit = blocked;
    return blocked;
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
    return CalculatePath(sourcePosition, targetPosition, NavMeshQueryFilter{0, areaMask}, path);
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, const NavMeshQueryFilter& filter,
                            NavMeshPath& path) {
    NavSurface* surface = SurfaceFor(filter.agentTypeID);
    if (!surface) {
        // Clears the corners so that an earlier path is not mistaken for the result.
        path.ClearCorners();
        return false;
    }
    return surface->CalculatePath(sourcePosition, targetPosition, filter.areaMask, path);
}

}  // namespace engine
