/*
 * Keeps ground tiles under and around a moving hero, using a pool of tile instances. Init stores
 * the settings and must come before Start, which shuffles the templates, fills the pool and lays
 * the home tile. After that Update asks for a new layout when the camera height or the hero's
 * position has changed enough, and refills nearby drop points about once a second. Layout, pool
 * and drops share the per-cell tables, whose keys come from cell coordinates.
 */
#include "game/battle/spawn/MapGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/object/Object.h"
#include "game/battle/flow/Cam_Follow.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/TileMapPart.h"
#include "game/server/GameHelper.h"

void MapGenerator::Init(engine::Vector3 size, engine::Vector3 safeArea, engine::Vector3 offset, int homePartIdx,
                        int dropCount, const std::vector<engine::GameObject*>& mapParts, bool isCacheMap) {
    _tileSize = size;
    _safeArea = safeArea;
    _offset = offset;
    _homeMapPartIdx = homePartIdx;
    _partDropCount = dropCount;
    _mapParts.clear();
    for (engine::GameObject* part : mapParts) {
        if (part) _mapParts.emplace_back(part);
    }
    _isCacheMap = isCacheMap;
    // Starting from 0 makes the first Update with a raised camera see a height change and lay the
    // surroundings.
    lastCameraHeight = 0;
    lastPlayerPosition = engine::Vector3::zero;
    halfSize = {_tileSize.x * 0.5f, 0, _tileSize.z * 0.5f};
    // Bad settings are logged but kept; Start and UpdateMap test them again and do nothing.
    if (_mapParts.empty()) engine::Debug::LogError("MapGenerator: no ground template, the map stays empty");
    if (_tileSize.x <= 0 || _tileSize.z <= 0) engine::Debug::LogError("MapGenerator: the tile size must be positive");
}

// ---- Start ----

void MapGenerator::Start() {
    if (started_) return;
    // Set before the settings are checked, so a start that gives up below is not tried again.
    started_ = true;
    halfSize = {_tileSize.x * 0.5f, 0, _tileSize.z * 0.5f};
    if (_mapParts.empty() || _tileSize.x <= 0 || _tileSize.z <= 0) return;

    // Each template a fresh random key, sorted by it.
    std::vector<std::pair<float, engine::Ref<engine::GameObject>>> keyed;
    for (const auto& part : _mapParts) keyed.emplace_back(engine::Random::value(), part);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Template indices from here on refer to the shuffled order, and the caches are keyed by them,
    // so the shuffle must precede the first MakeInstance.
    for (std::size_t i = 0; i < keyed.size(); ++i) _mapParts[i] = keyed[i].second;

    const int count = static_cast<int>(_mapParts.size());
    if (_isCacheMap) {
        // Equal shares first, the remainder by chance: a pool of 10 with 3 templates parks 3 of
        // each and 1 more.
        const int per = _poolLength / count;
        auto park = [this](int index) {
            if (TileMapPart* tile = MakeInstance(index)) {
                _tileCaches[index].emplace_back(tile);
                ++_tileCacheCount;
            }
        };
        for (int i = 0; i < count; ++i) {
            for (int n = 0; n < per; ++n) park(i);
        }
        for (int n = 0; n < _poolLength - per * count; ++n) park(count == 1 ? 0 : engine::Random::Range(0, count - 1));
    }

    const int home = std::clamp(_homeMapPartIdx, 0, count - 1);
    if (TileMapPart* tile = MakeInstance(home)) {
        // Looks for the largest collider count among the home and pooled tiles, so the zone lists
        // can be reserved for the biggest.
        std::size_t zones = tile->BoxColliders.size();
        for (const auto& [index, idle] : _tileCaches) {
            for (const engine::Ref<TileMapPart>& cached : idle) {
                if (cached) zones = std::max(zones, cached->BoxColliders.size());
            }
        }
        // A map without caching only ever lays its home tile.
        MakeCellRoom(_isCacheMap ? kCellsRoundTheHero : 1, zones);
        tile->Idx = _homeMapPartIdx;
        // Recycling recognises the home tile by this id and keeps it out of the caches.
        _homeMapId = tile->gameObject()->GetInstanceID();
        PlaceAt(*tile, {0, 0});
        _activeMapParts.emplace_back(tile);
        room_.templates.Entry(_activedMapPartsDict, ToCellKey(Int2{0, 0})) = tile->Idx;
        // The home ground is registered without a touch test, since it is the first ground that
        // later tiles are compared with. It must precede the drop points, which are placed inside
        // these zones.
        if (!tile->WalkZones.empty()) RegisterZones(ToCellKey(Int2{0, 0}), tile->WalkZones);
        InitMapPartDrops(ToCellKey(Int2{0, 0}), *tile);
    }

    // The safe area is a fraction of the half tile on each axis: a tile 40 wide with a fraction of
    // 0.5 gives -10 to 10.
    _safeAreaMin = engine::Vector3::Scale(_tileSize * -0.5f, _safeArea);
    _safeAreaMax = engine::Vector3::Scale(_tileSize * 0.5f, _safeArea);
    if (links.OnMapLoaded) links.OnMapLoaded();
}

void MapGenerator::MakeCellRoom(int cells, std::size_t zones) {
    const auto count = static_cast<std::size_t>(cells);
    room_.templates.clear();
    room_.zones.clear();
    room_.drops.clear();
    room_.templates.Make(count);
    room_.zones.Make(count, [zones](std::vector<BoxZone>& list) { list.reserve(zones); });
    // The same condition makes InitMapPartDrops return before it asks for an entry.
    if (_partDropCount < 1) return;
    room_.drops.Make(count, [this](std::vector<DropPlacer>& points) {
        points.reserve(static_cast<std::size_t>(_partDropCount));
    });
}

// Returns an inactive instance waiting at the pool position, or null when its template has been
// destroyed. PlaceAt has to move and show it.
TileMapPart* MapGenerator::MakeInstance(int templateIndex) {
    engine::GameObject* source = _mapParts[static_cast<std::size_t>(templateIndex)].Get();
    if (!source) {
        engine::Debug::LogError("MapGenerator: the ground template is gone");
        return nullptr;
    }
    engine::GameObject* made =
        engine::Object::Instantiate(source, engine::Vector3::zero, engine::Quaternion::identity, transform());
    TileMapPart* tile = made->GetOrAddComponent<TileMapPart>();
    made->transform()->SetPosition(_poolObjectPosition);
    // The index decides which cache the tile goes to when it is recycled.
    tile->Idx = templateIndex;
    made->SetActive(false);
    return tile;
}

// Hands out the tile that has been idle longest, dropping destroyed ones on the way. An empty
// cache leads to a new instance, so the pool can grow, and the result can be null.
TileMapPart* MapGenerator::TakeIdle(int templateIndex) {
    auto found = _tileCaches.find(templateIndex);
    while (found != _tileCaches.end() && !found->second.empty()) {
        engine::Ref<TileMapPart> oldest = found->second.front();
        found->second.erase(found->second.begin());
        // Counted down before the check, because a destroyed tile leaves the cache as well.
        --_tileCacheCount;
        if (oldest) return oldest.Get();
    }
    return MakeInstance(templateIndex);
}

void MapGenerator::PlaceAt(TileMapPart& tile, Int2 cell) {
    tile.transform()->SetPositionAndRotation(CellCenter(cell) - halfSize + _offset, engine::Quaternion::identity);
    // LoadMapPart and IsWanted identify a shown tile by this cell, so it must change with the
    // position.
    tile.CurrentPosition = cell;
    tile.gameObject()->SetActive(true);
    tile.OnVisible();
}

// ---- Each frame ----

void MapGenerator::Update() {
    const engine::Transform* player = Player.Get();
    if (!player) return;
    const float f = GameWorld::Instance() ? GameWorld::CameraDistanceMul() : 1.0f;
    const Cam_Follow* rig = Cam_Follow::Instance();
    const float h = rig ? rig->transform()->position().y : 0.0f;
    if (_isCacheMap) {
        // The smallest positive float as threshold makes practically any height change count. The
        // movement test is the else branch, so a frame lays the map at most once.
        if (std::abs(h - lastCameraHeight) >= std::numeric_limits<float>::denorm_min()) {
            lastCameraHeight = h;
            UpdateMap();
        } else if (IsOutsideSafeArea(player->position(), lastPlayerPosition, f)) {
            lastPlayerPosition = player->position();
            UpdateMap();
        }
    }
    const float now = GameHelper::GameTime();
    // Runs for maps without caching too, whose home tile also has drop points.
    if (now - lastCheckDropTime >= 1.0f) {
        lastCheckDropTime = now;
        RespawnAround(ToTilePos(player->position()));
    }
}

bool MapGenerator::IsOutsideSafeArea(engine::Vector3 player, engine::Vector3 last, float distanceMul) const {
    const float dx = std::abs(player.x - last.x) * distanceMul;
    const float dz = std::abs(player.z - last.z) * distanceMul;
    // A tenth of the safe half extent triggers a layout: tile 40 and fraction 0.5 give 20 * 0.5 *
    // 0.1 = 1 unit of movement, or half a unit when distanceMul is 2.
    return dx >= _tileSize.x * 0.5f * _safeArea.x * 0.1f || dz >= _tileSize.z * 0.5f * _safeArea.z * 0.1f;
}

void MapGenerator::RespawnAround(Int2 cell) {
    // The hero's cell and all eight round it, so no side of the hero is favoured.
    for (int dx = -1; dx <= 1; ++dx) {
        // Works from the drop table rather than the shown tiles, so points under a hidden
        // neighbour refill as well; cells without an entry return at once.
        for (int dy = -1; dy <= 1; ++dy) ResetMapPartDrops(ToCellKey(Int2{cell.X + dx, cell.Y + dy}));
    }
}
