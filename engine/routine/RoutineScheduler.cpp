#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Debug.h"

namespace engine {
namespace {

// Absorbs float noise in clocks summed from frame deltas (ten 0.1 s frames are one second).
constexpr double kTimeSlack = 1e-6;

// Places in the host table to begin with (a quarter of them for as many hosts as the first block has
// slots); it doubles when more than a quarter stay taken.
constexpr int kFirstHostTableBits = 10;

Routine::Handle Leaf(Routine::Handle root) {
    Routine::Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    return leaf;
}

}  // namespace

struct alignas(64) RoutineScheduler::Entry {
    // What a due pass reads first, together on one line: the wait as it was when the routine
    // suspended (its deepest routine, kind, clock stamps and, for the timed kinds, the time it is
    // over), and what resuming it reads, down to the place its wait is filed under.
    bool dead = false;
    bool waiting = false;
    bool running = false;
    bool stopRequested = false;
    RoutineWait::Kind waitKind = RoutineWait::Kind::NextFrame;
    // Its place in the start order.
    std::size_t order = 0;
    std::int64_t waitFrame = 0;
    std::int64_t waitFixedStep = 0;
    double waitEnd = 0.0;
    const std::uint8_t* wake = nullptr;
    Routine::Handle leaf;
    Routine::Handle root;

    std::uint64_t id = 0;
    int hostId = 0;
    int slot = 0;
    std::uint32_t generation = 0;
    // Its host's list (a slot of hosts_), which stays while any entry is linked to it; -1 for none.
    int host = -1;
    // Neighbours in start order among the host's.
    Entry* hostPrevious = nullptr;
    Entry* hostNext = nullptr;
    Entry* nextEnded = nullptr;
};

namespace {

// The check point at which a wait of this kind can end.
int PhaseOf(RoutineWait::Kind kind) {
    switch (kind) {
        case RoutineWait::Kind::FixedStep: return static_cast<int>(RoutinePhase::FixedStep);
        case RoutineWait::Kind::EndOfFrame: return static_cast<int>(RoutinePhase::EndOfFrame);
        default: return static_cast<int>(RoutinePhase::AfterUpdate);
    }
}

}  // namespace

[[gnu::always_inline]] inline void RoutineScheduler::Track(Entry& entry, Routine::Handle leaf, const RoutineWait& wait) {
    Untrack(entry);
    entry.waiting = true;
    entry.leaf = leaf;
    entry.waitKind = wait.kind;
    entry.waitFrame = wait.frame;
    entry.waitFixedStep = wait.fixedStep;
    entry.waitEnd = wait.startTime + wait.seconds;
    entry.wake = wait.wake;
    const int phase = PhaseOf(wait.kind);
    ++waiting_[phase];
    orderPhases_[entry.order] = static_cast<std::uint8_t>(phase);
    orderWakes_[entry.order] = wait.wake;
}

// Every resume ends here: most routines are filed again at their next wait, in place; the ones that
// ended or were stopped take the call.
[[gnu::always_inline]] inline void RoutineScheduler::AfterRun(Entry& entry) {
    if (entry.root.done() || entry.stopRequested) [[unlikely]] {
        [this, &entry]() __attribute__((noinline)) {
            if (entry.root.done() && entry.root.promise().exception) {
                try {
                    std::rethrow_exception(entry.root.promise().exception);
                } catch (...) {
                    Debug::LogCurrentException();
                }
            }
            Finish(entry);
        }();
        return;
    }
    const Routine::Handle leaf = Leaf(entry.root);
    RoutineWait& wait = leaf.promise().wait;
    if (!wait.stamped) {
        wait.stamped = true;
        wait.frame = wait.kind == RoutineWait::Kind::EndOfFrame && clock.inEndOfFrame ? clock.frame + 1 : clock.frame;
        wait.fixedStep = clock.fixedStep;
        wait.startTime = wait.kind == RoutineWait::Kind::SecondsRealtime ? clock.realtime : clock.time;
    }
    Track(entry, leaf, wait);
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, int hostId) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    Entry& entry = Enter(root, hostId);
    RoutineHandle handle{entry.id};
    Resume(entry, root);
    return handle;
}

RoutineHandle RoutineScheduler::StartWaiting(Routine routine, RoutineWait::Kind firstWait, int hostId) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    Entry& entry = Enter(root, hostId);
    // Where a first co_await of that kind would leave it, stamped as it would be.
    root.promise().wait.kind = firstWait;
    AfterRun(entry);
    return RoutineHandle{entry.id};
}

RoutineScheduler::Entry& RoutineScheduler::Enter(Routine::Handle root, int hostId) {
    static_assert(offsetof(Entry, root) + sizeof(Routine::Handle) <= alignof(Entry), "a resume reads one line of its entry");
    int slot;
    if (freeSlots_.empty()) {
        // A burst of new routines allocates once a doubling, not once a routine. The block's other
        // slots wait on the free list, lowest on top, so slots are taken in the order they were
        // when each was made as it was needed.
        const std::size_t made = slots_.size();
        const std::size_t count = std::max<std::size_t>(kFirstSlots, made);
        slotBlocks_.push_back(std::make_unique<Entry[]>(count));
        Entry* block = slotBlocks_.back().get();
        slots_.reserve(made + count);
        for (std::size_t i = 0; i < count; ++i) slots_.push_back(&block[i]);
        // Every slot may end in one pass: the free list grows here, beside the new slots, never then.
        if (freeSlots_.capacity() < slots_.capacity()) freeSlots_.reserve(slots_.capacity());
        // The order holds the live entries and the holes of ended ones until they are squeezed out,
        // which a pass under way cannot do: room for twice the slots, so that routines started
        // inside a pass seldom grow it.
        if (order_.capacity() < 2 * slots_.capacity()) {
            order_.reserve(2 * slots_.capacity());
            orderWakes_.reserve(2 * slots_.capacity());
            orderPhases_.reserve(2 * slots_.capacity());
        }
        for (std::size_t i = made + count - 1; i > made; --i) freeSlots_.push_back(static_cast<int>(i));
        slot = static_cast<int>(made);
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    Entry& entry = *slots_[static_cast<std::size_t>(slot)];
    const std::uint32_t generation = entry.generation + 1;
    entry = Entry();
    entry.slot = slot;
    entry.generation = generation;
    entry.id = (static_cast<std::uint64_t>(generation) << 32) | static_cast<std::uint64_t>(slot + 1);
    entry.hostId = hostId;
    entry.root = root;

    // Holes are squeezed out rather than the order grown, when no pass is under way.
    if (order_.size() == order_.capacity() && ticking_ == 0) Squeeze();
    entry.order = order_.size();
    order_.push_back(&entry);
    orderWakes_.push_back(nullptr);
    orderPhases_.push_back(kNotWaiting);

    int hostSlot = FindHost(hostId);
    if (hostSlot < 0) hostSlot = AddHost(hostId);
    HostList& host = hosts_[static_cast<std::size_t>(hostSlot)];
    SetLiveBit(hostId);
    entry.host = hostSlot;
    entry.hostPrevious = host.last;
    (host.last ? host.last->hostNext : host.first) = &entry;
    host.last = &entry;
    ++host.live;
    ++live_;
    return entry;
}

RoutineScheduler::Entry* RoutineScheduler::Lookup(RoutineHandle handle) const {
    const std::uint64_t slot = handle.id & 0xffffffffu;
    if (slot == 0 || slot > slots_.size()) return nullptr;
    Entry* entry = slots_[static_cast<std::size_t>(slot - 1)];
    return entry->id == handle.id && !entry->dead ? entry : nullptr;
}

void RoutineScheduler::Resume(Entry& entry, Routine::Handle leaf) {
    Untrack(entry);
    entry.running = true;
    leaf.resume();
    entry.running = false;
    AfterRun(entry);
}

void RoutineScheduler::Untrack(Entry& entry) {
    if (!entry.waiting) return;
    entry.waiting = false;
    entry.leaf = {};
    --waiting_[PhaseOf(entry.waitKind)];
    orderPhases_[entry.order] = kNotWaiting;
}

inline void RoutineScheduler::MarkEnded(Entry& entry) {
    entry.dead = true;
    Untrack(entry);
    --live_;
    --hosts_[static_cast<std::size_t>(entry.host)].live;
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.dead) return;
    MarkEnded(entry);
    entry.nextEnded = ended_;
    ended_ = &entry;
    // Destroying the root frame also destroys any nested routine it was awaiting; what its locals do
    // on the way out may start or stop routines, so the lists stay linked until it is over.
    Routine::Handle root = std::exchange(entry.root, {});
    ++ticking_;
    root.destroy();
    --ticking_;
    if (ticking_ == 0) Release();
}

void RoutineScheduler::Release() {
    while (Entry* entry = ended_) {
        ended_ = entry->nextEnded;
        entry->nextEnded = nullptr;
        Free(*entry);
    }
}

inline void RoutineScheduler::Free(Entry& entry) {
    Unlink(entry);
    freeSlots_.push_back(entry.slot);
}

void RoutineScheduler::Unlink(Entry& entry) {
    order_[entry.order] = nullptr;
    ++holes_;
    HostList& host = hosts_[static_cast<std::size_t>(entry.host)];
    (entry.hostPrevious ? entry.hostPrevious->hostNext : host.first) = entry.hostNext;
    (entry.hostNext ? entry.hostNext->hostPrevious : host.last) = entry.hostPrevious;
    entry.hostPrevious = entry.hostNext = nullptr;
    entry.host = -1;
    // A host whose list is empty keeps its place: a pooled script comes back under the same id and
    // finds it again. Such places are swept out when the table would grow.
}

void RoutineScheduler::GrowLiveBits(int hostId) {
    if (hostId < 0 || hostId >= kMaxBitHostId) return;
    const auto id = static_cast<std::uint32_t>(hostId);
    const std::size_t word = id >> 6;
    // Room for twice the ids, so that the ids still to come grow it seldom.
    constexpr std::size_t kWords = kMaxBitHostId / 64;
    liveHostBits_.resize(std::min(kWords, std::max<std::size_t>(64, 2 * (word + 1))), 0);
    liveHostBits_[word] |= std::uint64_t{1} << (id & 63);
}

std::size_t RoutineScheduler::HomeOf(int hostId) const {
    // Fibonacci hashing: instance ids come in runs, which this spreads over the table.
    return static_cast<std::size_t>((static_cast<std::uint32_t>(hostId) * 2654435769u) >> (32 - hostTableBits_));
}

[[gnu::always_inline]] inline int RoutineScheduler::FindHost(int hostId) const {
    if (hostCount_ == 0) return -1;
    const std::size_t mask = hostTable_.size() - 1;
    for (std::size_t at = HomeOf(hostId);; at = (at + 1) & mask) {
        const HostPlace& place = hostTable_[at];
        if (place.slot < 0) return -1;
        if (place.hostId == hostId) return place.slot;
    }
}

int RoutineScheduler::AddHost(int hostId) {
    const bool full = (hostCount_ + 1) * 4 > hostTable_.size();
    if (full) {
        // Places of hosts with empty lists go first, in place: closing up after a dropped place
        // moves only places not yet looked at back into the gap (or, across the table's end, ones
        // already kept), so the place now at `at` is looked at again.
        for (std::size_t at = 0; at < hostTable_.size();) {
            const HostPlace place = hostTable_[at];
            if (place.slot < 0 || hosts_[static_cast<std::size_t>(place.slot)].first) {
                ++at;
            } else {
                DropHost(place.hostId);
            }
        }
    }
    // The table grows unless the sweep left it at most an eighth full, so that a sweep is paid for
    // by the adds it makes room for. Kept short of a quarter full, a probe for a host that started
    // nothing ends on the first or second place.
    if (full && (hostCount_ + 1) * 8 > hostTable_.size()) {
        // Twice the room, and every host placed again.
        std::vector<HostPlace> old = std::move(hostTable_);
        hostTableBits_ = old.empty() ? kFirstHostTableBits : hostTableBits_ + 1;
        hostTable_.assign(std::size_t{1} << hostTableBits_, HostPlace{});
        // At most a quarter of the places are taken, each host holding its slot: room for as many
        // slots, so that the lists of hosts grow with the table alone.
        hosts_.reserve(hostTable_.size() / 4);
        freeHosts_.reserve(hostTable_.size() / 4);
        const std::size_t mask = hostTable_.size() - 1;
        for (const HostPlace& place : old) {
            if (place.slot < 0) continue;
            std::size_t at = HomeOf(place.hostId);
            while (hostTable_[at].slot >= 0) at = (at + 1) & mask;
            hostTable_[at] = place;
        }
    }
    int slot;
    if (freeHosts_.empty()) {
        slot = static_cast<int>(hosts_.size());
        hosts_.emplace_back();
        // Every slot may come back free: the free list grows here, never when one does.
        if (freeHosts_.capacity() < hosts_.capacity()) freeHosts_.reserve(hosts_.capacity());
    } else {
        slot = freeHosts_.back();
        freeHosts_.pop_back();
        hosts_[static_cast<std::size_t>(slot)] = HostList{};
    }
    const std::size_t mask = hostTable_.size() - 1;
    std::size_t at = HomeOf(hostId);
    while (hostTable_[at].slot >= 0) at = (at + 1) & mask;
    hostTable_[at] = HostPlace{hostId, slot};
    ++hostCount_;
    return slot;
}

void RoutineScheduler::DropHost(int hostId) {
    if (hostCount_ == 0) return;
    const std::size_t mask = hostTable_.size() - 1;
    std::size_t at = HomeOf(hostId);
    while (hostTable_[at].slot >= 0 && hostTable_[at].hostId != hostId) at = (at + 1) & mask;
    if (hostTable_[at].slot < 0) return;
    freeHosts_.push_back(hostTable_[at].slot);
    --hostCount_;
    // The run after the freed place closes up, so that every host stays reachable from its home
    // without marks left behind.
    std::size_t gap = at;
    for (std::size_t next = (gap + 1) & mask; hostTable_[next].slot >= 0; next = (next + 1) & mask) {
        const std::size_t home = HomeOf(hostTable_[next].hostId);
        // Moves back unless its home lies after the gap, up to where it stands (cyclically).
        const bool stays = gap <= next ? (gap < home && home <= next) : (gap < home || home <= next);
        if (stays) continue;
        hostTable_[gap] = hostTable_[next];
        gap = next;
    }
    hostTable_[gap] = HostPlace{};
}

bool RoutineScheduler::Stop(RoutineHandle handle) {
    Entry* entry = Lookup(handle);
    if (!entry) return false;
    if (entry->running) {
        entry->stopRequested = true;
    } else {
        Finish(*entry);
    }
    return true;
}

void RoutineScheduler::StopHost(int hostId) {
    const int hostSlot = FindHost(hostId);
    if (hostSlot >= 0 && hosts_[static_cast<std::size_t>(hostSlot)].live > 0) {
        const bool alone = ticking_ == 0;
        ++ticking_;
        Entry* entry = hosts_[static_cast<std::size_t>(hostSlot)].first;
        if (alone) {
            // No walk is under way but this one: an entry leaves its lists as soon as its frame is gone,
            // not through the ended list. What the frame's locals start on this host is linked after it
            // by then, and stopped in turn; what they stop waits for the release below.
            while (entry) {
                if (entry->dead || entry->running) {
                    if (!entry->dead) entry->stopRequested = true;
                    entry = entry->hostNext;
                    continue;
                }
                MarkEnded(*entry);
                std::exchange(entry->root, {}).destroy();
                Entry* next = entry->hostNext;
                Free(*entry);
                entry = next;
            }
        } else {
            // Only this host's entries, in start order; routines its ending ones start are stopped too.
            for (; entry; entry = entry->hostNext) {
                if (entry->dead) continue;
                if (entry->running) {
                    entry->stopRequested = true;
                } else {
                    Finish(*entry);
                }
            }
        }
        --ticking_;
    }
    if (hostSlot < 0 || hosts_[static_cast<std::size_t>(hostSlot)].live == 0) {
        const auto id = static_cast<std::uint32_t>(hostId);
        if ((id >> 6) < liveHostBits_.size()) liveHostBits_[id >> 6] &= ~(std::uint64_t{1} << (id & 63));
    }
    if (ticking_ == 0 && ended_) Release();
}

void RoutineScheduler::Clear() {
    ++ticking_;  // keeps the list linked while frames are destroyed
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Entry* entry = order_[i];
        if (!entry || entry->dead) continue;
        if (entry->running) {
            entry->stopRequested = true;
        } else {
            Finish(*entry);
        }
    }
    --ticking_;
    if (live_ == 0) std::fill(liveHostBits_.begin(), liveHostBits_.end(), 0);
    if (ticking_ == 0) Release();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return Lookup(handle) != nullptr; }

int RoutineScheduler::RunningCount(int hostId) const {
    if (!MayHaveLive(hostId)) return 0;
    const int hostSlot = FindHost(hostId);
    return hostSlot < 0 ? 0 : hosts_[static_cast<std::size_t>(hostSlot)].live;
}

bool RoutineScheduler::IsDue(Entry& entry, RoutinePhase phase) {
    using Kind = RoutineWait::Kind;
    if (entry.wake && *entry.wake == 0) return false;
    switch (entry.waitKind) {
        case Kind::FixedStep: return phase == RoutinePhase::FixedStep && clock.fixedStep > entry.waitFixedStep;
        case Kind::EndOfFrame: return phase == RoutinePhase::EndOfFrame && clock.frame >= entry.waitFrame;
        default: break;
    }
    if (phase != RoutinePhase::AfterUpdate || clock.frame <= entry.waitFrame) return false;
    switch (entry.waitKind) {
        case Kind::NextFrame: return true;
        case Kind::Seconds: return clock.time + kTimeSlack >= entry.waitEnd;
        case Kind::SecondsRealtime: return clock.realtime + kTimeSlack >= entry.waitEnd;
        case Kind::Until:
        case Kind::While: {
            const RoutineWait& wait = entry.leaf.promise().wait;
            if (!wait.predicate) return true;
            entry.running = true;
            bool holds = false;
            try {
                holds = wait.predicate();
            } catch (...) {
                Debug::LogCurrentException();
                entry.running = false;
                Finish(entry);
                return false;
            }
            entry.running = false;
            if (entry.stopRequested) {
                Finish(entry);
                return false;
            }
            return entry.waitKind == Kind::Until ? holds : !holds;
        }
        default: return false;
    }
}

void RoutineScheduler::Tick(RoutinePhase phase) {
    if (ticking_ == 0 && holes_ * 8 > order_.size()) Squeeze();
    if (waiting_[static_cast<int>(phase)] == 0) return;
    ++ticking_;
    // Routines started during this pass wait for the next one: the walk ends at the last entry
    // there was when it began (ended entries keep their place until it is over).
    const std::size_t end = order_.size();
    const auto wanted = static_cast<std::uint8_t>(phase);
    for (std::size_t i = 0; i < end; ++i) {
        if (orderPhases_[i] != wanted) continue;
        if (const std::uint8_t* wake = orderWakes_[i]; wake && *wake == 0) continue;
        Entry* entry = order_[i];
        if (!entry || entry->dead || !entry->waiting) continue;
        // Only a wait for a fixed step files under that pass, and only one for the frame's end under
        // that one: their whole test (the wake flag passed above) is one clock reading.
        bool due;
        switch (phase) {
            case RoutinePhase::FixedStep: due = clock.fixedStep > entry->waitFixedStep; break;
            case RoutinePhase::EndOfFrame: due = clock.frame >= entry->waitFrame; break;
            default: due = IsDue(*entry, phase); break;
        }
        if (due) Resume(*entry, entry->leaf);
    }
    --ticking_;
    if (ticking_ == 0) Release();
}

void RoutineScheduler::Squeeze() {
    if (holes_ == 0) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (!order_[i]) continue;
        if (kept != i) {
            order_[kept] = order_[i];
            orderWakes_[kept] = orderWakes_[i];
            orderPhases_[kept] = orderPhases_[i];
            order_[kept]->order = kept;
        }
        ++kept;
    }
    order_.resize(kept);
    orderWakes_.resize(kept);
    orderPhases_.resize(kept);
    holes_ = 0;
}

}  // namespace engine
