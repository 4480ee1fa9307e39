#include "game/meta/shop/SummerSystem.h"

#include "game/core/StaticsRegistry.h"
#include "game/data/Texts.h"
#include "game/player/UserPrefsX.h"

SC_STATIC(SummerSystem, IsSkipAni, true);

void SummerSystem::LoadUserData() { IsSkipAni = UserPrefsX::GetInt(Texts::PPKey_IsSummerSkipAni, 1) != 0; }
