/*
 * Wraps one named spawn pool together with a holder transform under which despawned instances can
 * be parked. Initial creates both and Release destroys both; in between, calls reach the pool
 * through a reference that is checked for life each time. Template creation and the two Spawn
 * overloads log an error when there is no pool, while the queries, SpawnIfExists, Despawn and the
 * recycling quietly do nothing or answer false or nullptr.
 */
#include "game/core/GamePoolManager.h"

#include "engine/base/Debug.h"

GamePoolManager GamePoolManager::instance;

// On every spawn and despawn: kept inline however many callers it has.
[[gnu::always_inline]] inline engine::SpawnPool* GamePoolManager::Pool() const {
    // A pool that is no longer alive counts as none, so callers need a single null test.
    engine::SpawnPool* pool = entityPool.Get();
    return engine::IsAlive(pool) ? pool : nullptr;
}

engine::SpawnPool* GamePoolManager::StartedPool() const {
    engine::SpawnPool* pool = Pool();
    if (!pool) engine::Debug::LogError("GamePoolManager: the pool is not started");
    return pool;
}

void GamePoolManager::Initial() {
    // A second start tears the first pool down beforehand, since Create below uses the same name
    // again.
    if (isStarted) Release();
    entityPool = engine::SpawnPool::Create(poolName);
    if (engine::GameObject* holder = engine::GameObject::Create("CacheDespawnObjects")) {
        despawnObjects = holder->transform();
    }
    isStarted = true;
}

void GamePoolManager::Release() {
    // The pool is looked up by name, not through entityPool, so DestroyPool is called only while
    // that name is registered.
    if (engine::SpawnPool::IsRegistered(poolName)) engine::SpawnPool::DestroyPool(poolName);
    if (engine::Transform* holder = despawnObjects.Get()) engine::Object::Destroy(holder->gameObject());
    entityPool.Reset();
    despawnObjects.Reset();
    isStarted = false;
}

void GamePoolManager::CreateTemplatePool(engine::GameObject* prefab, int limit, int maxLimit) {
    engine::SpawnPool* pool = StartedPool();
    if (!pool) return;
    // Negative caps become 0: a maxLimit of -1 is passed on as 0, one of 20 as 20.
    pool->AddTemplate(prefab, {limit, maxLimit > 0 ? maxLimit : 0});
}

bool GamePoolManager::IsSpawned(const engine::Transform* instance) const {
    engine::SpawnPool* pool = Pool();
    return pool && pool->IsSpawned(instance);
}

bool GamePoolManager::IsTemplateExists(std::string_view name) const {
    engine::SpawnPool* pool = Pool();
    return pool && pool->HasTemplate(name);
}

engine::Transform* GamePoolManager::Spawn(std::string_view name, engine::Vector3 position,
                                          engine::Quaternion rotation, bool autoActive) {
    engine::SpawnPool* pool = StartedPool();
    if (!pool) return nullptr;
    return pool->Spawn(name, position, rotation, autoActive);
}

engine::Transform* GamePoolManager::SpawnIfExists(std::string_view name, engine::Vector3 position,
                                                  engine::Quaternion rotation, bool autoActive) {
    engine::SpawnPool* pool = Pool();
    return pool ? pool->SpawnIfKnown(name, position, rotation, autoActive) : nullptr;
}

engine::Transform* GamePoolManager::Spawn(engine::GameObject* prefab, engine::Vector3 position,
                                          engine::Quaternion rotation, bool autoActive) {
    engine::SpawnPool* pool = StartedPool();
    if (!pool) return nullptr;
    return pool->Spawn(prefab, position, rotation, autoActive);
}

void GamePoolManager::Despawn(engine::GameObject* object, float seconds, bool useParent) {
    if (!object) return;
    Despawn(object->transform(), seconds, useParent);
}

void GamePoolManager::Despawn(engine::Transform* instance, float seconds, bool useParent) {
    engine::SpawnPool* pool = Pool();
    if (!pool || !instance) return;
    // The pool ignores what it has not spawned, on its one lookup.
    engine::Transform* holder = useParent && instance->gameObject()->activeInHierarchy() ? despawnObjects.Get() : nullptr;
    // The holder is null when useParent is false, the instance is inactive in the scene or the
    // holder is gone; the despawn is still requested.
    pool->Despawn(instance, seconds, holder);
}

void GamePoolManager::RecyleDespawnedObjects() {
    if (engine::SpawnPool* pool = Pool()) pool->RecycleDespawned();
}
