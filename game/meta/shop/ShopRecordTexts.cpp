// The translated texts of the shop and activity records.
#include "game/core/Extensions.h"
#include "game/meta/shop/ActivityShopInfo.h"
#include "game/meta/shop/ActivitySummaryInfo.h"
#include "game/meta/shop/DailySaleItemInfo.h"
#include "game/meta/shop/ShopGiftInfo.h"

// Translates record texts when they are asked for: a record keeps the stored string, and each
// getter here passes it through Extensions::ToLocale and returns the result by value, leaving the
// record unchanged.
std::string ShopGiftInfo::RealDesc() const { return Extensions::ToLocale(Desc); }
std::string DailySaleItemInfo::RealName() const { return Extensions::ToLocale(Name); }
std::string ActivitySummaryInfo::RealName() const { return Extensions::ToLocale(Name); }
std::string ActivitySummaryInfo::RealDesc() const { return Extensions::ToLocale(Desc); }
std::string ActivityShopInfo::RealDesc() const { return Extensions::ToLocale(Des); }
