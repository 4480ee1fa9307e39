#pragma once
// The mission, newbie, sign-in and login-days screens, each a class with its `Init` until its own code comes: it shows and remembers what
// it was opened with (MenuScreen). The UI root opens them by their events.

#include "game/ui/hub/root/MenuScreen.h"

class MissionUI : public MenuScreen<> {};
class NewbieSevenUI : public MenuScreen<> {};
class SignInUI : public MenuScreen<> {};
class SignInBiweeklyUI : public MenuScreen<int> {};
class ServiceRewardsUI : public MenuScreen<> {};
