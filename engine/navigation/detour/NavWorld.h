#pragma once
// Engine internal: a runtime's navigation meshes on Detour, their tile caches and crowds, and the
// per-frame pass that carves obstacles and steers agents. Only engine/navigation sources include it.

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;
class Runtime;

inline const float* ToDetour(const Vector3& v) { return &v.x; }
inline Vector3 FromDetour(const float* v) { return {v[0], v[1], v[2]}; }

// Scratch memory of the tile cache's rebuilds, reused from one rebuild to the next.
struct LinearTileAlloc final : dtTileCacheAlloc {
    explicit LinearTileAlloc(std::size_t capacity) : buffer(capacity) {}
    void reset() override { top = 0; }
    void* alloc(std::size_t size) override;
    void free(void*) override {}
    std::vector<unsigned char> buffer;
    std::size_t top = 0;
};

// Layers are small and rebuilt seldom; they are kept as they are.
struct PlainCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed, int maxCompressedSize,
                      int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer, int maxBufferSize,
                        int* bufferSize) override;
};

// Recast's area ids become ours, and each polygon's flags carry its area's bit.
struct AreaFlagsProcess final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

// Whether a crowd agent's path request is still being served.
inline bool Pending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Recast marks walkable ground with its own id; ours start at 0.
constexpr unsigned char kRecastWalkable = 63;
unsigned char ToRecastArea(int area);

struct NavMeshData::Impl {
    Impl();
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    NavMeshBuildSettings settings;
    Bounds bounds;
    dtNavMesh* mesh = nullptr;
    dtTileCache* cache = nullptr;
    LinearTileAlloc alloc{1u << 20};
    PlainCompressor compressor;
    AreaFlagsProcess process;
    int tileCount = 0;
};

// One mesh of the world: the mesh of one agent type with its query and crowd.
struct NavSurface {
    static constexpr int kMaxAgents = 1024;
    static constexpr int kMaxPath = 256;

    explicit NavSurface(int id, std::unique_ptr<NavMeshData> data);
    ~NavSurface();
    NavSurface(const NavSurface&) = delete;
    NavSurface& operator=(const NavSurface&) = delete;

    int id;
    std::unique_ptr<NavMeshData> data;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    std::vector<NavMeshAgent*> agents;  // by crowd slot
    // The area masks of the crowd's filter slots, in the order they were first asked for.
    std::array<int, DT_CROWD_MAX_QUERY_FILTER_TYPE> filterMasks{};
    int filterCount = 0;
    Vector3 halfExtents;  // how far from the mesh a point may lie and still be found

    // Scratch of the queries.
    std::array<dtPolyRef, kMaxPath> polys{};
    std::array<float, kMaxPath * 3> straight{};
    std::array<unsigned char, kMaxPath> straightFlags{};
    std::array<dtPolyRef, kMaxPath> straightPolys{};

    int agentTypeID() const { return data->settings().agentTypeID; }
    dtNavMesh* mesh() const { return data->impl().mesh; }
    dtTileCache* cache() const { return data->impl().cache; }
    static dtQueryFilter Filter(int areaMask);
    // The crowd's filter slot for an area mask (slot 0, logged, once all are taken).
    unsigned char FilterSlot(int areaMask);
    // The nearest polygon to a point within the extents (scaled), or 0.
    dtPolyRef Nearest(Vector3 point, const dtQueryFilter& filter, float extentScale, Vector3& nearest) const;
    bool CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path);
    // Corners from `start` along the polygons to `end`.
    void StraightPath(Vector3 start, Vector3 end, const dtPolyRef* path, int count, NavMeshPath& out);
};

class NavWorld : public std::enable_shared_from_this<NavWorld> {
public:
    NavWorld() = default;
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // The runtime's world, made (with its per-frame routine) on first use; null without a runtime
    // or while it tears down.
    static std::shared_ptr<NavWorld> For(Runtime* runtime);
    static NavWorld* Current();

    int Add(std::unique_ptr<NavMeshData> data);
    bool Remove(int id);
    void RemoveAll();
    NavSurface* Surface(int agentTypeID);

    void Join(NavMeshAgent& agent);
    void Leave(NavMeshAgent& agent);
    // Places a joined agent on its surface's crowd (again); logs why when it cannot.
    void Place(NavMeshAgent& agent);
    void Unplace(NavMeshAgent& agent);
    dtCrowdAgent* CrowdAgent(const NavMeshAgent& agent) const;
    dtCrowdAgentParams Params(NavMeshAgent& agent);

    void Join(NavMeshObstacle& obstacle);
    void Leave(NavMeshObstacle& obstacle);

    void Update(float dt);

private:
    void SyncAgentIn(NavMeshAgent& agent);
    void SyncAgentOut(NavMeshAgent& agent, float dt);
    void UpdateObstacle(NavMeshObstacle& obstacle, float dt);
    void Uncarve(NavMeshObstacle& obstacle);
    bool Carve(NavMeshObstacle& obstacle);
    void DropSurface(std::size_t index);

    std::vector<std::unique_ptr<NavSurface>> surfaces_;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    int nextId_ = 1;
};

}  // namespace engine
