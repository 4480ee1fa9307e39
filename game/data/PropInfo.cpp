/*
 * Looks up a prop's translated description and works out the experience fixed at its drop.
 */
#include "game/data/PropInfo.h"

#include <cmath>

#include "game/data/Localisation.h"


std::string PropInfo::RealDesc() const { return Localisation::GetText(Desc); }

int PropInfo::GetResult(int levelSpawnCount) const {
    if (!IsResultAtDrop || Action != PropAction::EXP) return 0;
    // A row without parameters has nothing to fix.
    if (!Params || Params->empty()) return 0;
    const int first = (*Params)[0];
    if (Params->size() != 2 || (*Params)[1] == 0) return first;
    // Divided as floats so that ceil can round up: Params {10, 3} at 4 spawn steps give 5/3,
    // rounded to 2, so 20.
    const float steps = static_cast<float>(levelSpawnCount + 1) / static_cast<float>((*Params)[1]);
    return first * static_cast<int>(std::ceil(steps));
}
