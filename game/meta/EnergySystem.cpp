#include "game/meta/EnergySystem.h"

#include "game/core/StaticsRegistry.h"
#include "game/player/UserData.h"

SC_STATIC(EnergySystem, Countdown, 0.0f);

void EnergySystem::LoadUserData() { Countdown = UserData::RunningTimer(); }
