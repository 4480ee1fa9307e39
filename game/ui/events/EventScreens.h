/*
 * Gives each event screen its own type, so that code can tell the screens apart by class although
 * none adds a member. Behaviour and stored arguments come from the MenuScreen base, and the
 * template arguments state what a screen is opened with. Classes with equal arguments share one
 * base type, MenuScreen<int> for example, so a pointer to that base does not say which screen it
 * is.
 */
#pragma once
// The limited-time event screens, each a class with its `Init` until its own code comes: it shows and remembers what
// it was opened with (MenuScreen). The UI root opens them by their events.

#include "game/data/RewardInfo.h"
#include "game/ui/hub/root/MenuScreen.h"

class ActivityBattlePassUI : public MenuScreen<int> {};
class ActivityShopUI : public MenuScreen<int> {};
class ActivityTaskUI : public MenuScreen<int> {};
// Both arguments are ints, so the compiler cannot notice a swapped pair; their order is a
// convention between opener and screen.
class ActivityUIButtonBarMenu : public MenuScreen<int, int> {};
class CNewYearExchangeUI : public MenuScreen<> {};
class CNewYearGiftButtonBarMenu : public MenuScreen<int> {};
class CNewYearGiftMoreUI : public MenuScreen<> {};
class CNewYearGiftShowUI : public MenuScreen<bool> {};
class CNewYearShopUI : public MenuScreen<> {};
class CNewYearTaskUI : public MenuScreen<> {};
class CNewYearTrainUI : public MenuScreen<bool> {};
class CNewYearUIButtonBarMenu : public MenuScreen<int> {};
class ChristmasSkinUI : public MenuScreen<> {};
class HalloweenUI : public MenuScreen<> {};
class LuckSpinUI : public MenuScreen<> {};
class RightRightTouchUI : public MenuScreen<> {};
class RightRightTouchButton : public MenuScreen<int> {};
class SRoleActivityShopUI : public MenuScreen<int> {};
class SRoleActivityTaskUI : public MenuScreen<int> {};
class SRoleObtainUI : public MenuScreen<int> {};
class SRoleOnTrialUI : public MenuScreen<int> {};
class SRoleUIButtonBarMenu : public MenuScreen<int, int> {};
class SRoleWheelUI : public MenuScreen<int, bool> {};
class SWeaponObtainUI : public MenuScreen<int> {};
class SWeaponOddsTipUI : public MenuScreen<int> {};
class SWeaponOnTrialUI : public MenuScreen<int> {};
class SWeaponTicketPopUpUI : public MenuScreen<int> {};
class SWeaponWheelUI : public MenuScreen<int, bool> {};
class SummerExchange : public MenuScreen<> {};
// The one screen here opened with a whole RewardInfo, which is why its header is included.
class SummerKingBlockUI : public MenuScreen<RewardInfo, bool> {};
class SummerMission : public MenuScreen<> {};
class SummerShopUI : public MenuScreen<> {};
