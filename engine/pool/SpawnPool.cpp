#include "engine/pool/SpawnPool.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/base/MainThread.h"

namespace engine {

SpawnPool* SpawnPool::Create(std::string poolName) {
    AssertMainThread();
    if (SpawnPool* existing = Find(poolName)) {
        Debug::LogWarning("SpawnPool '" + poolName + "' exists already");
        return existing;
    }
    GameObject* object = GameObject::Create(poolName);
    if (!object) return nullptr;
    SpawnPool* pool = object->AddComponent<SpawnPool>();
    pool->poolName_ = poolName;
    pools_[std::move(poolName)] = Ref<SpawnPool>(pool);
    return pool;
}

SpawnPool* SpawnPool::Find(std::string_view poolName) {
    AssertMainThread();
    auto found = pools_.find(poolName);
    if (found == pools_.end()) return nullptr;
    SpawnPool* pool = found->second.Get();
    return IsAlive(pool) ? pool : nullptr;
}

void SpawnPool::DestroyPool(std::string_view poolName) {
    AssertMainThread();
    auto found = pools_.find(poolName);
    if (found == pools_.end()) return;
    SpawnPool* pool = found->second.Get();
    pools_.erase(found);
    if (pool) Object::Destroy(pool->gameObject());
}

void SpawnPool::OnDestroy() {
    auto found = pools_.find(poolName_);
    if (found != pools_.end() && found->second.Get() == this) pools_.erase(found);
}

int SpawnPool::KindOf(std::string_view templateName) const {
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        if (kinds_[i].name == templateName) return static_cast<int>(i);
    }
    return -1;
}

int SpawnPool::KindOf(const GameObject* prefab) const {
    const Ref<GameObject> wanted(prefab);
    for (std::size_t i = 0; i < kinds_.size(); ++i) {
        if (kinds_[i].prefab == wanted) return static_cast<int>(i);
    }
    return -1;
}

bool SpawnPool::AddTemplate(GameObject* prefab, PoolTemplateOptions options) {
    AssertMainThread();
    if (!prefab) {
        Debug::LogError("SpawnPool '" + poolName_ + "': the template is null");
        return false;
    }
    if (KindOf(prefab->name) >= 0) return false;
    AddKind(prefab, options);
    return true;
}

int SpawnPool::AddKind(GameObject* prefab, PoolTemplateOptions options) {
    const int kind = static_cast<int>(kinds_.size());
    kinds_.push_back({prefab->name, Ref<GameObject>(prefab), std::max(options.limit, 0), {}, {}, 0});
    for (int i = 0; i < options.preload; ++i) {
        GameObject* object = Make(kind, nullptr, nullptr);
        if (!object) break;
        object->SetActive(false);
        kinds_[static_cast<std::size_t>(kind)].despawned.push_back(object->GetInstanceID());
    }
    return kind;
}

GameObject* SpawnPool::Make(int kind, const Vector3* position, const Quaternion* rotation) {
    GameObject* prefab = kinds_[static_cast<std::size_t>(kind)].prefab.Get();
    if (!prefab) {
        Debug::LogError("SpawnPool '" + poolName_ + "': the template '" + kinds_[static_cast<std::size_t>(kind)].name +
                        "' is gone");
        return nullptr;
    }
    // Waking the copy runs its scripts, which may reach this pool: look everything up again after.
    Ref<GameObject> made(position ? Object::Instantiate(prefab, *position, *rotation, transform())
                                  : Object::Instantiate(prefab, transform()));
    GameObject* object = made.Get();
    if (!object) return nullptr;
    const int id = object->GetInstanceID();
    Instance& instance = instances_[id];
    instance = Instance{};
    instance.object = made;
    instance.kind = kind;
    instance.id = id;
    return object;
}

Transform* SpawnPool::Spawn(std::string_view templateName, Vector3 position, Quaternion rotation, bool activate) {
    AssertMainThread();
    const int kind = KindOf(templateName);
    if (kind < 0) {
        Debug::LogError("SpawnPool '" + poolName_ + "' has no template '" + std::string(templateName) + "'");
        return nullptr;
    }
    return SpawnKind(kind, position, rotation, activate);
}

Transform* SpawnPool::SpawnIfKnown(std::string_view templateName, Vector3 position, Quaternion rotation, bool activate) {
    AssertMainThread();
    const int kind = KindOf(templateName);
    return kind < 0 ? nullptr : SpawnKind(kind, position, rotation, activate);
}

Transform* SpawnPool::Spawn(GameObject* prefab, Vector3 position, Quaternion rotation, bool activate) {
    AssertMainThread();
    if (!prefab) {
        Debug::LogError("SpawnPool '" + poolName_ + "': the template is null");
        return nullptr;
    }
    int kind = KindOf(prefab);
    if (kind < 0) kind = AddKind(prefab, {});
    return SpawnKind(kind, position, rotation, activate);
}

void SpawnPool::Prune(SpawnedList& list) {
    for (Instance* instance = list.first; instance;) {
        Instance* next = instance->nextSpawned;
        if (!IsAlive(instance->object.Get())) {
            Unlink(*instance);
            instances_.erase(instance->id);
        }
        instance = next;
    }
}

void SpawnPool::Unlink(Instance& instance) {
    SpawnedList& list = kinds_[static_cast<std::size_t>(instance.kind)].spawned;
    if (instance.previousSpawned) {
        instance.previousSpawned->nextSpawned = instance.nextSpawned;
    } else {
        list.first = instance.nextSpawned;
    }
    if (instance.nextSpawned) {
        instance.nextSpawned->previousSpawned = instance.previousSpawned;
    } else {
        list.last = instance.previousSpawned;
    }
    instance.previousSpawned = nullptr;
    instance.nextSpawned = nullptr;
    --list.size;
}

SpawnPool::Instance* SpawnPool::PruneBack(std::vector<int>& ids) {
    while (!ids.empty()) {
        auto found = instances_.find(ids.back());
        if (found != instances_.end()) {
            if (IsAlive(found->second.object.Get())) return &found->second;
            instances_.erase(found);
        }
        ids.pop_back();
    }
    return nullptr;
}

Transform* SpawnPool::SpawnKind(int kind, Vector3 position, Quaternion rotation, bool activate) {
    auto kindAt = [&]() -> Kind& { return kinds_[static_cast<std::size_t>(kind)]; };
    // Only what this spawn takes must be alive: the despawned instance on top, or at the bound the
    // oldest spawned one after a full prune. A full walk per spawn would make spawning n cost n².
    // The spawned list is still walked now and then, so that instances destroyed by someone else
    // do not pile up.
    Instance* const kept = PruneBack(kindAt().despawned);
    if ((kindAt().despawned.empty() && kindAt().limit > 0) ||
        kindAt().spawned.size >= 2 * kindAt().prunedSize + 16) {
        Prune(kindAt().spawned);
        kindAt().prunedSize = kindAt().spawned.size;
    }
    GameObject* object = nullptr;
    if (kept) {
        kindAt().despawned.pop_back();
        object = kept->object.Get();
    } else if (kindAt().limit > 0 && static_cast<int>(kindAt().spawned.size) >= kindAt().limit) {
        // At the bound the oldest live instance is taken back for the new spawn.
        Instance& oldest = *kindAt().spawned.first;
        Unlink(oldest);
        oldest.spawned = false;
        object = oldest.object.Get();
        Ref<GameObject> kept(object);
        object->SetActive(false);
        object = kept.Get();
    } else {
        // A new instance is made in place and live, as its template is.
        object = Make(kind, &position, &rotation);
        if (!object) return nullptr;
        MarkSpawned(kind, instances_[object->GetInstanceID()]);
        Ref<Transform> result(object->transform());
        if (!activate) object->SetActive(false);
        return result.Get();
    }
    if (!IsAlive(object)) return nullptr;
    Transform* placement = object->transform();
    if (placement->parent() != transform()) placement->SetParent(transform(), false);
    placement->SetPositionAndRotation(position, rotation);
    MarkSpawned(kind, instances_[object->GetInstanceID()]);
    if (!activate) return placement;
    Ref<Transform> result(placement);
    object->SetActive(true);
    return result.Get();
}

void SpawnPool::MarkSpawned(int kind, Instance& instance) {
    instance.spawned = true;
    ++instance.serial;
    SpawnedList& list = kinds_[static_cast<std::size_t>(kind)].spawned;
    instance.previousSpawned = list.last;
    instance.nextSpawned = nullptr;
    if (list.last) {
        list.last->nextSpawned = &instance;
    } else {
        list.first = &instance;
    }
    list.last = &instance;
    ++list.size;
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
    AssertMainThread();
    if (!instance) return false;
    auto found = instances_.find(instance->gameObject()->GetInstanceID());
    return found != instances_.end() && found->second.spawned && IsAlive(found->second.object.Get());
}

void SpawnPool::Despawn(Transform* instance, float seconds, Transform* parent) {
    AssertMainThread();
    if (!instance) return;
    // IsSpawned's test, on the entry found once.
    auto found = instances_.find(instance->gameObject()->GetInstanceID());
    if (found == instances_.end() || !found->second.spawned || !IsAlive(found->second.object.Get())) return;
    if (seconds > 0.0f) {
        StartRoutine(DespawnLater(found->first, found->second.serial, seconds, Ref<Transform>(parent)));
        return;
    }
    DespawnNow(found->second, parent);
}

Routine SpawnPool::DespawnLater(int id, std::uint32_t serial, float seconds, Ref<Transform> parent) {
    co_await WaitForSeconds(seconds);
    auto found = instances_.find(id);
    if (found == instances_.end() || !found->second.spawned || found->second.serial != serial) co_return;
    DespawnNow(id, parent.Get());
}

void SpawnPool::DespawnNow(int id, Transform* parent) {
    auto found = instances_.find(id);
    if (found == instances_.end() || !found->second.spawned) return;
    DespawnNow(found->second, parent);
}

void SpawnPool::DespawnNow(Instance& instance, Transform* parent) {
    instance.spawned = false;
    Unlink(instance);
    kinds_[static_cast<std::size_t>(instance.kind)].despawned.push_back(instance.id);
    const Ref<GameObject> object = instance.object;
    const Ref<Transform> holder(parent);
    GameObject* live = object.Get();
    if (!live) return;
    live->SetActive(false);
    // Switching off runs scripts, which may end the instance or the holder.
    live = object.Get();
    Transform* at = holder.Get();
    if (live && at) live->transform()->SetParent(at, true);
}

void SpawnPool::RecycleDespawned() {
    AssertMainThread();
    for (Kind& kind : kinds_) {
        for (int id : kind.despawned) {
            auto found = instances_.find(id);
            if (found == instances_.end()) continue;
            if (GameObject* object = found->second.object.Get()) Object::Destroy(object);
            instances_.erase(found);
        }
        kind.despawned.clear();
    }
}

int SpawnPool::CountAlive(const std::vector<int>& ids) const {
    return static_cast<int>(std::count_if(ids.begin(), ids.end(), [&](int id) {
        auto found = instances_.find(id);
        return found != instances_.end() && IsAlive(found->second.object.Get());
    }));
}

int SpawnPool::CountAlive(const SpawnedList& list) const {
    int alive = 0;
    for (const Instance* instance = list.first; instance; instance = instance->nextSpawned) {
        alive += IsAlive(instance->object.Get());
    }
    return alive;
}

int SpawnPool::SpawnedCount(std::string_view templateName) const {
    const int kind = KindOf(templateName);
    return kind < 0 ? 0 : CountAlive(kinds_[static_cast<std::size_t>(kind)].spawned);
}

int SpawnPool::DespawnedCount(std::string_view templateName) const {
    const int kind = KindOf(templateName);
    return kind < 0 ? 0 : CountAlive(kinds_[static_cast<std::size_t>(kind)].despawned);
}

}  // namespace engine
