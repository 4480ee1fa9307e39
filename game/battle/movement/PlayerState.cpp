/*
 * Builds a corrected copy of a saved state field by field and leaves the original untouched,
 * noting each correction when a list is given.
 */
#include "game/battle/movement/PlayerState.h"

#include <algorithm>
#include <cmath>

namespace {

void Note(std::vector<std::string>* problems, std::string text) {
    if (problems) problems->push_back(std::move(text));
}

// A level of 1200 comes back as 999 with the note "Level 1200 held to 999".
int Held(int value, int low, int high, const char* what, std::vector<std::string>* problems) {
    const int held = std::clamp(value, low, high);
    if (held != value) {
        Note(problems, std::string(what) + " " + std::to_string(value) + " held to " + std::to_string(held));
    }
    return held;
}

}  // namespace

PlayerState PlayerState::Sanitized(std::vector<std::string>* problems) const {
    PlayerState safe = *this;
    safe.Level = Held(Level, 0, MaxLevel, "Level", problems);
    // The upper bound is the value itself, so only negatives change; for -5 the range is 0 to 0.
    safe.Exp = Held(Exp, 0, std::max(Exp, 0), "Exp", problems);
    safe.ReliveCount = Held(ReliveCount, 0, std::max(ReliveCount, 0), "ReliveCount", problems);
    // Must precede the health check, which uses the corrected maximum. NaN needs isfinite, as NaN
    // < 0 is false.
    if (!std::isfinite(MaxHealth) || MaxHealth < 0) {
        Note(problems, "MaxHealth " + std::to_string(MaxHealth) + " is not a health; 0 kept");
        safe.MaxHealth = 0;
    }
    if (!std::isfinite(Health)) {
        Note(problems, "Health is not a number; the maximum kept");
        safe.Health = safe.MaxHealth;
    } else if (Health > safe.MaxHealth || Health < 0) {
        safe.Health = std::clamp(Health, 0.0f, safe.MaxHealth);
        Note(problems, "Health " + std::to_string(Health) + " held to " + std::to_string(safe.Health));
    }
    safe.SkillStates.clear();
    for (const SkillState& entry : SkillStates) {
        if (entry.Id <= 0) {
            Note(problems, "a skill entry without an id dropped");
            continue;
        }
        SkillState kept = entry;
        // Entries keep their order, and repeated ids are not merged.
        kept.Level = Held(entry.Level, 0, MaxLevel, ("skill " + std::to_string(entry.Id) + " level").c_str(), problems);
        safe.SkillStates.push_back(kept);
    }
    return safe;
}
