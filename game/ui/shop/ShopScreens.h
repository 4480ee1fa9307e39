#pragma once
// The shop and paid-offer screens, each a class with its `Init` until its own code comes: it shows and remembers what
// it was opened with (MenuScreen). The UI root opens them by their events.

#include <functional>
#include <string>

#include "game/ui/hub/root/MenuScreen.h"

class AddUpMonthCardUI : public MenuScreen<> {};
class AddUpRechargeUI : public MenuScreen<> {};
class BattlePassUI : public MenuScreen<bool> {};
class CumulativeRecharge : public MenuScreen<> {};
class DiscountGiftFirstUI : public MenuScreen<int> {
public:
    void Close() { gameObject()->SetActive(false); }
};
class FundUI : public MenuScreen<> {};
class GoldenPigUI : public MenuScreen<> {};
class MonthCardPopUpUI : public MenuScreen<std::function<void(std::string)>> {};
class MonthCardUI : public MenuScreen<> {};
class RechargeGiftFirstUI : public MenuScreen<> {};
class RechargeUI : public MenuScreen<bool> {};
class ShopUI : public MenuScreen<int> {
public:
    // Its tab page went behind another.
    void OnHide() { ++HideCount; }
    int HideCount = 0;
};
class SkinGiftActivityUI : public MenuScreen<> {};
class SpecialPackageUI : public MenuScreen<> {};
