// Energy: its regeneration up to the cap (higher with the senior month card), the day's diamond and
// video refills, and the online energy request.
#include "apps/local-server/GameService.h"

namespace local_server {
namespace {

// Sells energy refills against daily counters in the player's ShopData block. EnergyPurchase
// returns none for a product that is not its own; otherwise it first lets RefreshEnergyDay reset
// the counters if the day stored in Meta has changed. That order matters, because a counter read
// earlier could still belong to a past day.
constexpr int kEnergyCap = 30;
constexpr int kSeniorCardEnergyCap = 50;
constexpr int kDiamondRefillsPerDay = 3;
// The price grows with the refills already bought that day: 100, 200, then 300 diamonds.
constexpr int kDiamondRefillPriceStep = 100;
constexpr int kDiamondRefillEnergy = 30;
constexpr int kVideoRefillsPerDay = 3;
constexpr int kVideoRefillEnergy = 10;

std::string OnlineEnergy(Call& call, const std::string&) {
    call.RegenerateEnergy();
    return call.Reply(true, "", {"Currencies", "Stats"});
}

}  // namespace

int EnergyCap(Call& call) {
    const auto& shop = call.Blocks()["ShopData"];
    return shop.is_object() && shop.value("IsBugSeniorMonthCard", false) ? kSeniorCardEnergyCap : kEnergyCap;
}

void RefreshEnergyDay(Call& call) {
    const int64_t today = call.now() / 86400;
    auto& meta = call.Meta();
    // The stored day number makes repeated calls on one day harmless. The default -1 differs from
    // today's number, so a new player gets counters at once.
    if (meta.value("EnergyDay", int64_t{-1}) == today) return;
    meta["EnergyDay"] = today;
    auto& shop = call.Blocks()["ShopData"];
    if (!shop.is_object()) shop = nlohmann::json::object();
    shop["DiamondBuyEnergyAmount"] = 0;
    // This counter holds the refills left and runs down to 0, while the diamond counter above
    // holds those bought and runs up.
    shop["VideoBugEnergy"] = kVideoRefillsPerDay;
}

std::optional<std::string> EnergyPurchase(Call& call, const std::string& product) {
    if (product != "PayEnergy" && product != "VideoEnergy") return std::nullopt;
    RefreshEnergyDay(call);
    auto& shop = call.Blocks()["ShopData"];
    nlohmann::json rewards = nlohmann::json::array();
    if (product == "PayEnergy") {
        const int bought = shop.value("DiamondBuyEnergyAmount", 0);
        // The server's own count sets the price, whatever the client showed.
        if (bought >= kDiamondRefillsPerDay || !call.Spend("Diamond", kDiamondRefillPriceStep * (bought + 1)))
            return call.Reply(false, "[]", {"Currencies", "ShopData"});
        shop["DiamondBuyEnergyAmount"] = bought + 1;
        rewards.push_back(call.Grant(Reward("Energy", kDiamondRefillEnergy)));
    } else {
        const int left = shop.value("VideoBugEnergy", 0);
        if (left < 1) return call.Reply(false, "[]", {"Currencies", "ShopData"});
        shop["VideoBugEnergy"] = left - 1;
        rewards.push_back(call.Grant(Reward("Energy", kVideoRefillEnergy)));
    }
    call.RegenerateEnergy();
    return call.Reply(true, rewards.dump(), {"Currencies", "Stats", "ShopData"});
}

void RegisterEnergyRpcs(std::map<std::string, RpcFunction>& rpcs) { rpcs["get_user_online_energy"] = OnlineEnergy; }

}  // namespace local_server
