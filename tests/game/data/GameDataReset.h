#pragma once
// Every static holder (GameDataManager's tables, the switches the reader consults, ...) back to its
// start-up state, and the hooks installed; for tests and benchmarks that load the tables more than once.

#include "game/startup/GameStartup.h"

inline void ResetGameDataTables() { GameStartup::ResetStatics(); }
