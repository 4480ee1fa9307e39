/*
 * Defines both switches through SC_STATIC, each given the value true.
 */
#include "game/core/AudioSwitches.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(AudioSwitches, EnableSound, true);
SC_STATIC(AudioSwitches, EnableVoice, true);
