#include "game/battle/spawn/TileMapPart.h"

#include <algorithm>

#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentManager.h"
#include "game/battle/spawn/BoundsExtensions.h"

void TileMapPart::OnVisible() {
    AgentManager* movement = AgentManager::Instance();
    // Obstacles a hide did not get to (no manager then) go before the tile's are made again.
    for (engine::OrcaObstacle* left : obstacles) {
        if (movement) movement->RemoveObstacle(left);
    }
    obstacles.clear();
    if (!movement) return;
    const std::size_t count = std::min(objects.size(), Bounds.size());
    engine::Vector3 ring[8];
    for (std::size_t i = 0; i < count; ++i) {
        const engine::Transform* object = objects[i].Get();
        if (!object) continue;
        if (!Game::Utils::BoundsExtensions::GetCornerAndMidPointPositionsXZ(Bounds[i], *object, ring)) continue;
        if (engine::OrcaObstacle* obstacle = movement->AddObstacle(ring)) obstacles.push_back(obstacle);
    }
}

void TileMapPart::OnInvisible() {
    if (AgentManager* movement = AgentManager::Instance()) {
        for (auto it = obstacles.rbegin(); it != obstacles.rend(); ++it) movement->RemoveObstacle(*it);
    }
    obstacles.clear();
    invisibleTime = GameWorld::GameTime;
}
