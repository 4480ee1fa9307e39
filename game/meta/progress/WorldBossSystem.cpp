#include "game/meta/progress/WorldBossSystem.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(WorldBossSystem, WorldBossBattleDuartionRewards);
SC_STATIC(WorldBossSystem, WorldBossDurationRewardIndex, 0);
