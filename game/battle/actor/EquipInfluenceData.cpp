#include "game/battle/actor/EquipInfluenceData.h"

#include <utility>

void EquipInfluenceData::Clear() {
    // Readers may hold on to the lists, so they survive the reset.
    std::vector<int> triggers = std::move(EventTriggers);
    std::vector<int> attach = std::move(AttachBuffIds);
    std::vector<int> passOn = std::move(AddCanAddToOtherBuffIds);
    *this = EquipInfluenceData();
    triggers.clear();
    attach.clear();
    passOn.clear();
    EventTriggers = std::move(triggers);
    AttachBuffIds = std::move(attach);
    AddCanAddToOtherBuffIds = std::move(passOn);
}
