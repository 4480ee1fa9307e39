#pragma once
// The endless ground of a battle, on the scene object "Map": one ground template repeated on a square
// grid round the hero from a small pool of tile instances, the registry of the reachable tiles' walk
// zones (the authority on valid positions) and a few respawning drop points per tile.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/battle/spawn/BoxZone.h"
#include "game/battle/spawn/DropPlacer.h"
#include "game/battle/spawn/Int2.h"
#include "game/core/SpareEntries.h"

class TileMapPart;

class MapGenerator : public engine::MonoBehaviour {
public:
    // ---- Set-up ----
    // Stores the ground's shape and templates; the pool and the home tile are made when it starts.
    void Init(engine::Vector3 size, engine::Vector3 safeArea, engine::Vector3 offset, int homePartIdx, int dropCount,
              const std::vector<engine::GameObject*>& mapParts, bool isCacheMap);
    // The hero; nothing is laid out or respawned while it is unset.
    engine::Ref<engine::Transform> Player;

    // What the map asks of the battle above it; each may be empty. Nothing installs them yet: the
    // spawn events do once they close their doors on the loaded map, the battle once it drops props
    // by rarity from the drop list.
    struct Links {
        // The home tile exists (the spawn events close their doors).
        std::function<void()> OnMapLoaded;
        // One prop of the drop list at the point, owned by the placer.
        std::function<void(engine::Vector3 position, DropPlacer& placer)> DropUnitProp;
    };
    static inline Links links;

    // ---- Cells ----
    // The hero's cell and the eight round it: those whose drop points respawn, and about all a
    // battle that stays near its start ever lays.
    static constexpr int kCellsRoundTheHero = 9;
    // The cell of a point: a point on a border belongs to the cell farther from the origin.
    Int2 ToTilePos(engine::Vector3 p) const;
    // key(X, Y) = Y + X x 65536, wrapping; cells share a key once |X| or |Y| reaches 16384.
    static int ToTileKey(Int2 cell) {
        return static_cast<int>(static_cast<std::uint32_t>(cell.Y) + static_cast<std::uint32_t>(cell.X) * 65536u);
    }
    static int ToTileKey(int x, int y) { return ToTileKey(Int2{x, y}); }
    int ToTileKey(engine::Vector3 p) const { return ToTileKey(ToTilePos(p)); }
    // The registries are keyed by the whole cell, so far cells never share an entry.
    using CellKey = std::int64_t;
    static CellKey ToCellKey(Int2 cell) {
        return static_cast<CellKey>((static_cast<std::uint64_t>(static_cast<std::uint32_t>(cell.X)) << 32) |
                                    static_cast<std::uint32_t>(cell.Y));
    }
    CellKey ToCellKey(engine::Vector3 p) const { return ToCellKey(ToTilePos(p)); }
    // The centre of a cell on the ground plane.
    engine::Vector3 CellCenter(Int2 cell) const { return {_tileSize.x * cell.X, 0, _tileSize.z * cell.Y}; }

    // ---- Valid positions over the walk-zone registry ----
    // Whether a zone of the point's cell holds it; false for a cell without zones.
    bool IsVaildPosition(engine::Vector3 p) const;
    // The point moved into the nearest zone of its cell, later zones measured from the point as moved
    // so far; the point itself, success false, when its cell has no zones.
    engine::Vector3 ToVaildPosition(engine::Vector3 p, float radius, bool& success) const;
    engine::Vector3 ToVaildPosition(engine::Vector3 p, float radius) const {
        bool success = false;
        return ToVaildPosition(p, radius, success);
    }
    // The same; a point on a cell without zones goes onto the nearest zone of every registered cell.
    engine::Vector3 ClampToVaildPosition(engine::Vector3 p, float radius) const;
    // The first zone of the hero's cell; an all-zero zone (not valid) when there is none.
    BoxZone GetPlayerZone() const;
    // A boss area of half-extents size.x by size.z re-centred so its edges fall on walkable ground.
    engine::Vector3 ToVaildBossZone(engine::Vector3 p, engine::Vector3 size) const;

    // ---- Layout ----
    void UpdateMap();
    // Shows the cell unless it is shown already; recycles the farthest tile when no idle one is left.
    void LoadMapPart(Int2 cell, engine::Vector3 playerPosition);
    // Hides the farthest tiles from the point while six or more are shown.
    void DeletePreviousMapParts(engine::Vector3 playerPosition);
    bool IsOutsideSafeArea(engine::Vector3 player, engine::Vector3 last, float distanceMul) const;
    // Makes the cell's drop points, or runs its respawn check when it has them.
    void InitMapPartDrops(CellKey key, const TileMapPart& tile);
    // Drops again from each point whose prop has been gone for the respawn time; false for a cell
    // without drop points.
    bool ResetMapPartDrops(CellKey key);

    // ---- State ----
    engine::Vector3 _tileSize;
    engine::Vector3 _safeArea{0.25f, 0, 0.25f};
    engine::Vector3 _poolObjectPosition{1000, 1000, 0};
    int _poolLength = 4;
    int _homeMapPartIdx = 0;
    std::vector<engine::Ref<engine::GameObject>> _mapParts;
    engine::Vector3 _offset;
    // Idle instances by template index, oldest first.
    std::map<int, std::vector<engine::Ref<TileMapPart>>> _tileCaches;
    int _tileCacheCount = 0;
    // Shown tiles, in the order they were shown.
    std::vector<engine::Ref<TileMapPart>> _activeMapParts;
    engine::Vector3 _safeAreaMin;
    engine::Vector3 _safeAreaMax;
    engine::Vector3 halfSize;
    engine::Vector3 lastPlayerPosition;
    float lastCameraHeight = 0;
    using TemplateTable = std::unordered_map<CellKey, int>;
    using ZoneTable = std::unordered_map<CellKey, std::vector<BoxZone>>;
    using DropTable = std::unordered_map<CellKey, std::vector<DropPlacer>>;
    // Template index last shown at each cell.
    TemplateTable _activedMapPartsDict;
    // Walk zones by cell; a cell keeps its last list while its tile is hidden.
    ZoneTable _activedMapPartsZoneDict;
    // Drop points by cell, all made at once with room for them, so that they stay where they are
    // (their props hold them as owner).
    DropTable _dropPlacers;
    int _homeMapId = 0;
    int _partDropCount = 3;
    float lastCheckDropTime = 0;
    bool _isCacheMap = true;

    // Registers (or replaces) a cell's walk zones, keeping the order cells were first registered in.
    void RegisterZones(CellKey key, const std::vector<BoxZone>& zones);
    // Cells in the order their zones were first registered.
    const std::vector<CellKey>& ZoneKeyOrder() const { return _zoneKeyOrder; }

protected:
    void Start() override;
    void Update() override;

private:
    TileMapPart* MakeInstance(int templateIndex);
    TileMapPart* TakeIdle(int templateIndex);
    void PlaceAt(TileMapPart& tile, Int2 cell);
    void RespawnAround(Int2 cell);
    // The clamp over one zone list, the point and the best distance carried across lists; true once a
    // zone holds the point.
    static bool ClampOver(const std::vector<BoxZone>& zones, engine::Vector3& current, float radius, float& best,
                          bool& success);

    bool IsWanted(Int2 cell) const;

    // The cell tables' entries for the first cells a battle lays, made while the map loads with room
    // for a tile's zones and drop points; a cell beyond them makes its own.
    void MakeCellRoom(int cells, std::size_t zones);
    // The cell tables' loose entries made ahead (a copied map makes its own).
    struct CellRoom {
        SpareEntries<TemplateTable> templates;
        SpareEntries<ZoneTable> zones;
        SpareEntries<DropTable> drops;
    };
    CellRoom room_;

    std::vector<CellKey> _zoneKeyOrder;
    // The cells of the layout running now (at most six).
    std::array<Int2, 6> wanted_{};
    int wantedCount_ = 0;
    bool started_ = false;
};
