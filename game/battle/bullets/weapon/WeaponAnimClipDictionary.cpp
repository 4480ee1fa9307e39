/*
 * Keeps clips by key. Set drops the entry when given no clip, so the map never holds a null and
 * empty() stays truthful.
 */
#include "game/battle/bullets/weapon/WeaponAnimClipDictionary.h"

#include <utility>

void WeaponAnimClipDictionary::Set(std::string key, engine::AnimationClipPtr clip) {
    if (!clip) {
        if (auto found = clips_.find(key); found != clips_.end()) clips_.erase(found);
        return;
    }
    clips_[std::move(key)] = std::move(clip);
}

engine::AnimationClipPtr WeaponAnimClipDictionary::Find(std::string_view key) const {
    const auto found = clips_.find(key);
    return found == clips_.end() ? nullptr : found->second;
}
