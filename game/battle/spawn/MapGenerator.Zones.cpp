// Cells and valid positions over the walk-zone registry.

#include <cmath>

#include "game/battle/spawn/MapGenerator.h"

namespace {

// A coordinate's cell along one axis; held inside the int's range (a float past it has no int).
int CellOf(float at, float tile) {
    // Written as a negation so a NaN tile size is caught too; unusable input falls to cell 0.
    if (!(tile > 0) || !std::isfinite(at)) return 0;
    const float half = tile * 0.5f;
    // Cells are centred on multiples of the tile size, and a border belongs to the cell farther
    // from the origin. With tile 10, 4.9 gives 0, 5 gives 1, -4.9 gives 0 and -5 gives -1.
    const double cell = at > 0 ? std::floor((static_cast<double>(at) + half) / tile)
                               : std::ceil((static_cast<double>(at) - half) / tile);
    constexpr double kLow = -2147483648.0;
    constexpr double kHigh = 2147483647.0;
    // Limited before the cast, because converting a double outside the int range is undefined.
    return static_cast<int>(cell < kLow ? kLow : (cell > kHigh ? kHigh : cell));
}

}  // namespace

Int2 MapGenerator::ToTilePos(engine::Vector3 p) const { return {CellOf(p.x, _tileSize.x), CellOf(p.z, _tileSize.z)}; }

void MapGenerator::RegisterZones(CellKey key, const std::vector<BoxZone>& zones) {
    bool added = false;
    // Registering a cell again replaces its zones. The key joins the order list just the first
    // time, so that list holds no duplicates.
    room_.zones.Entry(_activedMapPartsZoneDict, key, &added) = zones;
    if (added) _zoneKeyOrder.push_back(key);
}

// Looks only at zones registered for the cell under the point; ground reaching over from a
// neighbouring cell does not count.
bool MapGenerator::IsVaildPosition(engine::Vector3 p) const {
    const auto found = _activedMapPartsZoneDict.find(ToCellKey(p));
    if (found == _activedMapPartsZoneDict.end()) return false;
    for (const BoxZone& zone : found->second) {
        if (zone.IsContainsXZ(p)) return true;
    }
    return false;
}

// Moves the point to the closest zone found so far and returns true once it lies inside one, which
// tells the caller to stop. Clamping alone returns false but sets success.
bool MapGenerator::ClampOver(const std::vector<BoxZone>& zones, engine::Vector3& current, float radius, float& best,
                             bool& success) {
    for (const BoxZone& zone : zones) {
        if (zone.IsContainsXZ(current)) {
            success = true;
            return true;
        }
        const engine::Vector3 clamped = zone.ClampXZ(current, radius);
        const float distance = (clamped - current).sqrMagnitude();
        // Later zones are measured from the moved point. At x = 12, a zone from 0 to 10 with
        // radius 1 moves it to 9 at squared distance 9; a zone from 20 to 30 would then need 144
        // and is passed over.
        if (distance < best) {
            best = distance;
            current = clamped;
            success = true;
        }
    }
    return false;
}

// Without zones in its cell the point comes back unchanged and success stays false.
engine::Vector3 MapGenerator::ToVaildPosition(engine::Vector3 p, float radius, bool& success) const {
    success = false;
    const auto found = _activedMapPartsZoneDict.find(ToCellKey(p));
    if (found == _activedMapPartsZoneDict.end()) return p;
    engine::Vector3 current = p;
    float best = 3.4028235e38f;
    ClampOver(found->second, current, radius, best, success);
    return current;
}

engine::Vector3 MapGenerator::ClampToVaildPosition(engine::Vector3 p, float radius) const {
    const auto found = _activedMapPartsZoneDict.find(ToCellKey(p));
    if (found != _activedMapPartsZoneDict.end()) return ToVaildPosition(p, radius);
    engine::Vector3 current = p;
    float best = 3.4028235e38f;
    bool success = false;
    // Searches the other cells only when the point's own has no entry. The registration order
    // matters, as current and best carry over from cell to cell. With nothing registered the point
    // is returned as it was.
    for (const CellKey key : _zoneKeyOrder) {
        const auto zones = _activedMapPartsZoneDict.find(key);
        if (zones != _activedMapPartsZoneDict.end() && ClampOver(zones->second, current, radius, best, success)) break;
    }
    return current;
}

BoxZone MapGenerator::GetPlayerZone() const {
    const engine::Transform* player = Player.Get();
    if (!player) return BoxZone::Empty();
    const auto found = _activedMapPartsZoneDict.find(ToCellKey(player->position()));
    if (found == _activedMapPartsZoneDict.end() || found->second.empty()) return BoxZone::Empty();
    // The cell's first zone stands for it, even if the hero is on another one. The empty zone
    // returned otherwise has no size and fails IsValid.
    return found->second.front();
}

// Clamps a probe one full size out on each side and takes the midpoints, which pulls the centre
// away from borders. With ground from x 0 to 10, p.x = 8 and size.x = 10, the probes -2 and 18
// become 0.5 and 9.5, giving 5.
engine::Vector3 MapGenerator::ToVaildBossZone(engine::Vector3 p, engine::Vector3 size) const {
    const engine::Vector3 right(1, 0, 0);
    const engine::Vector3 forward(0, 0, 1);
    const engine::Vector3 l = ClampToVaildPosition(p - right * size.x, 0.5f);
    const engine::Vector3 r = ClampToVaildPosition(p + right * size.x, 0.5f);
    const engine::Vector3 f = ClampToVaildPosition(p + forward * size.z, 0.5f);
    const engine::Vector3 b = ClampToVaildPosition(p - forward * size.z, 0.5f);
    return {(l.x + r.x) * 0.5f, p.y, (f.z + b.z) * 0.5f};
}
