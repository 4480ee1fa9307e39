#pragma once
// The game's door to the spawn pool: every pooled visual object of a battle (actor bodies, effects,
// hit tips, digits, coins) is spawned and despawned through it. The battle world starts it when it
// starts and releases it when it goes. Main thread only.

#include <string>
#include <string_view>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/pool/SpawnPool.h"

class GamePoolManager {
public:
    static GamePoolManager instance;

    // Starts afresh: a new pool and a new holder for despawned instances at the scene root.
    void Initial();
    // Destroys the pool and the holder.
    void Release();

    // Adds a template with `limit` instances made ahead; with `maxLimit` above 0 at most that many
    // live at once, the oldest taken back for a new spawn.
    void CreateTemplatePool(engine::GameObject* prefab, int limit, int maxLimit);
    bool IsSpawned(const engine::Transform* instance) const;
    bool IsTemplateExists(std::string_view name) const;

    engine::Transform* Spawn(std::string_view name, engine::Vector3 position, engine::Quaternion rotation,
                             bool autoActive);
    engine::Transform* Spawn(engine::GameObject* prefab, engine::Vector3 position, engine::Quaternion rotation,
                             bool autoActive);
    // IsTemplateExists and Spawn on one lookup: nullptr with nothing logged when either says no.
    engine::Transform* SpawnIfExists(std::string_view name, engine::Vector3 position, engine::Quaternion rotation,
                                     bool autoActive);
    // Despawns after `seconds`; an object the pool did not spawn stays as it is. With `useParent` an
    // instance that is live in the scene is parked under the holder.
    void Despawn(engine::GameObject* object, float seconds, bool useParent);
    void Despawn(engine::Transform* instance, float seconds, bool useParent);
    // Destroys the despawned instances.
    void RecyleDespawnedObjects();

    const std::string poolName = "GameEntities";

private:
    engine::SpawnPool* Pool() const;
    // The pool, or nullptr with an error logged.
    engine::SpawnPool* StartedPool() const;

    engine::Ref<engine::SpawnPool> entityPool;
    engine::Ref<engine::Transform> despawnObjects;
    bool isStarted = false;
};
