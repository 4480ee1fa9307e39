#include "game/meta/EquipSystem.h"

#include "engine/math/Random.h"

std::shared_ptr<EquipStaticData> EquipSystem::GetRandomEquipStaticDataWithoutS() {
    if (RollEquipInfosWighoutS.empty()) return nullptr;
    int count = static_cast<int>(RollEquipInfosWighoutS.size());
    return RollEquipInfosWighoutS[static_cast<std::size_t>(engine::Random::Range(0, count))];
}
