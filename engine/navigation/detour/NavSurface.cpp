/*
 * Puts a Detour query and a crowd on top of one agent type's mesh and answers path requests on it.
 * CalculatePath snaps both ends to polygons through Nearest, has findPath fill the surface's
 * scratch arrays and passes the polygons to StraightPath for the corners, so a surface serves one
 * path call at a time. Area masks become Detour filters, and FilterSlot gives a mask the numbered
 * crowd slot that agents refer to.
 */
#include <DetourCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Debug.h"
#include "engine/navigation/detour/NavWorld.h"

namespace engine {
namespace {

// Avoidance settings by quality (low, medium, good, high): adaptive sampling as DetourCrowd's own
// examples set it, finer with each step.
void SetAvoidanceQualities(dtCrowd& crowd) {
    const unsigned char divisions[4] = {5, 5, 7, 7};
    const unsigned char rings[4] = {2, 2, 2, 3};
    const unsigned char depth[4] = {1, 2, 3, 3};
    for (int i = 0; i < 4; ++i) {
        // Slot 0 is overwritten in the first round, yet later rounds can still copy from it,
        // because the four fields that differ are set again each time. The crowd must be
        // initialised by now, as init fills in the defaults read here.
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(0);
        params.velBias = 0.5f;
        params.adaptiveDivs = divisions[i];
        params.adaptiveRings = rings[i];
        params.adaptiveDepth = depth[i];
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

}  // namespace

NavSurface::NavSurface(int id_, std::unique_ptr<NavMeshData> data_) : id(id_), data(std::move(data_)) {
    const NavMeshBuildSettings& settings = data->settings();
    // The floors keep small agents findable: a radius of 0.2 would give 0.4 sideways and gets 0.5,
    // while a radius of 0.5 gives 1.0.
    halfExtents = {std::max(settings.agentRadius * 2.0f, 0.5f), std::max(settings.agentHeight, 1.0f),
                   std::max(settings.agentRadius * 2.0f, 0.5f)};
    // Either allocation may yield null; NavWorld::Add checks both pointers and discards such a
    // surface.
    query = dtAllocNavMeshQuery();
    if (query) query->init(mesh(), 2048);
    crowd = dtAllocCrowd();
    // Placement of new agents searches twice the largest radius around them.
    if (crowd) crowd->init(kMaxAgents, std::max(settings.agentRadius, 0.5f) * 2.0f, mesh());
    if (crowd) SetAvoidanceQualities(*crowd);
    agents.assign(kMaxAgents, nullptr);
    // Slot 0 admits all areas, which is what FilterSlot falls back on when the slots run out.
    filterMasks[0] = NavMeshAreas::AllAreas;
    filterCount = 1;
    if (crowd) *crowd->getEditableFilter(0) = Filter(NavMeshAreas::AllAreas);
}

// The members go after this body, so the mesh inside data outlives the crowd and the query that
// point into it.
NavSurface::~NavSurface() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
}

dtQueryFilter NavSurface::Filter(int areaMask) {
    dtQueryFilter filter;
    // Detour's polygon flags are 16 bits wide, so the higher mask bits are dropped: -1 becomes
    // 0xffff.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xffffu));
    filter.setExcludeFlags(0);
    return filter;
}

unsigned char NavSurface::FilterSlot(int areaMask) {
    for (int i = 0; i < filterCount; ++i) {
        if (filterMasks[static_cast<std::size_t>(i)] == areaMask) return static_cast<unsigned char>(i);
    }
    if (filterCount == DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Debug::LogWarning("Navigation: more than 16 area masks in use on one mesh; agents of the others walk all areas");
        return 0;
    }
    filterMasks[static_cast<std::size_t>(filterCount)] = areaMask;
    *crowd->getEditableFilter(filterCount) = Filter(areaMask);
    return static_cast<unsigned char>(filterCount++);
}

dtPolyRef NavSurface::Nearest(Vector3 point, const dtQueryFilter& filter, float extentScale, Vector3& nearest) const {
    if (!query) return 0;
    const Vector3 extents = halfExtents * extentScale;
    dtPolyRef ref = 0;
    float at[3] = {point.x, point.y, point.z};
    // A search that finds no polygon still succeeds and leaves ref at 0, so callers must test the
    // returned ref; nearest is then just the point itself.
    if (dtStatusFailed(query->findNearestPoly(ToDetour(point), ToDetour(extents), &filter, &ref, at))) return 0;
    nearest = FromDetour(at);
    return ref;
}

void NavSurface::StraightPath(Vector3 start, Vector3 end, const dtPolyRef* path, int count, NavMeshPath& out) {
    int corners = 0;
    query->findStraightPath(ToDetour(start), ToDetour(end), path, count, straight.data(), straightFlags.data(),
                            straightPolys.data(), &corners, kMaxPath);
    out.corners_.clear();
    for (int i = 0; i < corners; ++i) out.corners_.push_back(FromDetour(&straight[static_cast<std::size_t>(i) * 3]));
}

bool NavSurface::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path) {
    path.ClearCorners();
    path.agentTypeID_ = agentTypeID();
    const dtQueryFilter filter = Filter(areaMask);
    Vector3 start, end;
    const dtPolyRef startRef = Nearest(source, filter, 1.0f, start);
    const dtPolyRef endRef = Nearest(target, filter, 1.0f, end);
    if (!startRef || !endRef) return false;
    int count = 0;
    const dtStatus status = query->findPath(startRef, endRef, ToDetour(start), ToDetour(end), &filter, polys.data(),
                                            &count, kMaxPath);
    if (dtStatusFailed(status) || count == 0) return false;
    // When the goal is out of reach, or the path outgrows kMaxPath polygons, findPath still
    // succeeds with a path towards it. Its last polygon then differs from endRef.
    const bool partial = polys[static_cast<std::size_t>(count) - 1] != endRef;
    if (partial) {
        // The end is pulled onto the last polygon reached, so that the corners stop where the
        // polygons do.
        float closest[3];
        if (dtStatusSucceed(query->closestPointOnPoly(polys[static_cast<std::size_t>(count) - 1], ToDetour(end), closest,
                                                      nullptr))) {
            end = FromDetour(closest);
        }
    }
    StraightPath(start, end, polys.data(), count, path);
    path.polygons_.assign(polys.begin(), polys.begin() + count);
    path.status_ = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

}  // namespace engine
