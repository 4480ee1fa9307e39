#pragma once
// What the loader's game login needs to meet the login request: its reply, its progress steps and the
// names of the stored session and bookkeeping entries.

#include "game/player/GameConstants.h"
#include "game/player/LoginData.h"
#include "game/player/LoginLoadingState.h"
