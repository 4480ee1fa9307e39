#pragma once
// The costume system. So far the record of a worn slot, which profiles and rankings carry, and the
// two calls the hero's spawning makes.

#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/PartType.h"

namespace engine {
class GameObject;
}

class SkinSystem {
public:
    // One costume slot of a role; a part id of 0 is none.
    struct PartSlotInfo {
        PartType Type = PartType::None;
        // The part worn for its properties.
        int StatsId = 0;
        // The part shown instead.
        int ShowId = 0;
    };

    // The part slots the troop wears; none until the player's costumes are kept here.
    static std::vector<PartSlotInfo> GetActorUsedParts(int troopId);
    // Dresses an actor's object in the troop's parts (none: its own look). The parts' templates come
    // with the costume tables; until then the object keeps the look it was made with.
    static void UpdateAvatar(engine::GameObject* avatar, int troopId, const std::vector<PartSlotInfo>* parts,
                             bool toBattle, bool isPlayer);
};
SC_JSON_RECORD(SkinSystem::PartSlotInfo, Type, StatsId, ShowId)
