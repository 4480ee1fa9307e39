/*
 * Plays an impact by adding its name to the call log.
 */
#include "sdk/haptics/RecordedHaptics.h"

namespace sdk::haptics {

const char* ImpactName(Impact impact) {
    switch (impact) {
        case Impact::Light: return "light";
        case Impact::Medium: return "medium";
        case Impact::Heavy: return "heavy";
    }
    // Reached only by a value outside the enum.
    return "light";
}

void RecordedHaptics::PlayImpact(Impact impact) { calls_.Add("PlayImpact", {ImpactName(impact)}); }

}  // namespace sdk::haptics
