#pragma once
// The mission, newbie, sign-in and login-days screens. The UI root opens them by their events.

#include "game/ui/hub/missions/MissionUI.h"
#include "game/ui/hub/missions/NewbieSevenUI.h"
#include "game/ui/hub/missions/ServiceRewardsUI.h"
#include "game/ui/hub/missions/SignInBiweeklyUI.h"
#include "game/ui/hub/missions/SignInUI.h"
