// Building a tiled mesh with its tile cache: every tile's ground is rasterised with Recast into
// height layers, which the tile cache keeps and turns into Detour tiles (again whenever an
// obstacle changes what it cuts).

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Debug.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/detour/NavWorld.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {
namespace {

// Caps the layers stored per tile. The cache's and the mesh's tile capacities are both worked out
// from it, so 10 by 6 tiles reserve room for 240 layers; Build stores no layer past this number.
constexpr int kLayersPerTile = 4;
constexpr int kMaxObstacles = 1024;

// World-space triangles of all sources, with their Recast areas.
struct Geometry {
    // Flat x, y, z triples as Recast reads them: vertex i starts at place i * 3.
    std::vector<float> vertices;
    std::vector<int> triangles;
    // One per triangle, in step with `triangles` and `triangleBounds`: triangle t is at t here, at
    // t * 3 there and at t * 4 in the bounds.
    std::vector<unsigned char> areas;
    std::vector<float> triangleBounds;  // min x, min z, max x, max z per triangle
    Bounds bounds;
    bool any = false;

    // The first vertex replaces the default bounds instead of growing them, so that the box does
    // not stretch to wherever a default box lies.
    void AddVertex(Vector3 v) {
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
        if (!any) {
            bounds = Bounds(v, Vector3::zero);
            any = true;
        } else {
            bounds.Encapsulate(v);
        }
    }
};

// Appends one source in world space: vertices first, then its valid triangles, then an area and a
// ground-plane box for just the triangles it added. A mesh source without a mesh adds nothing.
void AddSource(const NavMeshBuildSource& source, float slope, Geometry& geometry) {
    // The source counts its vertices from zero, the shared list does not: with 24 vertices already
    // there, its index 2 becomes 26.
    const int base = static_cast<int>(geometry.vertices.size() / 3);
    std::vector<int> triangles;
    if (source.shape == NavMeshBuildSourceShape::Box) {
        const std::shared_ptr<Mesh> cube = BuiltinMeshes::Get(PrimitiveType::Cube);
        for (const Vector3& v : cube->vertices) {
            // The size is applied before the transform, so it stretches the box along the box's
            // own axes, whatever its rotation.
            geometry.AddVertex(source.transform.MultiplyPoint3x4(Vector3::Scale(v, source.size)));
        }
        triangles = cube->triangles;
    } else {
        if (!source.mesh) return;
        for (const Vector3& v : source.mesh->vertices) geometry.AddVertex(source.transform.MultiplyPoint3x4(v));
        triangles = source.mesh->triangles;
    }
    const int count = static_cast<int>(geometry.vertices.size() / 3) - base;
    const std::size_t firstTriangle = geometry.triangles.size() / 3;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        // Checked against this source's own vertices before `base` is added: a bad index would
        // otherwise land in another source's vertices or past the end. The whole triangle is
        // dropped, and the areas are sized afterwards from what was really added.
        if (triangles[i] < 0 || triangles[i] >= count || triangles[i + 1] < 0 || triangles[i + 1] >= count ||
            triangles[i + 2] < 0 || triangles[i + 2] >= count) {
            continue;
        }
        // Our triangles wind clockwise from the front, which Recast's normal points up for; a
        // mirroring transform turns them over.
        if (source.transform.determinant() < 0.0f) {
            geometry.triangles.insert(geometry.triangles.end(),
                                      {base + triangles[i], base + triangles[i + 2], base + triangles[i + 1]});
        } else {
            geometry.triangles.insert(geometry.triangles.end(),
                                      {base + triangles[i], base + triangles[i + 1], base + triangles[i + 2]});
        }
    }
    const std::size_t added = geometry.triangles.size() / 3 - firstTriangle;
    // Starts as the null area because Recast only writes to triangles that pass the slope test and
    // leaves the others as they were.
    std::vector<unsigned char> areas(added, 0);
    // Indices already count from the start of the shared list, so all vertices are passed, but
    // only the triangles from `firstTriangle` on. Those of earlier sources have had their areas
    // settled.
    rcMarkWalkableTriangles(nullptr, slope, geometry.vertices.data(), static_cast<int>(geometry.vertices.size() / 3),
                            geometry.triangles.data() + firstTriangle * 3, static_cast<int>(added), areas.data());
    const unsigned char area = ToRecastArea(source.area);
    // Recast marks everything gentle enough with one value, which gives way here to the source's
    // own area. Triangles that end up null stay in the geometry: they are still rasterised, so
    // walls and unwalkable sources keep taking up space.
    for (unsigned char& a : areas) a = a == RC_WALKABLE_AREA ? area : RC_NULL_AREA;
    geometry.areas.insert(geometry.areas.end(), areas.begin(), areas.end());
    for (std::size_t t = firstTriangle; t < firstTriangle + added; ++t) {
        float minX = 1e30f, minZ = 1e30f, maxX = -1e30f, maxZ = -1e30f;
        for (int corner = 0; corner < 3; ++corner) {
            const float* v = &geometry.vertices[static_cast<std::size_t>(geometry.triangles[t * 3 + corner]) * 3];
            minX = std::min(minX, v[0]);
            maxX = std::max(maxX, v[0]);
            minZ = std::min(minZ, v[2]);
            maxZ = std::max(maxZ, v[2]);
        }
        geometry.triangleBounds.insert(geometry.triangleBounds.end(), {minX, minZ, maxX, maxZ});
    }
}

// The smallest power of two not below v: 5 gives 8, 8 gives 8, and anything up to 1 gives 1.
int NextPow2(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

// Rounds up: 5 and 8 both give 3, and 1 gives 0.
int Log2(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

// Builds tiles one after another from one shared configuration. It only refers to the settings and
// the geometry, which must outlive it; the picked lists are members so that their memory is reused
// from tile to tile.
struct TileBuilder {
    const NavMeshBuildSettings& settings;
    const Geometry& geometry;
    rcConfig config{};
    rcContext context{false};
    std::vector<int> picked;
    std::vector<unsigned char> pickedAreas;

    // Rasterises one tile and hands its layers to the cache; the number of layers added.
    int Build(int tx, int ty, NavMeshData::Impl& data) {
        // A copy, since the box is narrowed to the tile below while `config.bmin` must stay the
        // origin that every tile is measured from. The height range is left whole.
        rcConfig tile = config;
        const float tileWorld = static_cast<float>(config.tileSize) * config.cs;
        tile.bmin[0] = config.bmin[0] + static_cast<float>(tx) * tileWorld;
        tile.bmin[2] = config.bmin[2] + static_cast<float>(ty) * tileWorld;
        tile.bmax[0] = tile.bmin[0] + tileWorld;
        tile.bmax[2] = tile.bmin[2] + tileWorld;
        // The box grows by the border so that filters and erosion at the tile's rim see the
        // neighbouring ground; without it every tile edge would look like a ledge. Building the
        // layers takes the border off again.
        const float border = static_cast<float>(config.borderSize) * config.cs;
        tile.bmin[0] -= border;
        tile.bmin[2] -= border;
        tile.bmax[0] += border;
        tile.bmax[2] += border;

        picked.clear();
        pickedAreas.clear();
        const std::size_t triangleCount = geometry.triangles.size() / 3;
        for (std::size_t t = 0; t < triangleCount; ++t) {
            const float* b = &geometry.triangleBounds[t * 4];
            // The box is stored as min x, min z, max x, max z, hence places 1 and 3 against the
            // tile's third coordinate. Triangles that merely touch the edge are kept.
            if (b[0] > tile.bmax[0] || b[2] < tile.bmin[0] || b[1] > tile.bmax[2] || b[3] < tile.bmin[2]) continue;
            picked.insert(picked.end(), geometry.triangles.begin() + static_cast<long>(t * 3),
                          geometry.triangles.begin() + static_cast<long>(t * 3 + 3));
            pickedAreas.push_back(geometry.areas[t]);
        }
        if (pickedAreas.empty()) return 0;

        // All three are allocated up front and checked together, so that the frees at the end
        // serve every outcome, whichever step failed.
        rcHeightfield* solid = rcAllocHeightfield();
        rcCompactHeightfield* compact = rcAllocCompactHeightfield();
        rcHeightfieldLayerSet* layers = rcAllocHeightfieldLayerSet();
        int added = 0;
        const int nv = static_cast<int>(geometry.vertices.size() / 3);
        const int nt = static_cast<int>(pickedAreas.size());
        if (solid && compact && layers &&
            rcCreateHeightfield(&context, *solid, tile.width, tile.height, tile.bmin, tile.bmax, tile.cs, tile.ch) &&
            rcRasterizeTriangles(&context, geometry.vertices.data(), nv, picked.data(), pickedAreas.data(), nt,
                                 *solid, tile.walkableClimb)) {
            // This filter can make spans walkable again, such as a low kerb, so it runs before the
            // two that only take walkability away.
            rcFilterLowHangingWalkableObstacles(&context, tile.walkableClimb, *solid);
            rcFilterLedgeSpans(&context, tile.walkableHeight, tile.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&context, tile.walkableHeight, *solid);
            // Each step reads what the one before it wrote, and the first failure skips the rest.
            // Erosion comes before the layers, so the stored ground is where an agent's centre may
            // stand.
            if (rcBuildCompactHeightfield(&context, tile.walkableHeight, tile.walkableClimb, *solid, *compact) &&
                rcErodeWalkableArea(&context, tile.walkableRadius, *compact) &&
                rcBuildHeightfieldLayers(&context, *compact, tile.borderSize, tile.walkableHeight, *layers)) {
                for (int i = 0; i < std::min(layers->nlayers, kLayersPerTile); ++i) {
                    const rcHeightfieldLayer& layer = layers->layers[i];
                    dtTileCacheLayerHeader header{};
                    // The cache refuses a tile with another magic or version, or one whose tx, ty
                    // and tlayer are already taken; the layer number is what keeps stacked floors
                    // apart.
                    header.magic = DT_TILECACHE_MAGIC;
                    header.version = DT_TILECACHE_VERSION;
                    header.tx = tx;
                    header.ty = ty;
                    header.tlayer = i;
                    dtVcopy(header.bmin, layer.bmin);
                    dtVcopy(header.bmax, layer.bmax);
                    // The header holds these cell counts in single bytes. A layer without its
                    // border is as wide as the tile, so the limit of 255 on the tile size keeps
                    // them from wrapping.
                    header.width = static_cast<unsigned char>(layer.width);
                    header.height = static_cast<unsigned char>(layer.height);
                    header.minx = static_cast<unsigned char>(layer.minx);
                    header.maxx = static_cast<unsigned char>(layer.maxx);
                    header.miny = static_cast<unsigned char>(layer.miny);
                    header.maxy = static_cast<unsigned char>(layer.maxy);
                    header.hmin = static_cast<unsigned short>(layer.hmin);
                    header.hmax = static_cast<unsigned short>(layer.hmax);
                    unsigned char* bytes = nullptr;
                    int size = 0;
                    if (dtStatusFailed(dtBuildTileCacheLayer(&data.compressor, &header, layer.heights, layer.areas,
                                                             layer.cons, &bytes, &size))) {
                        continue;
                    }
                    // With this flag the cache owns the bytes once it has accepted them. When it
                    // refuses, they are still ours to free.
                    if (dtStatusFailed(data.cache->addTile(bytes, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                        dtFree(bytes);
                        continue;
                    }
                    ++added;
                }
            }
        }
        rcFreeHeightfieldLayerSet(layers);
        rcFreeCompactHeightfield(compact);
        rcFreeHeightField(solid);
        return added;
    }
};

}  // namespace

// Gathers the geometry, derives the voxel settings, sets up cache and mesh over the same tile
// grid, then fills the first and builds the second from it. Each failure that ends the build is
// logged and gives nullptr; `impl` then frees whatever was allocated.
std::unique_ptr<NavMeshData> NavMeshBuilder::BuildNavMeshData(const NavMeshBuildSettings& settings,
                                                              std::span<const NavMeshBuildSource> sources) {
    // Written as negated comparisons so that a NaN radius or height is refused too.
    if (!(settings.agentRadius >= 0.0f) || !(settings.agentHeight > 0.0f) || settings.tileSize < 16 ||
        settings.tileSize > 255) {
        Debug::LogError("NavMeshBuilder: settings out of range for agent type " +
                        std::to_string(settings.agentTypeID));
        return nullptr;
    }
    Geometry geometry;
    for (const NavMeshBuildSource& source : sources) AddSource(source, settings.agentSlope, geometry);
    if (geometry.triangles.empty() ||
        std::none_of(geometry.areas.begin(), geometry.areas.end(), [](unsigned char a) { return a != RC_NULL_AREA; })) {
        Debug::LogError("NavMeshBuilder: nothing walkable to build a mesh from for agent type " +
                        std::to_string(settings.agentTypeID));
        return nullptr;
    }

    auto impl = std::make_unique<NavMeshData::Impl>();
    impl->settings = settings;
    impl->bounds = geometry.bounds;

    // `c` refers to the builder's own configuration, so what is filled in below is what Build
    // reads; no tile may be built before that is done.
    TileBuilder builder{settings, geometry, {}, rcContext(false), {}, {}};
    rcConfig& c = builder.config;
    // Without a voxel size, three cells span the agent's radius: a radius of 0.6 gives cells of
    // 0.2 and, by default, heights in steps of 0.1. The floor of 0.01 keeps a zero radius from
    // giving zero-sized cells.
    c.cs = settings.voxelSize > 0.0f ? settings.voxelSize : std::max(settings.agentRadius / 3.0f, 0.01f);
    c.ch = settings.voxelHeight > 0.0f ? settings.voxelHeight : c.cs * 0.5f;
    c.walkableSlopeAngle = settings.agentSlope;
    // Rounded against the agent: height and radius up, climb down. With steps of 0.2, a height of
    // 1.9 needs 10 and a climb of 0.5 allows 2, so the mesh never promises a gap or step the agent
    // cannot manage.
    c.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(settings.agentClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(12.0f / c.cs);
    c.maxSimplificationError = 1.3f;
    c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    c.tileSize = settings.tileSize;
    // Wide enough for the erosion to reach in from outside, plus three cells. A radius of 3 cells
    // gives a border of 6, and a tile of 64 is rasterised 76 cells wide.
    c.borderSize = c.walkableRadius + 3;
    c.width = c.tileSize + c.borderSize * 2;
    c.height = c.tileSize + c.borderSize * 2;
    // The margin gives even perfectly flat ground a box with some depth.
    const Vector3 low = geometry.bounds.min() - Vector3(c.cs, c.ch, c.cs);
    const Vector3 high = geometry.bounds.max() + Vector3(c.cs, settings.agentHeight, c.cs);
    rcVcopy(c.bmin, ToDetour(low));
    rcVcopy(c.bmax, ToDetour(high));

    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &gridWidth, &gridHeight);
    // Rounded up, so a part-filled last tile counts: 130 cells in tiles of 64 make 3.
    const int tilesX = (gridWidth + c.tileSize - 1) / c.tileSize;
    const int tilesY = (gridHeight + c.tileSize - 1) / c.tileSize;

    dtTileCacheParams cacheParams{};
    rcVcopy(cacheParams.orig, c.bmin);
    cacheParams.cs = c.cs;
    cacheParams.ch = c.ch;
    cacheParams.width = c.tileSize;
    cacheParams.height = c.tileSize;
    // The cache takes these three in world units, not in the cell counts worked out above.
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.agentClimb;
    cacheParams.maxSimplificationError = c.maxSimplificationError;
    cacheParams.maxTiles = tilesX * tilesY * kLayersPerTile;
    cacheParams.maxObstacles = kMaxObstacles;
    impl->cache = dtAllocTileCache();
    // The cache keeps pointers to these members of `impl`, so they must stay where they are as
    // long as it lives. Handing over the unique_ptr later moves only the pointer, not the object.
    if (!impl->cache || dtStatusFailed(impl->cache->init(&cacheParams, &impl->alloc, &impl->compressor, &impl->process))) {
        Debug::LogError("NavMeshBuilder: could not set up the tile cache");
        return nullptr;
    }

    // Tile and polygon bits share the 22 bits that a polygon id leaves beside its salt.
    const int tileBits = std::min(Log2(NextPow2(tilesX * tilesY * kLayersPerTile)), 14);
    // For 240 possible layers the tiles take 8 bits (256), leaving 14 for up to 16384 polygons
    // each. The cap of 14 tile bits keeps at least 8 for polygons.
    const int polyBits = 22 - tileBits;
    dtNavMeshParams meshParams{};
    // Same origin and tile size as the cache, so that tile (tx, ty) means the same ground in both.
    rcVcopy(meshParams.orig, c.bmin);
    meshParams.tileWidth = static_cast<float>(c.tileSize) * c.cs;
    meshParams.tileHeight = static_cast<float>(c.tileSize) * c.cs;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;
    impl->mesh = dtAllocNavMesh();
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&meshParams))) {
        Debug::LogError("NavMeshBuilder: could not set up the mesh");
        return nullptr;
    }

    for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) builder.Build(tx, ty, *impl);
    }
    // Reads the layers the cache holds at each place, so those must have been added first.
    for (int ty = 0; ty < tilesY; ++ty) {
        for (int tx = 0; tx < tilesX; ++tx) impl->cache->buildNavMeshTilesAt(tx, ty, impl->mesh);
    }
    int tiles = 0;
    // Through a const pointer because Detour's public getTile by index is the const one.
    const dtNavMesh* mesh = impl->mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        // This walks all slots, used or not; a free one has no header.
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header && tile->header->polyCount > 0) ++tiles;
    }
    // Walkable triangles alone do not ensure a mesh: a plank 0.8 wide vanishes for a radius of
    // 0.5, as erosion takes that much from both sides.
    if (tiles == 0) {
        Debug::LogError("NavMeshBuilder: no walkable ground is left for agent type " +
                        std::to_string(settings.agentTypeID) + " once its radius is taken off");
        return nullptr;
    }
    impl->tileCount = tiles;
    return std::make_unique<NavMeshData>(std::move(impl));
}

// Appends to `out` without clearing it, so several roots can be collected into one list, each with
// its own area.
void NavMeshBuilder::CollectSources(const Transform& root, int area, std::vector<NavMeshBuildSource>& out) {
    std::vector<MeshFilter*> filters;
    root.gameObject()->GetComponentsInChildren(filters, true);
    for (MeshFilter* filter : filters) {
        if (!filter->sharedMesh || filter->sharedMesh->triangles.empty()) continue;
        const Transform* t = filter->transform();
        NavMeshBuildSource source;
        source.mesh = filter->sharedMesh;
        // The world transform as it is now; moving the object afterwards does not change the
        // source.
        source.transform = Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        source.area = area;
        out.push_back(std::move(source));
    }
}

// Data

void* LinearTileAlloc::alloc(std::size_t size) {
    // Keeps every block aligned as malloc would.
    const std::size_t aligned = (size + 15u) & ~std::size_t{15};
    // A request for 20 bytes takes 32. One that does not fit gives null and leaves `top` alone, so
    // a smaller one may still succeed.
    if (top + aligned > buffer.size()) return nullptr;
    void* block = buffer.data() + top;
    top += aligned;
    return block;
}

// Stores the bytes as they are, so the stored size equals the input size. A destination that is
// too small is refused before anything is written.
dtStatus PlainCompressor::compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                                   int maxCompressedSize, int* compressedSize) {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus PlainCompressor::decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                                     int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// Runs on each tile the cache builds, including rebuilds around obstacles. It turns Recast's area
// values back into the engine's and gives each polygon one flag bit for its area, so that queries
// can filter by mask: area 3 gets flag 8. An area out of range gets no flag, which no mask
// matches.
void AreaFlagsProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        const int area = polyAreas[i] == kRecastWalkable ? NavMeshAreas::Walkable : polyAreas[i];
        polyAreas[i] = static_cast<unsigned char>(area);
        polyFlags[i] = area < NavMeshAreas::Count ? static_cast<unsigned short>(1u << area) : 0;
    }
}

// The way in, which AreaFlagsProcess::process undoes for Walkable; the two must change together.
// Areas out of range become null, like NotWalkable.
unsigned char ToRecastArea(int area) {
    if (area == NavMeshAreas::Walkable) return kRecastWalkable;
    if (area == NavMeshAreas::NotWalkable || area < 0 || area >= NavMeshAreas::Count) return RC_NULL_AREA;
    return static_cast<unsigned char>(area);
}

NavMeshData::Impl::Impl() = default;

// Either may still be null when a build stopped early, which Detour's free functions accept. The
// members the cache points to are destroyed only after this body, so they outlast it.
NavMeshData::Impl::~Impl() {
    dtFreeTileCache(cache);
    dtFreeNavMesh(mesh);
}

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMeshData::~NavMeshData() = default;
const NavMeshBuildSettings& NavMeshData::settings() const { return impl_->settings; }
const Bounds& NavMeshData::sourceBounds() const { return impl_->bounds; }
int NavMeshData::tileCount() const { return impl_->tileCount; }

// Counted afresh at each call, so it follows tiles rebuilt around obstacles, while tileCount()
// keeps the number found at the build.
int NavMeshData::polygonCount() const {
    int polygons = 0;
    const dtNavMesh* mesh = impl_->mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (tile && tile->header) polygons += tile->header->polyCount;
    }
    return polygons;
}

}  // namespace engine
