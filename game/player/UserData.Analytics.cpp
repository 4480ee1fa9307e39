/*
 * Defines UserData's static login and registration values with their starting values.
 */
#include "game/player/UserData.h"

#include "game/core/StaticsRegistry.h"

SC_STATIC(UserData, IsNewUser, true);
SC_STATIC(UserData, RegisterDay, 0);
SC_STATIC(UserData, ActiveDay, 0);
SC_STATIC(UserData, LoginTimes, 1);
SC_STATIC(UserData, UserId);
