#include "game/player/UserData.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(UserData, UpdateDataVersion);
