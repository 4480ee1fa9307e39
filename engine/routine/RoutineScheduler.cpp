#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/base/Debug.h"

namespace engine {
namespace {

// Absorbs float noise in clocks summed from frame deltas (ten 0.1 s frames are one second).
constexpr double kTimeSlack = 1e-6;

// Ended entries and host counts kept for reuse, at most: enough for a few routines on each of
// thousands of pooled actors that end and start again together.
constexpr std::size_t kKeptSpares = 16384;

Routine::Handle Leaf(Routine::Handle root) {
    Routine::Handle leaf = root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    return leaf;
}

}  // namespace

struct RoutineScheduler::Entry {
    std::uint64_t id = 0;
    int hostId = 0;
    Routine::Handle root;
    bool running = false;
    bool stopRequested = false;
    bool dead = false;
};

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineHandle RoutineScheduler::Start(Routine routine, int hostId) {
    Routine::Handle root = routine.Release();
    if (!root) return {};
    std::unique_ptr<Entry> owned;
    if (spareEntries_.empty()) {
        owned = std::make_unique<Entry>();
    } else {
        owned = std::move(spareEntries_.back());
        spareEntries_.pop_back();
        *owned = Entry();
    }
    Entry& entry = *owned;
    entry.id = nextId_++;
    entry.hostId = hostId;
    entry.root = root;
    entries_.push_back(std::move(owned));
    ++live_;
    if (auto it = perHost_.find(hostId); it != perHost_.end()) {
        ++it->second;
    } else if (!spareHosts_.empty()) {
        auto node = std::move(spareHosts_.back());
        spareHosts_.pop_back();
        node.key() = hostId;
        node.mapped() = 1;
        perHost_.insert(std::move(node));
    } else {
        perHost_.emplace(hostId, 1);
    }
    RoutineHandle handle{entry.id};
    Resume(entry, root);
    return handle;
}

void RoutineScheduler::Resume(Entry& entry, Routine::Handle leaf) {
    entry.running = true;
    leaf.resume();
    entry.running = false;
    AfterRun(entry);
}

void RoutineScheduler::AfterRun(Entry& entry) {
    if (entry.root.done()) {
        if (entry.root.promise().exception) {
            try {
                std::rethrow_exception(entry.root.promise().exception);
            } catch (...) {
                Debug::LogCurrentException();
            }
        }
        Finish(entry);
        return;
    }
    if (entry.stopRequested) {
        Finish(entry);
        return;
    }
    RoutineWait& wait = Leaf(entry.root).promise().wait;
    if (!wait.stamped) {
        wait.stamped = true;
        wait.frame = wait.kind == RoutineWait::Kind::EndOfFrame && clock.inEndOfFrame ? clock.frame + 1 : clock.frame;
        wait.fixedStep = clock.fixedStep;
        wait.startTime = wait.kind == RoutineWait::Kind::SecondsRealtime ? clock.realtime : clock.time;
    }
}

void RoutineScheduler::Finish(Entry& entry) {
    if (entry.dead) return;
    entry.dead = true;
    --live_;
    if (auto it = perHost_.find(entry.hostId); it != perHost_.end() && --it->second == 0) {
        if (spareHosts_.size() < kKeptSpares) {
            spareHosts_.push_back(perHost_.extract(it));
        } else {
            perHost_.erase(it);
        }
    }
    // Destroying the root frame also destroys any nested routine it was awaiting.
    Routine::Handle root = std::exchange(entry.root, {});
    root.destroy();
    if (ticking_ == 0) Compact();
}

bool RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_) {
        if (entry->id != handle.id || entry->dead) continue;
        if (entry->running) {
            entry->stopRequested = true;
        } else {
            Finish(*entry);
        }
        return true;
    }
    return false;
}

void RoutineScheduler::StopAll(int hostId) {
    if (perHost_.contains(hostId)) StopWhere([hostId](const Entry& entry) { return entry.hostId == hostId; });
}

void RoutineScheduler::Clear() {
    StopWhere([](const Entry&) { return true; });
}

template <class Predicate>
void RoutineScheduler::StopWhere(Predicate matches) {
    ++ticking_;  // keeps the list still while frames are destroyed
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.dead || !matches(entry)) continue;
        if (entry.running) {
            entry.stopRequested = true;
        } else {
            Finish(entry);
        }
    }
    --ticking_;
    if (ticking_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return entry->id == handle.id && !entry->dead; });
}

int RoutineScheduler::RunningCount(int hostId) const {
    auto it = perHost_.find(hostId);
    return it == perHost_.end() ? 0 : it->second;
}

bool RoutineScheduler::IsDue(Entry& entry, Routine::Handle leaf, RoutinePhase phase) {
    const RoutineWait& wait = leaf.promise().wait;
    using Kind = RoutineWait::Kind;
    switch (wait.kind) {
        case Kind::FixedStep: return phase == RoutinePhase::FixedStep && clock.fixedStep > wait.fixedStep;
        case Kind::EndOfFrame: return phase == RoutinePhase::EndOfFrame && clock.frame >= wait.frame;
        default: break;
    }
    if (phase != RoutinePhase::AfterUpdate || clock.frame <= wait.frame) return false;
    switch (wait.kind) {
        case Kind::NextFrame: return true;
        case Kind::Seconds: return clock.time + kTimeSlack >= wait.startTime + wait.seconds;
        case Kind::SecondsRealtime: return clock.realtime + kTimeSlack >= wait.startTime + wait.seconds;
        case Kind::Until:
        case Kind::While: {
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
            return wait.kind == Kind::Until ? holds : !holds;
        }
        default: return false;
    }
}

void RoutineScheduler::Tick(RoutinePhase phase) {
    ++ticking_;
    // Routines started during this pass wait for the next one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.dead) continue;
        Routine::Handle leaf = Leaf(entry.root);
        if (!IsDue(entry, leaf, phase)) continue;
        Resume(entry, leaf);
    }
    --ticking_;
    if (ticking_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    auto kept = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (!(*it)->dead) {
            if (it != kept) *kept = std::move(*it);
            ++kept;
        } else if (spareEntries_.size() < kKeptSpares) {
            spareEntries_.push_back(std::move(*it));
        }
    }
    entries_.erase(kept, entries_.end());
}

}  // namespace engine
