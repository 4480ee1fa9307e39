#include "game/meta/EquipSystem.h"

#include "engine/math/Random.h"
#include "game/core/StaticsRegistry.h"

SC_STATIC(EquipSystem, CurrentTrialSkillId, 0);
SC_STATIC(EquipSystem, EquipBuffDic);

std::shared_ptr<EquipStaticData> EquipSystem::GetRandomEquipStaticDataWithoutS() {
    if (RollEquipInfosWighoutS.empty()) return nullptr;
    int count = static_cast<int>(RollEquipInfosWighoutS.size());
    return RollEquipInfosWighoutS[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

int EquipSystem::ConvertEquipQualityToIndex(EquipQuality quality) {
    switch (quality) {
        case EquipQuality::White: return 0;
        case EquipQuality::Green: return 1;
        case EquipQuality::Blue: return 2;
        case EquipQuality::Purple:
        case EquipQuality::Purple1:
        case EquipQuality::Purple2: return 3;
        case EquipQuality::Orange:
        case EquipQuality::Orange1:
        case EquipQuality::Orange2:
        case EquipQuality::Orange3: return 4;
        case EquipQuality::Red:
        case EquipQuality::Red1:
        case EquipQuality::Red2:
        case EquipQuality::Red3:
        case EquipQuality::Red4: return 5;
    }
    return 0;
}
