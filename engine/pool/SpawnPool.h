#pragma once
// Named pools of reusable instances made from templates. A pool is a script on an object of its own;
// the instances it makes are children of that object and end with it. A despawned instance is
// deactivated and kept for the next spawn of its template. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {

// How a template's instances are made and bounded.
struct PoolTemplateOptions {
    int preload = 0;  // instances made when the template is added, kept despawned
    int limit = 0;    // live instances at most, 0 for no bound; at the bound the oldest is taken back
};

class SpawnPool final : public MonoBehaviour {
public:
    // Pools by name. Create makes the pool on a new root object of that name (an existing pool of
    // that name is returned instead); DestroyPool forgets the name at once and destroys the object.
    static SpawnPool* Create(std::string poolName);
    static SpawnPool* Find(std::string_view poolName);
    static bool IsRegistered(std::string_view poolName) { return Find(poolName) != nullptr; }
    static void DestroyPool(std::string_view poolName);

    const std::string& poolName() const { return poolName_; }

    // Adds a template under its object's name and makes its preloaded instances; false when a template
    // of that name is there already.
    bool AddTemplate(GameObject* prefab, PoolTemplateOptions options = {});
    bool HasTemplate(std::string_view templateName) const { return KindOf(templateName) >= 0; }

    // An instance of the template at that place: a despawned one when there is one, else a new one.
    // By name the template must be known (nullptr otherwise); by object it is added when it is not.
    Transform* Spawn(std::string_view templateName, Vector3 position, Quaternion rotation, bool activate = true);
    Transform* Spawn(GameObject* prefab, Vector3 position, Quaternion rotation, bool activate = true);
    // As Spawn by name, but an unknown template gives nullptr with nothing logged.
    Transform* SpawnIfKnown(std::string_view templateName, Vector3 position, Quaternion rotation, bool activate = true);
    // Makes instances of a known template until it has `count` in all, kept despawned and asleep:
    // their scripts first wake at their first spawn, as a copy made then would. They are taken after
    // any instance despawned before, in the order they were made. False for an unknown template.
    // `prepare`, when given, is called on each instance made, asleep, before it is parked.
    bool Reserve(std::string_view templateName, int count, const std::function<void(GameObject&)>& prepare = {});
    // Spawned by this pool and not despawned since.
    bool IsSpawned(const Transform* instance) const;
    // Deactivates the instance after `seconds` of scaled time (at once for 0) and parks it under
    // `parent` (where it is for nullptr). Ignored for what this pool has not spawned; a despawn and
    // respawn in the meantime cancels the delayed one.
    void Despawn(Transform* instance, float seconds = 0.0f, Transform* parent = nullptr);
    // Destroys the instances that are despawned now.
    void RecycleDespawned();

    int SpawnedCount(std::string_view templateName) const;
    int DespawnedCount(std::string_view templateName) const;

protected:
    void OnDestroy() override;

private:
    // Entries of the instance table are named by their index; kNone names none.
    static constexpr std::uint32_t kNone = UINT32_MAX;

    struct Instance;
    // The spawned instances of a kind, oldest spawn first, linked through their entries so that a
    // despawn unlinks in constant time.
    struct SpawnedList {
        std::uint32_t first = kNone;
        std::uint32_t last = kNone;
        std::size_t size = 0;
    };
    struct Kind {
        std::string name;
        Ref<GameObject> prefab;
        int limit = 0;
        SpawnedList spawned;
        std::vector<std::uint32_t> despawned;  // entries, most recently despawned last
        std::size_t prunedSize = 0;            // of `spawned` after its last full prune
    };
    // One instance the pool made, while the pool knows it. Its object's id (kept in the Ref, 0 for
    // a free entry) tells a reused entry from the one that was meant.
    struct Instance {
        Ref<GameObject> object;
        int kind = 0;
        std::uint32_t serial = 0;  // counts spawns, so a stale delayed despawn can tell
        std::uint32_t previousSpawned = kNone;  // neighbours in the kind's spawned list
        std::uint32_t nextSpawned = kNone;      // (the next free entry, for a free one)
        bool spawned = false;
    };

    int KindOf(std::string_view templateName) const;
    int KindOf(const GameObject* prefab) const;
    int AddKind(GameObject* prefab, PoolTemplateOptions options);
    Transform* SpawnKind(int kind, Vector3 position, Quaternion rotation, bool activate);
    // A new instance under the pool, placed when a position is given; `entry` gets its table entry.
    GameObject* Make(int kind, const Vector3* position, const Quaternion* rotation, std::uint32_t& entry);
    // As Make, but the copy is made under a holder that is never active, so that nothing of it wakes,
    // then parked inactive under the pool.
    GameObject* MakeAsleep(int kind, std::uint32_t& entry);
    // The entry of an object the pool knows, else nullptr.
    Instance* Find(const GameObject* object);
    const Instance* Find(const GameObject* object) const;
    std::uint32_t Enter(const Ref<GameObject>& object, int kind);
    void Forget(std::uint32_t entry);
    std::uint32_t EntryOf(const Instance& instance) const {
        return static_cast<std::uint32_t>(&instance - instances_.data());
    }
    void MarkSpawned(int kind, std::uint32_t entry);
    // Takes the instance out of its kind's spawned list (it stays known to the pool).
    void Unlink(Instance& instance);
    int CountAlive(const std::vector<std::uint32_t>& entries) const;
    int CountAlive(const SpawnedList& list) const;
    // Forgets instances that were destroyed by someone else: all of them, or those on top (then the
    // one left on top, nullptr for none).
    void Prune(SpawnedList& list);
    Instance* PruneBack(std::vector<std::uint32_t>& entries);
    // `live` is the instance's object when the caller knows it is there, else nullptr.
    void DespawnNow(Instance& instance, GameObject* live, Transform* parent);
    Routine DespawnLater(std::uint32_t entry, int id, std::uint32_t serial, float seconds, Ref<Transform> parent);

    static inline std::map<std::string, Ref<SpawnPool>, std::less<>> pools_;

    std::string poolName_;
    std::vector<Kind> kinds_;
    // The instances, and for each slot of the object table the entry of the object in it (kNone for
    // none): a lookup reads two arrays rather than chasing a hash chain.
    std::vector<Instance> instances_;
    std::vector<std::uint32_t> entryBySlot_;
    std::uint32_t freeEntries_ = kNone;
    // Where reserved copies are made; made with the first reserve.
    Ref<GameObject> sleepingHolder_;
};

}  // namespace engine
