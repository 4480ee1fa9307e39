#pragma once
// The weapon template's own clips by key: "Ready" before a burst, "Fire" on a shot of the main weapon,
// "Stop" after the burst and "Idle" in its place when the template has no stop clip.

#include <map>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"

class WeaponAnimClipDictionary {
public:
    static constexpr std::string_view Ready = "Ready";
    static constexpr std::string_view Fire = "Fire";
    static constexpr std::string_view Stop = "Stop";
    static constexpr std::string_view Idle = "Idle";

    // Sets (or, with no clip, clears) the clip under `key`.
    void Set(std::string key, engine::AnimationClipPtr clip);
    // The clip under `key`, or none; an entry without a clip counts as none.
    engine::AnimationClipPtr Find(std::string_view key) const;
    bool empty() const { return clips_.empty(); }

private:
    std::map<std::string, engine::AnimationClipPtr, std::less<>> clips_;
};
