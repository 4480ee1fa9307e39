/*
 * Rolls random equipment, maps quality grades to indexes and keeps a few equipment screen settings
 * in the local store. LoadUserData and SaveUserData must use the same three keys, so a new setting
 * has to be added to both. The other statics defined here, CurrentTrialSkillId and EquipBuffDic,
 * are not part of that load and save.
 */
#include "game/meta/EquipSystem.h"

#include "engine/math/Random.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/player/UserPrefsX.h"

SC_STATIC(EquipSystem, CurrentTrialSkillId, 0);
SC_STATIC(EquipSystem, EquipBuffDic);

// Gives null when the list is empty, so callers must check the result.
std::shared_ptr<EquipStaticData> EquipSystem::GetRandomEquipStaticDataWithoutS() {
    if (RollEquipInfosWighoutS.empty()) return nullptr;
    int count = static_cast<int>(RollEquipInfosWighoutS.size());
    // Relies on Range leaving out its upper bound: with 4 rows the index must be 0 to 3.
    return RollEquipInfosWighoutS[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

// Folds the numbered steps of a colour into the colour itself, giving 0 for White up to 5 for Red.
// Purple2 gives 3, the same as Purple, so the step cannot be recovered from the index.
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
    // Reached only by a value outside the listed grades, which then counts as White. With no
    // default case, a compiler can warn when a new grade is left out of the switch.
    return 0;
}

SC_STATIC(EquipSystem, EquipSortType, 0);
SC_STATIC(EquipSystem, currentItemUniqueId, 0);
SC_STATIC(EquipSystem, OwnedHaloCount, 0);

// The equipment records follow the equipment block when the player reads them; only the screens'
// own entries are kept here.
void EquipSystem::LoadUserData() {
    // The 0 passed to each read matches the initial value of these statics.
    EquipSortType = UserPrefsX::GetInt(Texts::PPKey_EquipSortType, 0);
    currentItemUniqueId = UserPrefsX::GetInt(Texts::PPKey_currentItemUniqueId, 0);
    OwnedHaloCount = UserPrefsX::GetInt(Texts::PPKey_OwnedHaloCount, 0);
}

void EquipSystem::SaveUserData() {
    UserPrefsX::SetInt(Texts::PPKey_EquipSortType, EquipSortType);
    UserPrefsX::SetInt(Texts::PPKey_currentItemUniqueId, currentItemUniqueId);
    UserPrefsX::SetInt(Texts::PPKey_OwnedHaloCount, OwnedHaloCount);
}
