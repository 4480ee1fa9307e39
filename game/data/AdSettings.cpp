/*
 * Defines the advertisement settings with their start-up values and registers each for reset.
 */
#include "game/data/AdSettings.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(AdSettings, ConfigVersion);
SC_STATIC(AdSettings, rewardCodeIds);
SC_STATIC(AdSettings, UseMediation, true);
SC_STATIC(AdSettings, UseGDTAds, true);
