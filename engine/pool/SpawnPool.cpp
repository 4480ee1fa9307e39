/*
 * Keeps reusable copies of templates in one instance table and refers to them by index. Each kind
 * owns a linked list of spawned entries, oldest first, and a stack of despawned ones. A spawn
 * takes the top of the stack, else the oldest spawned entry when the bound is reached, else makes
 * a new copy; a despawn moves the entry back to the stack. Copying a template or switching an
 * object on or off can run scripts that call back into the pool, so table references are looked up
 * again after such calls.
 */
#include "engine/pool/SpawnPool.h"

#include <algorithm>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/base/MainThread.h"

namespace engine {

// A registered name whose pool is no longer alive does not count as existing; its entry is
// overwritten by the new pool.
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

// The name is erased before the object is destroyed, so a Create right after this makes a fresh
// pool instead of returning the dying one.
void SpawnPool::DestroyPool(std::string_view poolName) {
    AssertMainThread();
    auto found = pools_.find(poolName);
    if (found == pools_.end()) return;
    SpawnPool* pool = found->second.Get();
    pools_.erase(found);
    if (pool) Object::Destroy(pool->gameObject());
}

// The entry is erased only while it still refers to this pool: after DestroyPool and a new Create
// under the same name it belongs to the successor and must stay.
void SpawnPool::OnDestroy() {
    auto found = pools_.find(poolName_);
    if (found != pools_.end() && found->second.Get() == this) pools_.erase(found);
}

// The index stays valid for the pool's lifetime, because kinds are added at the back and not
// removed. Two kinds can share a name when the second came in through Spawn by object; the first
// one added is then found.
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

// Preloaded copies go through Make and are switched off afterwards, unlike those of Reserve, which
// are made asleep. A negative limit becomes 0, no bound. If a copy cannot be made, preloading
// stops but the kind stays registered.
int SpawnPool::AddKind(GameObject* prefab, PoolTemplateOptions options) {
    const int kind = static_cast<int>(kinds_.size());
    kinds_.push_back({prefab->name, Ref<GameObject>(prefab), std::max(options.limit, 0), {}, {}, 0});
    for (int i = 0; i < options.preload; ++i) {
        std::uint32_t entry = kNone;
        GameObject* object = Make(kind, nullptr, nullptr, entry);
        if (!object) break;
        object->SetActive(false);
        kinds_[static_cast<std::size_t>(kind)].despawned.push_back(entry);
    }
    return kind;
}

SpawnPool::Instance* SpawnPool::Find(const GameObject* object) {
    return const_cast<Instance*>(std::as_const(*this).Find(object));
}

// The slot gives the candidate entry and the id confirms it, because a slot can pass to another
// object. Slots count from 1, so slot 5 is read at index 4. The object must not be null.
const SpawnPool::Instance* SpawnPool::Find(const GameObject* object) const {
    const std::uint32_t slot = object->handle().slot;
    if (slot == 0 || slot > entryBySlot_.size()) return nullptr;
    const std::uint32_t entry = entryBySlot_[slot - 1];
    if (entry == kNone) return nullptr;
    const Instance& instance = instances_[entry];
    return instance.object.id() == object->GetInstanceID() ? &instance : nullptr;
}

// Takes the head of the free list or grows the table. Growing may move instances_, so pointers and
// references to an Instance are invalid afterwards, while entry numbers stay good. The object
// needs a non-zero slot, since slot - 1 is the index.
std::uint32_t SpawnPool::Enter(const Ref<GameObject>& object, int kind) {
    std::uint32_t entry = freeEntries_;
    if (entry != kNone) {
        freeEntries_ = instances_[entry].nextSpawned;
    } else {
        entry = static_cast<std::uint32_t>(instances_.size());
        instances_.emplace_back();
    }
    Instance& instance = instances_[entry];
    instance = Instance{};
    instance.object = object;
    instance.kind = kind;
    const std::uint32_t slot = object.handle().slot;
    if (slot > entryBySlot_.size()) entryBySlot_.resize(slot, kNone);
    entryBySlot_[slot - 1] = entry;
    return entry;
}

// Leaves the kind's lists alone: the caller must already have unlinked a spawned entry, and must
// drop a despawned one from its stack. nextSpawned becomes the free-list link here, and the entry
// may go to a different kind next.
void SpawnPool::Forget(std::uint32_t entry) {
    Instance& instance = instances_[entry];
    // The slot may hold another object by now, whose entry stays.
    const std::uint32_t slot = instance.object.handle().slot;
    if (slot != 0 && slot <= entryBySlot_.size() && entryBySlot_[slot - 1] == entry) entryBySlot_[slot - 1] = kNone;
    instance = Instance{};
    instance.nextSpawned = freeEntries_;
    freeEntries_ = entry;
}

GameObject* SpawnPool::Make(int kind, const Vector3* position, const Quaternion* rotation, std::uint32_t& entry) {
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
    entry = Enter(made, kind);
    return object;
}

bool SpawnPool::Reserve(std::string_view templateName, int count, const std::function<void(GameObject&)>& prepare) {
    AssertMainThread();
    const int kind = KindOf(templateName);
    if (kind < 0) return false;
    Kind& known = kinds_[static_cast<std::size_t>(kind)];
    // A despawned instance is taken without a look at the bound: more than it would outgrow it.
    if (known.limit > 0) count = std::min(count, known.limit);
    const int have = CountAlive(known.spawned) + CountAlive(known.despawned);
    // With a limit of 10, a request for 15 becomes 10; with 4 alive, 6 are made.
    const int missing = count - have;
    if (missing <= 0) return true;
    std::vector<std::uint32_t> made;
    made.reserve(static_cast<std::size_t>(missing));
    for (int i = 0; i < missing; ++i) {
        std::uint32_t entry = kNone;
        GameObject* object = MakeAsleep(kind, entry);
        if (!object) break;
        // Until the insert below, new entries are on neither list, so a spawn made from prepare
        // cannot take a copy that is still being set up.
        if (prepare) prepare(*object);
        made.push_back(entry);
    }
    // Below what was despawned before, the first made on top: spawns take them in the order made.
    std::vector<std::uint32_t>& despawned = kinds_[static_cast<std::size_t>(kind)].despawned;
    // With [3] despawned and 7, 8, 9 made, the stack becomes [9, 8, 7, 3], and spawns pop 3, 7, 8,
    // 9.
    despawned.insert(despawned.begin(), made.rbegin(), made.rend());
    return true;
}

GameObject* SpawnPool::MakeAsleep(int kind, std::uint32_t& entry) {
    GameObject* prefab = kinds_[static_cast<std::size_t>(kind)].prefab.Get();
    if (!prefab) return nullptr;
    GameObject* holder = sleepingHolder_.Get();
    if (!IsAlive(holder)) {
        holder = GameObject::Create("Reserving", transform());
        holder->SetActive(false);
        sleepingHolder_ = Ref<GameObject>(holder);
    }
    GameObject* object = Object::Instantiate(prefab, holder->transform());
    if (!object) return nullptr;
    // The copy itself is switched off before it leaves the inactive holder; moved first, it could
    // become active under the pool and wake.
    object->SetActive(false);
    object->transform()->SetParent(transform(), false);
    entry = Enter(Ref<GameObject>(object), kind);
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
    for (std::uint32_t entry = list.first; entry != kNone;) {
        Instance& instance = instances_[entry];
        // Read first, because Forget clears the entry and reuses this field.
        const std::uint32_t next = instance.nextSpawned;
        if (!IsAlive(instance.object.Get())) {
            Unlink(instance);
            Forget(entry);
        }
        entry = next;
    }
}

// The instance must be on the list; otherwise both its links read kNone and the list's ends are
// overwritten. With 4, 9, 2 linked, removing 9 joins 4 to 2.
void SpawnPool::Unlink(Instance& instance) {
    SpawnedList& list = kinds_[static_cast<std::size_t>(instance.kind)].spawned;
    if (instance.previousSpawned != kNone) {
        instances_[instance.previousSpawned].nextSpawned = instance.nextSpawned;
    } else {
        list.first = instance.nextSpawned;
    }
    if (instance.nextSpawned != kNone) {
        instances_[instance.nextSpawned].previousSpawned = instance.previousSpawned;
    } else {
        list.last = instance.previousSpawned;
    }
    instance.previousSpawned = kNone;
    instance.nextSpawned = kNone;
    --list.size;
}

// The surviving entry stays on the stack for the caller to pop. An id of 0 marks an entry that is
// already free; it is popped without Forget, which would put it on the free list twice.
SpawnPool::Instance* SpawnPool::PruneBack(std::vector<std::uint32_t>& entries) {
    while (!entries.empty()) {
        const std::uint32_t entry = entries.back();
        Instance& instance = instances_[entry];
        if (instance.object.id() != 0) {
            if (IsAlive(instance.object.Get())) return &instance;
            Forget(entry);
        }
        entries.pop_back();
    }
    return nullptr;
}

Transform* SpawnPool::SpawnKind(int kind, Vector3 position, Quaternion rotation, bool activate) {
    // Indexed anew at each use, since scripts run further down may add kinds and move the vector.
    auto kindAt = [&]() -> Kind& { return kinds_[static_cast<std::size_t>(kind)]; };
    // Only what this spawn takes must be alive: the despawned instance on top, or at the bound the
    // oldest spawned one after a full prune. A full walk per spawn would make spawning n cost n².
    // The spawned list is still walked now and then, so that instances destroyed by someone else
    // do not pile up.
    Instance* const kept = PruneBack(kindAt().despawned);
    // If nothing has died, full walks come at 16, 48 and 112 spawned entries, so their cost per
    // spawn stays constant on average. With a bound and an empty stack the walk is done each time,
    // so the size compared below counts live instances only.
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
        Instance& oldest = instances_[kindAt().spawned.first];
        // With a bound of 3 and A, B, C spawned, A is taken and rejoins at the end: B, C, A. It is
        // unlinked and marked not spawned before the switch-off, so a Despawn from its scripts is
        // ignored and cannot park it as well.
        Unlink(oldest);
        oldest.spawned = false;
        object = oldest.object.Get();
        Ref<GameObject> kept(object);
        object->SetActive(false);
        object = kept.Get();
    } else {
        // A new instance is made in place and live, as its template is.
        std::uint32_t entry = kNone;
        object = Make(kind, &position, &rotation, entry);
        if (!object) return nullptr;
        MarkSpawned(kind, entry);
        Ref<Transform> result(object->transform());
        if (!activate) object->SetActive(false);
        return result.Get();
    }
    if (!IsAlive(object)) return nullptr;
    Transform* placement = object->transform();
    // An earlier Despawn may have parked the instance under another parent; back under the pool,
    // it ends with the pool again.
    if (placement->parent() != transform()) placement->SetParent(transform(), false);
    placement->SetPositionAndRotation(position, rotation);
    // Scripts run since the entry was read may have moved the table, or forgotten the instance.
    const Instance* known = Find(object);
    // Marked before it is switched on, so that its scripts already find it spawned and can despawn
    // it.
    MarkSpawned(kind, known ? EntryOf(*known) : Enter(Ref<GameObject>(object), kind));
    if (!activate) return placement;
    Ref<Transform> result(placement);
    object->SetActive(true);
    return result.Get();
}

// Appends at the tail, which keeps the list in spawn order; the entry must not be on the list
// already. Raising serial makes delayed despawns from an earlier spawn stale.
void SpawnPool::MarkSpawned(int kind, std::uint32_t entry) {
    Instance& instance = instances_[entry];
    instance.spawned = true;
    ++instance.serial;
    SpawnedList& list = kinds_[static_cast<std::size_t>(kind)].spawned;
    instance.previousSpawned = list.last;
    instance.nextSpawned = kNone;
    if (list.last != kNone) {
        instances_[list.last].nextSpawned = entry;
    } else {
        list.first = entry;
    }
    list.last = entry;
    ++list.size;
}

bool SpawnPool::IsSpawned(const Transform* instance) const {
    AssertMainThread();
    if (!instance) return false;
    // A found entry is the object's own, which the caller holds: no look in the object table.
    const GameObject* object = instance->gameObject();
    const Instance* found = Find(object);
    return found && found->spawned && IsAlive(object);
}

void SpawnPool::Despawn(Transform* instance, float seconds, Transform* parent) {
    AssertMainThread();
    if (!instance) return;
    // IsSpawned's test, on the entry found once.
    GameObject* object = instance->gameObject();
    Instance* found = Find(object);
    if (!found || !found->spawned || !IsAlive(object)) return;
    if (seconds > 0.0f) {
        // Entry number, id and serial are passed instead of a pointer, as the table may move
        // during the wait.
        StartRoutine(DespawnLater(EntryOf(*found), object->GetInstanceID(), found->serial, seconds, Ref<Transform>(parent)));
        return;
    }
    DespawnNow(*found, object, parent);
}

Routine SpawnPool::DespawnLater(std::uint32_t entry, int id, std::uint32_t serial, float seconds, Ref<Transform> parent) {
    co_await WaitForSeconds(seconds);
    // The entry may have been forgotten and taken by another instance meanwhile.
    if (entry >= instances_.size()) co_return;
    Instance& instance = instances_[entry];
    // A delayed despawn started at serial 3 does nothing if the instance was despawned and spawned
    // again meanwhile, which made it 4. Of two delays for one spawn, the first to end despawns it
    // and the other finds it not spawned.
    if (instance.object.id() != id || !instance.spawned || instance.serial != serial) co_return;
    DespawnNow(instance, nullptr, parent.Get());
}

// The lists are brought up to date before the switch-off, so scripts run by it see the instance as
// despawned. Those scripts may also move the table, so what is needed afterwards is copied into
// Refs rather than read through instance.
void SpawnPool::DespawnNow(Instance& instance, GameObject* live, Transform* parent) {
    instance.spawned = false;
    Unlink(instance);
    kinds_[static_cast<std::size_t>(instance.kind)].despawned.push_back(EntryOf(instance));
    const Ref<GameObject> object = instance.object;
    const Ref<Transform> holder(parent);
    if (!live) live = object.Get();
    if (!live) return;
    const std::uint64_t endings = detail::hierarchyEndings;
    live->SetActive(false);
    // Switching off runs scripts, which may end the instance or the holder; unless nothing was
    // deleted meanwhile, look both up again.
    if (detail::hierarchyEndings != endings) {
        live = object.Get();
        parent = holder.Get();
    }
    if (live && parent) live->transform()->SetParent(parent, true);
}

void SpawnPool::RecycleDespawned() {
    AssertMainThread();
    for (Kind& kind : kinds_) {
        for (std::uint32_t entry : kind.despawned) {
            if (instances_[entry].object.id() == 0) continue;
            if (GameObject* object = instances_[entry].object.Get()) Object::Destroy(object);
            Forget(entry);
        }
        // Forgotten entries may be handed out again to other kinds, so none may stay listed here.
        kind.despawned.clear();
    }
}

int SpawnPool::CountAlive(const std::vector<std::uint32_t>& entries) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](std::uint32_t entry) {
        const Instance& instance = instances_[entry];
        return instance.object.id() != 0 && IsAlive(instance.object.Get());
    }));
}

// Walks the list instead of returning size, which still includes destroyed instances until the
// next prune.
int SpawnPool::CountAlive(const SpawnedList& list) const {
    int alive = 0;
    for (std::uint32_t entry = list.first; entry != kNone; entry = instances_[entry].nextSpawned) {
        alive += IsAlive(instances_[entry].object.Get());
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
