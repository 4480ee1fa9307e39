// Laying out the tiles round the hero, recycling the farthest, and the tiles' drop points.

#include <algorithm>
#include <limits>

#include "engine/math/Random.h"
#include "engine/render/Screen.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/TileMapPart.h"
#include "game/data/StaticDatas.h"
#include "game/server/GameHelper.h"

// Collects up to six cells, the hero's own, one column beside it and the rows below and above,
// then loads those not yet shown. Six matches the number at which DeletePreviousMapParts starts
// recycling.
void MapGenerator::UpdateMap() {
    const engine::Transform* player = Player.Get();
    if (!player || _tileSize.x <= 0 || _tileSize.z <= 0) return;
    const engine::Vector3 p = player->position();
    const Int2 cell = ToTilePos(p);
    // Offset from the centre of the hero's cell, which runs from about minus half a tile to plus
    // half a tile.
    const float lx = p.x - _tileSize.x * static_cast<float>(cell.X);
    const float lz = p.z - _tileSize.z * static_cast<float>(cell.Y);
    const float f = GameWorld::Instance() ? GameWorld::CameraDistanceMul() : 1.0f;
    const float rx = f * StaticDatas::PlayerMapVisibleRadius;
    const int width = engine::Screen::width();
    // The visible radius along z follows the screen's shape: a 1000 by 2000 screen doubles it.
    // Without a screen width it equals the x radius.
    const float rz = width > 0 ? rx * static_cast<float>(engine::Screen::height()) / static_cast<float>(width) : rx;

    bool hasColumn = true;
    int column = cell.X;
    // lx + halfSize.x is the distance to the cell's left edge. With a half size of 20 and a radius
    // of 8, lx = -13 leaves 7, so the left column is wanted. Left is tested first and wins when
    // both sides qualify.
    if (lx < _safeAreaMin.x || lx + halfSize.x < rx) {
        column = cell.X - 1;
    } else if (halfSize.x - lx < rx || lx > _safeAreaMax.x) {
        column = cell.X + 1;
    } else {
        hasColumn = false;
    }
    // Unlike the columns, the two rows are judged separately, so a tall view can ask for both.
    const bool below = lz < _safeAreaMin.z || lz + halfSize.z < rz;
    const bool above = lz > _safeAreaMax.z || halfSize.z - lz < rz;

    // The cells this layout wants, in loading order; none of them is recycled while it runs.
    wantedCount_ = 0;
    auto want = [this](Int2 wanted) { wanted_[static_cast<std::size_t>(wantedCount_++)] = wanted; };
    if (hasColumn) {
        want({column, cell.Y});
        if (below) want({column, cell.Y - 1});
        if (above) want({column, cell.Y + 1});
    }
    if (below) want({cell.X, cell.Y - 1});
    if (above) want({cell.X, cell.Y + 1});
    want(cell);
    for (int i = 0; i < wantedCount_; ++i) LoadMapPart(wanted_[static_cast<std::size_t>(i)], p);
    // Emptying the list makes IsWanted answer false outside a running layout, so no stale cell is
    // held back from recycling.
    wantedCount_ = 0;
}

bool MapGenerator::IsWanted(Int2 cell) const {
    for (int i = 0; i < wantedCount_; ++i) {
        if (wanted_[static_cast<std::size_t>(i)] == cell) return true;
    }
    return false;
}

// Shows one cell unless it is already on display: picks its template, makes room among the shown
// tiles, takes or makes an instance, then registers its ground and drop points.
void MapGenerator::LoadMapPart(Int2 cell, engine::Vector3 playerPosition) {
    for (const engine::Ref<TileMapPart>& shown : _activeMapParts) {
        if (shown && shown->CurrentPosition == cell) return;
    }
    if (_mapParts.empty()) return;

    const CellKey key = ToCellKey(cell);
    int index = 0;
    if (auto known = _activedMapPartsDict.find(key); known != _activedMapPartsDict.end()) {
        // A cell laid before gets its earlier template again, so the ground looks the same when
        // the hero returns.
        index = known->second;
    } else {
        index = engine::Random::Range(0, static_cast<int>(_mapParts.size()));
    }
    // The home cell's remembered index is stored as configured and may exceed the template count;
    // index 5 with three templates becomes 2 here.
    index = std::clamp(index, 0, static_cast<int>(_mapParts.size()) - 1);
    // With one template six shown tiles means no idle one is left; with several an idle instance of
    // another template could push the shown tiles past six, so the farthest go whenever six are shown.
    DeletePreviousMapParts(playerPosition);
    TileMapPart* tile = TakeIdle(index);
    if (!tile) return;
    PlaceAt(*tile, cell);
    _activeMapParts.emplace_back(tile);
    room_.templates.Entry(_activedMapPartsDict, key) = tile->Idx;

    if (!tile->BoxColliders.empty()) {
        // The hero's cell must have registered ground to compare with; otherwise the tile is shown
        // but does not become walkable.
        const auto heroZones = _activedMapPartsZoneDict.find(ToCellKey(playerPosition));
        if (heroZones != _activedMapPartsZoneDict.end()) {
            // Only tiles whose ground reaches the hero's become walkable.
            bool touches = false;
            for (const BoxZone& zone : tile->WalkZones) {
                for (const BoxZone& registered : heroZones->second) {
                    // The margin of 0.5 applies to both boxes, so seams up to 1 unit wide still
                    // count as joined.
                    if (zone.IsIntersectsXZ(registered, 0.5f)) {
                        touches = true;
                        break;
                    }
                }
                if (touches) break;
            }
            if (touches) RegisterZones(key, tile->WalkZones);
        }
    }
    // Walkable tiles get their drop points too, inside their zones.
    InitMapPartDrops(key, *tile);
}

// Hides tiles, farthest from the hero first, until at most five are shown, which leaves a place
// for the one about to be laid.
void MapGenerator::DeletePreviousMapParts(engine::Vector3 playerPosition) {
    while (_activeMapParts.size() >= 6) {
        std::size_t farthest = 0;
        // Squared distances are never negative, so a value still at -1 after the scan means every
        // tile is wanted; the break below then keeps the loop from running forever.
        float best = -1;
        for (std::size_t i = 0; i < _activeMapParts.size(); ++i) {
            const TileMapPart* tile = _activeMapParts[i].Get();
            // A tile the running layout wants stays: hiding it would leave a hole beside the hero and
            // lay it again next time. A tile destroyed under the map goes first.
            if (tile && IsWanted(tile->CurrentPosition)) continue;
            const float distance = tile ? (CellCenter(tile->CurrentPosition) - playerPosition).sqrMagnitude()
                                        : std::numeric_limits<float>::infinity();
            if (distance > best) {
                best = distance;
                farthest = i;
            }
        }
        if (best < 0) break;
        // Copied before the erase, which would invalidate a reference into the list.
        engine::Ref<TileMapPart> gone = _activeMapParts[farthest];
        _activeMapParts.erase(_activeMapParts.begin() + static_cast<std::ptrdiff_t>(farthest));
        TileMapPart* tile = gone.Get();
        if (!tile) continue;
        tile->gameObject()->SetActive(false);
        // The home tile is never reused.
        if (tile->gameObject()->GetInstanceID() != _homeMapId) {
            // Filed under its template index, where TakeIdle looks. The home tile is just hidden,
            // so a later return to its cell lays a different instance.
            _tileCaches[tile->Idx].push_back(gone);
            ++_tileCacheCount;
        }
        tile->OnInvisible();
    }
}

// ---- Drop points ----

void MapGenerator::InitMapPartDrops(CellKey key, const TileMapPart& tile) {
    // Drop points outlive the tile that was shown over them. A cell coming back keeps its points,
    // and just those whose wait is over drop again.
    if (_dropPlacers.contains(key)) {
        ResetMapPartDrops(key);
        return;
    }
    if (_partDropCount < 1) return;
    std::vector<DropPlacer>& placers = room_.drops.Entry(_dropPlacers, key);
    // A dropped prop points back at its placer through Master, so the placers must not move.
    // Reserving the full count keeps emplace_back from reallocating while the props are being
    // dropped.
    placers.reserve(static_cast<std::size_t>(_partDropCount));
    const auto zones = _activedMapPartsZoneDict.find(key);
    for (int n = 0; n < _partDropCount; ++n) {
        engine::Vector3 point;
        if (zones != _activedMapPartsZoneDict.end() && !zones->second.empty()) {
            const auto& list = zones->second;
            const BoxZone& zone = list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
            // Stays within 0.4 of the size from the centre: a zone 10 wide gives offsets from -4
            // to 4, leaving 1 unit free at each border.
            const float x = engine::Random::Range(-0.4f * zone.size.x, 0.4f * zone.size.x);
            const float z = engine::Random::Range(-0.4f * zone.size.z, 0.4f * zone.size.z);
            point = {zone.center.x + x, zone.center.y, zone.center.z + z};
        } else {
            // A tile without registered ground still gets points, spread over its whole area.
            const float x = engine::Random::Range(-_tileSize.x * 0.5f, _tileSize.x * 0.5f);
            const float z = engine::Random::Range(-_tileSize.z * 0.5f, _tileSize.z * 0.5f);
            point = CellCenter(tile.CurrentPosition) + engine::Vector3(x, 0, z);
        }
        DropPlacer& placer = placers.emplace_back();
        placer.position = point;
        placer.pickedTime = 0;
        // The placer goes along so the drop can report to it. If nothing is dropped, its id stays
        // 0 and ResetMapPartDrops passes it over.
        if (links.DropUnitProp) links.DropUnitProp(point, placer);
    }
}

// Drops again at each point of the cell that is due. The result tells whether the cell has a drop
// entry, not whether anything dropped.
bool MapGenerator::ResetMapPartDrops(CellKey key) {
    const auto found = _dropPlacers.find(key);
    if (found == _dropPlacers.end()) return false;
    const float now = GameHelper::GameTime();
    for (DropPlacer& placer : found->second) {
        // A negative id means the prop is gone. With a respawn time of 30, say, a prop taken at 40
        // is due from 70 on.
        if (placer.dropPropId < 0 && now - placer.pickedTime >= StaticDatas::UnitRespawnTime) {
            if (links.DropUnitProp) links.DropUnitProp(placer.position, placer);
        }
    }
    return true;
}
