#include "game/core/BatchBehaviourManager.h"

#include <algorithm>

#include "engine/object/Runtime.h"
#include "game/core/BatchPool.h"
#include "game/core/BattleContext.h"
#include "game/core/StaticsRegistry.h"

SC_STATIC(BatchBehaviourManager, first, true);

namespace {

bool UidBefore(const auto& entry, int uid) { return entry.uid < uid; }

// The wake flags: blocks that are never given back, so that a kept flag address stays readable after
// its object is gone, and the released flags taken first.
struct WakeTable {
    static constexpr std::size_t kBlock = 4096;
    std::vector<std::unique_ptr<std::uint8_t[]>> blocks;
    std::vector<std::uint8_t*> released;
    std::size_t usedInLast = kBlock;

    std::uint8_t* Take() {
        if (!released.empty()) {
            std::uint8_t* flag = released.back();
            released.pop_back();
            return flag;
        }
        if (usedInLast == kBlock) {
            blocks.push_back(std::make_unique<std::uint8_t[]>(kBlock));
            usedInLast = 0;
            // Every flag of the new block may come back: the list has its room before any does.
            released.reserve(blocks.size() * kBlock);
        }
        return &blocks.back()[usedInLast++];
    }
};

// The gates of entries that never wait on a wake flag.
const std::uint8_t kGateShut = 0;
const std::uint8_t kGateOpen = 1;

WakeTable& Wakes() {
    // Never destroyed: objects torn down at exit still give their flags back.
    static WakeTable* table = new WakeTable;
    return *table;
}

}  // namespace

BatchWake::BatchWake() : flag_(Wakes().Take()) { *flag_ = 1; }

BatchWake::BatchWake(const BatchWake&) : BatchWake() {}

BatchWake::~BatchWake() {
    *flag_ = 1;
    Wakes().released.push_back(flag_);
}

BatchBehaviourManager::~BatchBehaviourManager() {
    if (_instance == this) _instance = nullptr;
}

BatchBehaviourManager* BatchBehaviourManager::Make() {
    if (engine::Runtime::Current()) {
        first = false;
        engine::GameObject* object = engine::GameObject::Create("BatchBehaviourManager");
        engine::Object::DontDestroyOnLoad(object);
        _instance = object->AddComponent<BatchBehaviourManager>();
    }
    BatchBehaviourManager* manager = _instance;
    return engine::IsAlive(manager) ? manager : nullptr;
}

int BatchBehaviourManager::IndexOf(std::type_index type) {
    auto found = std::find(batchTypes.begin(), batchTypes.end(), type);
    if (found != batchTypes.end()) return static_cast<int>(found - batchTypes.begin());
    batchTypes.push_back(type);
    return static_cast<int>(batchTypes.size()) - 1;
}

void BatchBehaviourManager::Queue(BatchBehaviour* behaviour, int batchIndex, unsigned char skips,
                                  const std::uint8_t* wake) {
    behaviour->BatchIndex = batchIndex;
    behaviour->BatchUID = ++_uniqueId;
    addList.push_back({behaviour->BatchUID, false, skips, engine::Ref<BatchBehaviour>(behaviour), wake});
}

void BatchBehaviourManager::Dequeue(BatchBehaviour* behaviour) {
    const int uid = behaviour->BatchUID;
    if (TableAt(behaviour->BatchIndex)) removeDict.push_back({uid, behaviour->BatchIndex});
    if (addList.empty()) return;
    // Every id given since the list was last emptied is in it, in order: the id's place is its
    // distance from the first.
    const long long place = static_cast<long long>(uid) - addList.front().uid;
    if (place >= 0 && place < static_cast<long long>(addList.size()) &&
        addList[static_cast<std::size_t>(place)].uid == uid) {
        addList[static_cast<std::size_t>(place)].removed = true;
        return;
    }
    auto queued = std::lower_bound(addList.begin(), addList.end(), uid, UidBefore<Entry>);
    if (queued != addList.end() && queued->uid == uid) queued->removed = true;
}

const std::uint8_t* BatchBehaviourManager::UpdateGate(const Entry& entry) {
    if (entry.skips & kUpdatePass) return &kGateShut;
    return entry.wake ? entry.wake : &kGateOpen;
}

BatchBehaviourManager::BatchTable* BatchBehaviourManager::TableAt(int batchIndex) const {
    if (batchIndex < 0 || batchIndex >= static_cast<int>(batchBehaviours.size())) return nullptr;
    return batchBehaviours[static_cast<std::size_t>(batchIndex)].get();
}

BatchBehaviour* BatchBehaviourManager::Find(int batchIndex, int uid) const {
    const BatchTable* table = TableAt(batchIndex);
    if (!table) return nullptr;
    const std::vector<Entry>& entries = table->entries;
    auto found = std::lower_bound(entries.begin(), entries.end(), uid, UidBefore<Entry>);
    if (found == entries.end() || found->uid != uid || found->removed) return nullptr;
    BatchBehaviour* behaviour = found->behaviour.Get();
    return engine::IsAlive(behaviour) ? behaviour : nullptr;
}

void BatchBehaviourManager::Reserve(std::type_index type, std::size_t count) {
    if (count == 0) return;
    // Looked up, not indexed: a class's index follows its first registration, as the update walk does.
    const auto known = std::find(batchTypes.begin(), batchTypes.end(), type);
    if (BatchTable* table = known == batchTypes.end() ? nullptr : TableAt(static_cast<int>(known - batchTypes.begin()))) {
        table->entries.reserve(table->entries.size() + count);
        table->updateGates.reserve(table->entries.capacity());
    } else {
        const auto asked = std::find_if(roomAhead.begin(), roomAhead.end(), [&](const auto& room) { return room.first == type; });
        if (asked != roomAhead.end()) asked->second += count;
        else roomAhead.emplace_back(type, count);
    }
    KeepRemovalRoom();
}

void BatchBehaviourManager::TakeRoomAhead(int batchIndex, BatchTable& table) {
    const std::type_index type = batchTypes[static_cast<std::size_t>(batchIndex)];
    const auto asked = std::find_if(roomAhead.begin(), roomAhead.end(), [&](const auto& room) { return room.first == type; });
    if (asked == roomAhead.end()) return;
    table.entries.reserve(asked->second);
    table.updateGates.reserve(asked->second);
    roomAhead.erase(asked);
}

void BatchBehaviourManager::KeepRemovalRoom() {
    std::size_t room = 0;
    for (const auto& table : batchBehaviours) {
        if (table) room += table->entries.capacity();
    }
    for (const auto& [type, count] : roomAhead) room += count;
    if (removeDict.capacity() < room) removeDict.reserve(room);
}

void BatchBehaviourManager::Reset() {
    roomAhead.clear();
    addList.clear();
    removeDict.clear();
    batchTypes.clear();
    batchBehaviours.clear();
    tableOrder.clear();
    takers.clear();
    CleanupJobs();
}

void BatchBehaviourManager::CleanupJobs() {
    // The raycast buffers arrive with the job layer; until then there is nothing to dispose.
    haveJob = false;
}

void BatchBehaviourManager::UpdateTask() {
    ApplyAdditions();
    ApplyRemovals();
}

void BatchBehaviourManager::CountTakers(int batchIndex) {
    if (batchIndex >= static_cast<int>(takers.size())) takers.resize(static_cast<std::size_t>(batchIndex) + 1);
    Takers counted;
    if (const BatchTable* table = TableAt(batchIndex)) {
        for (const Entry& entry : table->entries) {
            if (!(entry.skips & kUpdatePass)) ++counted.update;
            if (!(entry.skips & kLateUpdatePass)) ++counted.lateUpdate;
        }
    }
    takers[static_cast<std::size_t>(batchIndex)] = counted;
}

void BatchBehaviourManager::ApplyAdditions() {
    if (addList.empty()) return;
    for (const Entry& queued : addList) {
        if (queued.removed) continue;
        BatchBehaviour* behaviour = queued.behaviour.Get();
        if (!engine::IsAlive(behaviour)) continue;
        const int index = behaviour->BatchIndex;
        if (index < 0) continue;
        if (index >= static_cast<int>(batchBehaviours.size())) batchBehaviours.resize(static_cast<std::size_t>(index) + 1);
        auto& table = batchBehaviours[static_cast<std::size_t>(index)];
        if (!table) {
            table = std::make_unique<BatchTable>();
            tableOrder.push_back(index);
            TakeRoomAhead(index, *table);
        }
        // The object's latest registration is the key, so one registered twice is filed once.
        Entry filed{behaviour->BatchUID, false, queued.skips, queued.behaviour, queued.wake};
        std::vector<Entry>& entries = table->entries;
        std::vector<const std::uint8_t*>& gates = table->updateGates;
        if (entries.empty() || entries.back().uid < filed.uid) {
            entries.push_back(filed);
            gates.push_back(UpdateGate(filed));
            continue;
        }
        auto at = std::lower_bound(entries.begin(), entries.end(), filed.uid, UidBefore<Entry>);
        const auto place = at - entries.begin();
        if (at != entries.end() && at->uid == filed.uid) {
            *at = filed;
            gates[static_cast<std::size_t>(place)] = UpdateGate(filed);
        } else {
            entries.insert(at, filed);
            gates.insert(gates.begin() + place, UpdateGate(filed));
        }
    }
    addList.clear();
    for (std::size_t index = 0; index < batchBehaviours.size(); ++index) CountTakers(static_cast<int>(index));
    // Every filed behaviour may leave in one frame: the removals get the tables' room, which grows
    // only when a table does.
    KeepRemovalRoom();
}

void BatchBehaviourManager::ApplyRemovals() {
    if (removeDict.empty()) return;
    for (const PendingRemoval& removal : removeDict) {
        BatchTable* table = TableAt(removal.batchIndex);
        if (!table) continue;
        std::vector<Entry>& entries = table->entries;
        auto found = std::lower_bound(entries.begin(), entries.end(), removal.uid, UidBefore<Entry>);
        if (found != entries.end() && found->uid == removal.uid) found->removed = true;
    }
    removeDict.clear();
    for (auto& table : batchBehaviours) {
        if (!table) continue;
        std::vector<Entry>& entries = table->entries;
        std::vector<const std::uint8_t*>& gates = table->updateGates;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].removed) continue;
            if (kept != i) {
                entries[kept] = std::move(entries[i]);
                gates[kept] = gates[i];
            }
            ++kept;
        }
        entries.resize(kept);
        gates.resize(kept);
    }
    for (std::size_t index = 0; index < batchBehaviours.size(); ++index) CountTakers(static_cast<int>(index));
}

void BatchBehaviourManager::CallBatch(int batchIndex, void (BatchBehaviour::*call)(), unsigned char pass) {
    // Objects only queue changes during the walk; the table is looked up again at every step so that
    // even a Reset from inside a call ends the walk cleanly. The objects lie apart in memory: the
    // one a few entries ahead is asked for early.
    constexpr std::size_t kAhead = 4;
    if (batchIndex >= static_cast<int>(takers.size())) return;
    const Takers& count = takers[static_cast<std::size_t>(batchIndex)];
    if ((pass == kUpdatePass ? count.update : count.lateUpdate) == 0) return;
    for (std::size_t i = 0;; ++i) {
        BatchTable* table = TableAt(batchIndex);
        if (!table) return;
        // Entries passed over make no call, so the table stands still while they are skipped.
        const std::size_t size = table->entries.size();
        if (pass == kUpdatePass) {
            const std::uint8_t* const* gates = table->updateGates.data();
            while (i < size && *gates[i] == 0) ++i;
        } else {
            while (i < size && (table->entries[i].skips & pass)) ++i;
        }
        if (i >= size) return;
        const Entry& entry = table->entries[i];
        if (i + kAhead < table->entries.size()) __builtin_prefetch(table->entries[i + kAhead].behaviour.Get());
        BatchBehaviour* behaviour = entry.behaviour.Get();
        if (engine::IsAlive(behaviour)) (behaviour->*call)();
    }
}

void BatchBehaviourManager::Update() {
    UpdateTask();
    if (BattleContext::Suspended()) return;
    for (std::size_t k = 0; k < batchTypes.size(); ++k) {
        CallBatch(static_cast<int>(k), &BatchBehaviour::OnUpdate, kUpdatePass);
    }
    UpdateTask();
}

void BatchBehaviourManager::LateUpdate() {
    UpdateTask();
    for (std::size_t n = 0; n < tableOrder.size(); ++n) {
        CallBatch(tableOrder[n], &BatchBehaviour::OnLateUpdate, kLateUpdatePass);
    }
    UpdateTask();
    // The typed registries squeeze out what left them during the frame.
    BatchPools::CompactAll();
}
