#pragma once
// Runs started routines at the frame's check points. Owned by the runtime; game code reaches it
// through MonoBehaviour::StartRoutine and friends.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

// Names one started routine; stays valid (and harmless) after the routine ended.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// The clock readings the waits are measured against; the runtime keeps them current.
struct RoutineClock {
    std::int64_t frame = 0;
    std::int64_t fixedStep = 0;
    double time = 0.0;      // scaled
    double realtime = 0.0;  // real time since start-up
    bool inEndOfFrame = false;
};

enum class RoutinePhase { FixedStep, AfterUpdate, EndOfFrame };

class RoutineScheduler {
public:
    RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine at once up to its first wait; hostId groups routines for StopAll.
    RoutineHandle Start(Routine routine, int hostId = 0);
    // As Start for a routine whose body would begin by awaiting a wait of this kind (one without
    // arguments: next frame, end of frame, fixed step): it is filed as waiting at once and first runs
    // when that wait is over, so that starting it runs none of it.
    RoutineHandle StartWaiting(Routine routine, RoutineWait::Kind firstWait, int hostId = 0);
    // Ends the routine (at its current wait, or as soon as it reaches one when it is running).
    bool Stop(RoutineHandle handle);
    void StopAll(int hostId) {
        if (MayHaveLive(hostId)) StopHost(hostId);
    }
    // Ends every routine.
    void Clear();
    bool IsRunning(RoutineHandle handle) const;
    int RunningCount(int hostId) const;
    int count() const { return live_; }

    // Resumes the routines whose wait is over at this check point.
    void Tick(RoutinePhase phase);

    RoutineClock clock;

private:
    struct Entry;
    // The entries of one host in start order, and how many of them still run.
    struct HostList {
        Entry* first = nullptr;
        Entry* last = nullptr;
        int live = 0;
    };
    // Where a host's list is kept, in an open table by host id; slot -1 marks an empty place.
    struct HostPlace {
        int hostId = 0;
        int slot = -1;
    };

    // Keeps what the passes read of the wait the routine now suspends on.
    void Track(Entry& entry, Routine::Handle leaf, const RoutineWait& wait);
    void Untrack(Entry& entry);

    Entry* Lookup(RoutineHandle handle) const;
    // Files a new entry for the routine, not yet run.
    Entry& Enter(Routine::Handle root, int hostId);
    void Resume(Entry& entry, Routine::Handle leaf);
    void AfterRun(Entry& entry);
    void Finish(Entry& entry);
    // The entry counts as ended: off the live counts and the waits. Its frame is still to go.
    void MarkEnded(Entry& entry);
    bool IsDue(Entry& entry, RoutinePhase phase);
    // Unlinks the ended entries once no walk over the lists is under way, and frees their slots.
    void Release();
    // An ended entry out of its lists, its slot free.
    void Free(Entry& entry);
    void Unlink(Entry& entry);

    // Entries by slot; a handle names its slot and the slot's generation, so a lookup is direct. The
    // entries live in blocks, each as large as all before it.
    std::vector<Entry*> slots_;
    std::vector<std::unique_ptr<Entry[]>> slotBlocks_;
    // Room for a battle's usual routines at once.
    static constexpr std::size_t kFirstSlots = 256;
    std::vector<int> freeSlots_;
    // Every started entry in start order (the order a pass resumes them in), with what a pass tests
    // first, each in a dense list of its own: the check point its wait can end at (kNotWaiting when
    // none) and its wake flag, so that a pass reads no entry, and no flag of one waiting for another
    // check point, that cannot be due. An ended entry leaves a hole (no entry), squeezed out before a
    // later pass once there are enough of them.
    static constexpr std::uint8_t kNotWaiting = 3;
    std::vector<Entry*> order_;
    std::vector<const std::uint8_t*> orderWakes_;
    std::vector<std::uint8_t> orderPhases_;
    std::size_t holes_ = 0;
    void Squeeze();
    // Ended entries still linked while a walk is under way.
    Entry* ended_ = nullptr;
    // The lists of hosts that have had entries, by slot. A host whose list empties keeps its slot
    // and place until the table would grow; then the slots of such hosts are taken again by the
    // next ones. A host is found through hostTable_ on one probe most often.
    std::vector<HostList> hosts_;
    std::vector<int> freeHosts_;
    std::vector<HostPlace> hostTable_;
    std::size_t hostCount_ = 0;
    int hostTableBits_ = 0;
    std::size_t HomeOf(int hostId) const;
    int FindHost(int hostId) const;
    int AddHost(int hostId);
    void DropHost(int hostId);
    // One bit by host id (ids from 0 up to a bound): set whenever an entry is filed under the host,
    // cleared when stopping the host left it none. A clear bit means the host has no live entry, so
    // a host that started nothing is turned away on a bit, without a probe of the table; a set one
    // may be stale and takes the probe. Ids past the bound, and negative ones, always take it.
    static constexpr int kMaxBitHostId = 1 << 24;
    std::vector<std::uint64_t> liveHostBits_;
    bool MayHaveLive(int hostId) const {
        const auto id = static_cast<std::uint32_t>(hostId);
        const std::size_t word = id >> 6;
        if (word >= liveHostBits_.size()) return hostId < 0 || hostId >= kMaxBitHostId;
        return (liveHostBits_[word] >> (id & 63)) & 1;
    }
    void SetLiveBit(int hostId) {
        const auto id = static_cast<std::uint32_t>(hostId);
        const std::size_t word = id >> 6;
        if (word < liveHostBits_.size()) {
            liveHostBits_[word] |= std::uint64_t{1} << (id & 63);
        } else {
            GrowLiveBits(hostId);
        }
    }
    void GrowLiveBits(int hostId);
    void StopHost(int hostId);
    int live_ = 0;
    int ticking_ = 0;
    // Suspended routines by the check point their wait can end at: a pass nobody waits for is skipped.
    int waiting_[3] = {};
};

}  // namespace engine
