#pragma once
// The one process-wide manager of batched objects. It groups registered objects into one batch per
// registering class, gives each registration a fresh id, and calls OnUpdate (once a frame, unless the
// battle is suspended) and OnLateUpdate (after each frame) batch by batch. Registrations and removals
// only queue; they are applied at the start and the end of each pass (UpdateTask). After each frame it
// also squeezes the typed registries (BatchPools). Main thread only.

#include <concepts>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/core/BatchBehaviour.h"

// A flag at a stable address in one dense table, for a batched object whose update often has nothing to
// do: the manager's walk reads the flag instead of the object, so a sleeping object costs its entry and
// one byte. A new or copied flag is awake; anything that may give the object work wakes it, and only
// the object puts it to sleep. Flags outlive their objects (a released one may be taken by the next
// object), so a late wake through a kept address is at worst one extra call. Main thread only.
class BatchWake {
public:
    BatchWake();
    BatchWake(const BatchWake&);
    BatchWake& operator=(const BatchWake&) { return *this; }
    ~BatchWake();

    void Wake() { *flag_ = 1; }
    void Sleep() { *flag_ = 0; }
    bool awake() const { return *flag_ != 0; }
    // The flag's address, for those who wake the object without holding it.
    std::uint8_t* flag() const { return flag_; }

private:
    std::uint8_t* flag_;
};

class BatchBehaviourManager final : public engine::MonoBehaviour {
public:
    BatchBehaviourManager() = default;
    // There is only ever one; a copy would not be it.
    BatchBehaviourManager(const BatchBehaviourManager&) = delete;
    ~BatchBehaviourManager() override;

    // The manager, made on the first access (on its own object, kept across scene loads) and never
    // made again; nullptr once it is gone at shutdown.
    static BatchBehaviourManager* Instance() {
        if (first) return Make();
        BatchBehaviourManager* manager = _instance;
        return manager && !manager->IsDestroyed() ? manager : nullptr;
    }
    // Whether the next access makes the manager: once per run of the game, so that a later engine
    // runtime in the same process gets one of its own after GameStartup::ResetStatics.
    static bool first;

    // Files the object under the batch of class T with a fresh BatchUID and queues it.
    template <std::derived_from<BatchBehaviour> T>
    void Add(T* behaviour) {
        // An object of exactly T whose class keeps an empty base call is not called for it.
        unsigned char skips = 0;
        if (typeid(*behaviour) == typeid(T)) {
            if constexpr (KeepsBaseCall<T, kUpdatePass>()) skips |= kUpdatePass;
            if constexpr (KeepsBaseCall<T, kLateUpdatePass>()) skips |= kLateUpdatePass;
        }
        // A class that keeps a wake flag is passed over in the update walk while it sleeps.
        const std::uint8_t* wake = nullptr;
        if constexpr (requires { behaviour->batchWake().flag(); }) wake = behaviour->batchWake().flag();
        Queue(behaviour, IndexOf(std::type_index(typeid(T))), skips, wake);
    }
    // Queues the removal of the object's current registration and drops it if it is still queued.
    template <std::derived_from<BatchBehaviour> T>
    void Del(T* behaviour) {
        Dequeue(behaviour);
    }
    // The live object filed under `uid` in that batch when it is a T; nullptr otherwise.
    template <std::derived_from<BatchBehaviour> T>
    T* Get(int batchIndex, int uid) const {
        return dynamic_cast<T*>(Find(batchIndex, uid));
    }

    // Room for `count` more objects of class T than its batch files now, asked for while a battle is
    // set up so that its crowd is filed without growing the tables; a batch with no table yet gets
    // the room when its table is made. Forgotten at Reset.
    template <std::derived_from<BatchBehaviour> T>
    void Reserve(std::size_t count) {
        Reserve(std::type_index(typeid(T)), count);
    }

    // Forgets every batch, batch class, queued change and room asked for (ids keep growing).
    void Reset();
    // Releases the batched raycast buffers when they are held.
    void CleanupJobs();
    // Applies the queued registrations, then the queued removals.
    void UpdateTask();

    // The number of batch classes seen since the last Reset.
    int batchCount() const { return static_cast<int>(batchTypes.size()); }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    static constexpr unsigned char kUpdatePass = 1;
    static constexpr unsigned char kLateUpdatePass = 2;
    // Whether no class from BatchBehaviour down to T declares the pass's call (one that cannot be
    // seen counts as declared).
    template <class T, unsigned char Pass>
    static constexpr bool KeepsBaseCall() {
        using Base = void (BatchBehaviour::*)();
        if constexpr (Pass == kUpdatePass) {
            return requires { requires std::is_same_v<decltype(&T::OnUpdate), Base>; };
        } else {
            return requires { requires std::is_same_v<decltype(&T::OnLateUpdate), Base>; };
        }
    }

    struct Entry {
        int uid = 0;
        bool removed = false;
        // The passes that would only reach the empty base call.
        unsigned char skips = 0;
        engine::Ref<BatchBehaviour> behaviour;
        // The object's wake flag, when its class keeps one: a zero flag skips its update call.
        const std::uint8_t* wake = nullptr;
    };
    // One batch: its entries in increasing BatchUID order, which is also the order of registration, and
    // beside each the flag its update call waits on (one that is always 0 for an entry that skips the
    // pass, always 1 for one without a wake flag): the update walk passes over a sleeping entry by
    // reading its gate and flag, not the entry.
    struct BatchTable {
        std::vector<Entry> entries;
        std::vector<const std::uint8_t*> updateGates;
    };
    static const std::uint8_t* UpdateGate(const Entry& entry);
    struct PendingRemoval {
        int uid = 0;
        int batchIndex = 0;
    };

    int IndexOf(std::type_index type);
    void Queue(BatchBehaviour* behaviour, int batchIndex, unsigned char skips, const std::uint8_t* wake);
    void Dequeue(BatchBehaviour* behaviour);
    BatchBehaviour* Find(int batchIndex, int uid) const;
    BatchTable* TableAt(int batchIndex) const;
    void ApplyAdditions();
    void Reserve(std::type_index type, std::size_t count);
    // The room asked for the class of that new table, taken out of roomAhead.
    void TakeRoomAhead(int batchIndex, BatchTable& table);
    // Room for a removal of every entry the tables have room for.
    void KeepRemovalRoom();
    void ApplyRemovals();
    // Calls every live object of one batch, in its table's order.
    void CallBatch(int batchIndex, void (BatchBehaviour::*call)(), unsigned char pass);

    static BatchBehaviourManager* Make();
    // Cleared by the manager's destructor, so it never outlives the object.
    static inline BatchBehaviourManager* _instance = nullptr;
    static inline int _uniqueId = 0;

    std::vector<std::type_index> batchTypes;
    // By batch index; an empty slot has no table yet.
    std::vector<std::unique_ptr<BatchTable>> batchBehaviours;
    // Batch indices in the order their tables were made (the after-frame order).
    std::vector<int> tableOrder;
    // By batch index: how many filed entries take the update pass and the after-frame pass; a pass
    // nobody in a batch takes does not walk it.
    struct Takers {
        int update = 0;
        int lateUpdate = 0;
    };
    std::vector<Takers> takers;
    void CountTakers(int batchIndex);
    // Queued registrations in BatchUID order; a dropped one keeps its place with an empty handle.
    std::vector<Entry> addList;
    std::vector<PendingRemoval> removeDict;
    // Room asked for by classes whose batch has no table yet.
    std::vector<std::pair<std::type_index, std::size_t>> roomAhead;
    // Set while the batched raycast buffers of the job layer are held.
    bool haveJob = false;
};

template <class T>
void BatchBehaviour::Register() {
    if (BatchBehaviourManager* manager = BatchBehaviourManager::Instance()) manager->Add<T>(static_cast<T*>(this));
}

template <class T>
void BatchBehaviour::UnRegister() {
    if (BatchBehaviourManager* manager = BatchBehaviourManager::Instance()) manager->Del<T>(static_cast<T*>(this));
}
