/*
 * Maps instance ids to copies in one vector, appended to while cloning and sorted by the first
 * Find that needs it. The vector's storage is borrowed from the thread and handed back if it grew
 * larger than what the thread holds.
 */
#include "engine/object/CloneMap.h"

#include <algorithm>

#include "engine/base/ThreadScratch.h"

namespace engine {

CloneMap::CloneMap() {
    if (std::vector<Entry>* kept = ThreadScratch<std::vector<Entry>, CloneMap>::Get()) copies_.swap(*kept);
}

CloneMap::~CloneMap() {
    std::vector<Entry>* kept = ThreadScratch<std::vector<Entry>, CloneMap>::Get();
    if (!kept || kept->capacity() >= copies_.capacity()) return;
    // Emptied before the swap, so the next map starts with room but no old entries.
    copies_.clear();
    kept->swap(copies_);
}

Object* CloneMap::Find(const Object* source) const {
    if (!source) return nullptr;
    const auto bySource = [](const Entry& a, const Entry& b) { return a.source < b.source; };
    if (!sorted_) {
        std::sort(copies_.begin(), copies_.end(), [](const Entry& a, const Entry& b) {
            return a.source != b.source ? a.source < b.source : a.order < b.order;
        });
        sorted_ = true;
    }
    const Entry key{source->GetInstanceID(), 0, {}};
    auto it = std::upper_bound(copies_.begin(), copies_.end(), key, bySource);
    // upper_bound lands past the last entry for the id: with sources 5, 5, 9, looking up 5 gives
    // index 2, and entry 1 is the later copy.
    if (it == copies_.begin() || (it - 1)->source != key.source) return nullptr;
    return detail::ResolveObject((it - 1)->copy);
}

void CloneMap::Add(const Object* source, Object* copy) {
    const int id = source->GetInstanceID();
    if (!copies_.empty() && id <= copies_.back().source) sorted_ = false;
    copies_.push_back({id, static_cast<std::uint32_t>(copies_.size()), copy->handle()});
}

}  // namespace engine
