/*
 * Sorts the children of one map tile by group name, once, and then ties the tile to the battle
 * each time it is shown and unties it when hidden. Setup fills the lists of obstacles, units and
 * zone boxes that OnVisible reads, so it has to run first. Footprints are kept in local space and
 * turned into world points on every show, which lets the same tile stand somewhere else the next
 * time. OnInvisible hands back the crowd obstacles that OnVisible registered.
 */
#include "game/battle/spawn/TileMapPart.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include <memory>
#include <string>
#include <tuple>

#include "engine/base/Debug.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "game/battle/actor/AgentUtils.h"
#include "game/battle/movement/Unit.h"
#include "game/data/GameDataManager.h"
#include "game/data/TroopInfo.h"
#include "game/defense/DefenseSystem.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/spawn/BoundsExtensions.h"
#include "game/core/Extensions.h"
#include "game/server/GameHelper.h"

namespace {

// Looks at direct children only and takes the first match. Null means the tile has no such group,
// which Setup accepts for each group it asks for.
engine::GameObject* Child(const engine::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child && child->gameObject()->name == name) return child->gameObject();
    }
    return nullptr;
}

// Depth first, the object itself included. A match does not end the descent, so tagged objects
// nested in one another are all collected.
void CollectTagged(engine::GameObject& object, std::string_view tag, std::vector<engine::GameObject*>& out) {
    if (object.CompareTag(tag)) out.push_back(&object);
    engine::Transform& at = *object.transform();
    for (int i = 0; i < at.childCount(); ++i) CollectTagged(*at.GetChild(i)->gameObject(), tag, out);
}

// The child count is read again on each pass, so a visit must not remove or reorder children or
// one would be skipped.
template <class Visit>
void ForEachChild(engine::GameObject& parent, Visit visit) {
    engine::Transform& at = *parent.transform();
    for (int i = 0; i < at.childCount(); ++i) visit(*at.GetChild(i)->gameObject());
}

// A copy of the kind is what the unit keeps; a missing record is logged and the unit left at its
// defaults rather than dropped.
std::shared_ptr<const TroopInfo> Troop(int id) {
    // A missing table, an unknown id and an empty record all end in the same error and a null,
    // which callers test before Unit::Init.
    if (GameDataManager::TroopInfoDic) {
        const auto found = GameDataManager::TroopInfoDic->find(id);
        if (found != GameDataManager::TroopInfoDic->end() && found->second) return found->second;
    }
    engine::Debug::LogError("TileMapPart: no troop record " + std::to_string(id) + " for the tile's units");
    return nullptr;
}

}  // namespace

void TileMapPart::UpdateUnitBodyRadius(Unit& unit) {
    if (const auto* capsule = unit.gameObject()->GetComponent<engine::CapsuleCollider>()) {
        unit.BodyRadius = capsule->radius();
        unit.BodyHeight = capsule->height();
        return;
    }
    std::vector<engine::Collider*> colliders;
    unit.gameObject()->GetComponentsInChildren(colliders, true);
    if (colliders.empty()) return;
    // Only x and y are used: a unit that is long in z still gets its radius from its x side.
    const engine::Bounds bounds = Extensions::ComputeLocalBounds(colliders, *unit.transform());
    unit.BodyRadius = bounds.extents.x;
    unit.BodyHeight = bounds.extents.y;
}

void TileMapPart::Setup() {
    // The flag is set before the work, so a second call cannot initialise the units again or
    // rebuild the lists.
    if (setUp_) return;
    setUp_ = true;
    engine::Transform& root = *transform();

    engine::GameObject* ground = Child(root, "Ground");
    if (!ground) ground = Child(root, "Grounds");
    if (ground) GameHelper::SetLayer(ground, GameHelper::GroundLayer, true);

    objects.clear();
    Bounds.clear();
    if (engine::GameObject* statics = Child(root, "Static")) {
        std::vector<engine::Collider*> colliders;
        engine::Transform& at = *statics->transform();
        for (int i = 0; i < at.childCount(); ++i) {
            engine::Transform* object = at.GetChild(i);
            object->gameObject()->GetComponentsInChildren(colliders, true);
            // Skipping here keeps objects and Bounds in step, since neither gets an entry: if the
            // first child has no collider, the second takes index 0 in both.
            if (colliders.empty()) continue;
            objects.emplace_back(object);
            Bounds.push_back(Extensions::ComputeLocalBounds(colliders, *object));
        }
    }

    units.clear();
    if (engine::GameObject* dynamic = Child(root, "Dynamic")) {
        // These units get a group and a place in the list only; no troop record is applied and the
        // world's maps do not receive them.
        ForEachChild(*dynamic, [this](engine::GameObject& object) {
            Unit* unit = object.GetOrAddComponent<Unit>();
            unit->GroupId = AgentUtils::GroupEnemyId;
            units.emplace_back(unit);
        });
    }
    // May be null; the units are then still set up and listed on the tile, just not entered in the
    // world's maps.
    GameWorld* world = GameWorld::Instance();
    for (const auto& [name, groupStack, troopId] : {std::tuple{"Ores", StackType::Stone, DefenseSystem::RockUnitId},
                                                    std::tuple{"Woods", StackType::Wood, DefenseSystem::TreeUnitId}}) {
        engine::GameObject* group = Child(root, name);
        // clang 14 cannot capture a structured binding; the lambda captures this copy.
        const StackType stack = groupStack;
        if (!group) continue;
        const std::shared_ptr<const TroopInfo> troop = Troop(troopId);
        ForEachChild(*group, [&](engine::GameObject& object) {
            Unit* unit = object.GetOrAddComponent<Unit>();
            unit->StackType = stack;
            unit->GroupId = AgentUtils::GroupEnemyId;
            if (troop) unit->Init(*troop);
            // Measured after Init, so the collider's size is what remains, whatever Init put
            // there.
            UpdateUnitBodyRadius(*unit);
            units.emplace_back(unit);
            if (world) world->currentUnitEnemies[unit->UniqueId] = unit;
        });
    }
    if (engine::GameObject* doors = Child(root, "Door")) {
        const std::shared_ptr<const TroopInfo> troop = Troop(DefenseSystem::DoorUnitId);
        // Doors side with the player's group and go into their own map, apart from the ores and
        // woods that count as enemies.
        ForEachChild(*doors, [&](engine::GameObject& object) {
            Unit* unit = object.GetOrAddComponent<Unit>();
            unit->GroupId = AgentUtils::GroupFriendId;
            if (troop) unit->Init(*troop);
            units.emplace_back(unit);
            if (world) world->currentUnitDoors[unit->UniqueId] = unit;
        });
    }
    // Carving navigation obstacles round the units of a defense map come with the defense mode.

    lightProbeGroup = gameObject()->GetComponentInChildren<engine::LightProbeGroup>(true);
    if (lightProbeGroup) lightProbeGroup->SetEnabled(false);

    BoxColliders.clear();
    std::vector<engine::GameObject*> zones;
    // The search starts at the tile itself, so zones may sit at any depth.
    CollectTagged(*gameObject(), "WalkZone", zones);
    for (engine::GameObject* zone : zones) {
        if (engine::BoxCollider* box = zone->GetComponent<engine::BoxCollider>()) BoxColliders.emplace_back(box);
        // Hidden even when it has no box. The collider reference kept above is enough for
        // OnVisible to build the zone later.
        zone->SetActive(false);
    }
}

void TileMapPart::OnVisible() {
    AgentManager* movement = AgentManager::Instance();
    // Obstacles a hide did not get to (no manager then) go before the tile's are made again.
    for (engine::OrcaObstacle* left : obstacles) {
        if (movement) movement->RemoveObstacle(left);
    }
    obstacles.clear();
    if (movement) {
        // Both lists are public, so the shorter one bounds the index.
        const std::size_t count = std::min(objects.size(), Bounds.size());
        engine::Vector3 ring[8];
        for (std::size_t i = 0; i < count; ++i) {
            const engine::Transform* object = objects[i].Get();
            // An object destroyed since Setup is passed over, and its index stays in place so the
            // later pairs still match.
            if (!object) continue;
            if (!Game::Utils::BoundsExtensions::GetCornerAndMidPointPositionsXZ(Bounds[i], *object, ring)) continue;
            // Only handles that were really given out are kept, so removal never passes a null
            // one.
            if (engine::OrcaObstacle* obstacle = movement->AddObstacle(ring)) obstacles.push_back(obstacle);
        }
    }
    // Fallen units with no prop on them stand up again (with 2 health; the regrowth brings the rest).
    for (const engine::Ref<Unit>& ref : units) {
        if (Unit* unit = ref.Get(); unit && !unit->IsAliving() && !unit->IsPropDropped) unit->Reset();
    }
    if (lightProbeGroup) lightProbeGroup->SetEnabled(true);
    // Rebuilt from nothing on each show: zones from the previous placement must not stay, and a
    // destroyed box drops out.
    WalkZones.clear();
    for (const engine::Ref<engine::BoxCollider>& box : BoxColliders) {
        if (box) WalkZones.push_back(BoxZone::FromBoxCollider(*box));
    }
}

// Also reached through OnDisable, so it can run twice in a row; the second run finds no obstacles
// and only renews the hide time.
void TileMapPart::OnInvisible() {
    if (AgentManager* movement = AgentManager::Instance()) {
        for (auto it = obstacles.rbegin(); it != obstacles.rend(); ++it) movement->RemoveObstacle(*it);
    }
    obstacles.clear();
    invisibleTime = GameHelper::GameTime();
    if (lightProbeGroup) lightProbeGroup->SetEnabled(false);
}
