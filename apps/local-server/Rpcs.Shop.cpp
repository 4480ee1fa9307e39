// The shop's chests and the month card's handlers. A chest opening is paid, counted and rolled here in
// one transaction; the guarantee counters live in the shop block, where the client reads them.
#include "apps/local-server/GameService.h"

#include <ctime>

namespace local_server {
namespace {

using json = nlohmann::json;

constexpr int kShopActivity = -1;
constexpr int kVideoChestsADay = 3;
constexpr int kVideoChestSeconds = 60;
constexpr int kAdTicketProp = 892;
constexpr int kFreeAdCardProp = 893;
// Diamonds for one small, middle and big chest, and for ten big ones at once.
constexpr int kDiamondPrices[] = {80, 300, 300};
constexpr int kTenBigChestsPrice = 2680;
const char* const kKeys[] = {"SliverKey", "GoldenKey", "DiamondKey"};
constexpr int kPurple = 3;

// A guarantee: openings left before the chest surely gives a purple piece; a new player starts at `start`.
struct Guarantee {
    const char* field;
    int start;
};
constexpr Guarantee kMiddle{"MiddleChestMustRemainTimes", 10};
constexpr Guarantee kBig{"BigChestMustRemainTimes", 10};
constexpr Guarantee kBigS{"BigChestSMustRemainTimes", 50};

int IntAt(const json& object, const char* key) {
    if (!object.is_object()) return 0;
    auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<int>() : 0;
}

// The shop block, with the guarantee counters of a player who has none yet.
json& ShopBlock(Call& call) {
    json& shop = call.Blocks()["ShopData"];
    if (!shop.is_object()) shop = json::object();
    for (const Guarantee& g : {kMiddle, kBig, kBigS})
        if (IntAt(shop, g.field) <= 0) shop[g.field] = g.start;
    return shop;
}

// A member of the activity block, without adding it.
const json& ActivityMember(Call& call, const char* name) {
    static const json none;
    const json& activity = call.Blocks()["Activity"];
    if (!activity.is_object()) return none;
    auto it = activity.find(name);
    return it == activity.end() ? none : *it;
}

int PropCount(Call& call, int propId) {
    const json& props = ActivityMember(call, "UserProps");
    if (!props.is_object()) return 0;
    auto it = props.find(std::to_string(propId));
    return it == props.end() ? 0 : IntAt(*it, "Count");
}

// A player with an ad ticket or the free-ad card skips the video, and so its wait.
bool HoldsAdTicket(Call& call) {
    const int cardTickets = IntAt(ActivityMember(call, "RechargeMonthCardData"), "MonthCardRechargeAdCount");
    return PropCount(call, kFreeAdCardProp) > 0 || PropCount(call, kAdTicketProp) + cardTickets > 0;
}

std::string UtcText(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Seconds since the last video opening; a full wait's worth when there was none.
int64_t SecondsSinceVideo(Call& call) {
    const int64_t last = call.Meta().value("ShopChestVideoTime", int64_t{-1});
    return last < 0 ? kVideoChestSeconds : call.now() - last;
}

// Pays for one or ten openings; false (nothing spent) when the player cannot.
bool Pay(Call& call, json& shop, int index, int count, const std::string& mode) {
    if (mode == "Diamond") {
        const int price = index == 3 && count == 10 ? kTenBigChestsPrice : kDiamondPrices[index - 1] * count;
        return call.Spend("Diamond", price);
    }
    if (mode == "Key") return call.Spend(kKeys[index - 1], count);
    if (mode != "Video" || index != 1 || count != 1) return false;
    // The day's video openings start again each day (UTC).
    const int64_t day = call.now() / 86400;
    if (call.Meta().value("ShopChestVideoDay", int64_t{-1}) != day) {
        call.Meta()["ShopChestVideoDay"] = day;
        shop["DailyVideoSmallChestTimes"] = 0;
    }
    const int today = IntAt(shop, "DailyVideoSmallChestTimes");
    if (today >= kVideoChestsADay) return false;
    if (!HoldsAdTicket(call) && SecondsSinceVideo(call) < kVideoChestSeconds) return false;
    shop["DailyVideoSmallChestTimes"] = today + 1;
    call.Meta()["ShopChestVideoTime"] = call.now();
    shop["LastVideoOpenSmallChestTime"] = UtcText(call.now());
    return true;
}

// One purple piece of the first equipment row, added to the player's pieces.
json GrantPurplePiece(Call& call) {
    const json& rows = call.tables().Equip("EquipInfo");
    const int equipId = rows.is_array() && !rows.empty() ? IntAt(rows[0], "Id") : 0;
    json& equips = call.Blocks()["Equips"];
    if (!equips.is_object()) equips = json::object();
    json& all = equips["AllEquipDic"];
    if (!all.is_object()) all = json::object();
    int id = 1;
    for (auto& [key, piece] : all.items()) id = std::max(id, IntAt(piece, "Id") + 1);
    all[std::to_string(id)] = {{"Id", id}, {"EquipId", equipId}, {"Quality", kPurple}, {"Level", 1}, {"IsEquiped", false}};
    json reward = Reward("Equip", 1, equipId);
    reward["Quality"] = kPurple;
    return reward;
}

// Counts one opening down on a guarantee; at its last opening the purple piece comes and it starts over.
bool CountDown(json& shop, const Guarantee& g) {
    const int left = IntAt(shop, g.field) - 1;
    shop[g.field] = left <= 0 ? g.start : left;
    return left <= 0;
}

std::string OpenChest(Call& call, const std::string& payload) {
    const json request = ParsePayload(payload);
    const int index = request.value("chestIdx", 1);
    const int count = request.value("count", 1);
    const std::string mode = request.value("key", "Diamond");
    const int activity = request.value("activityId", kShopActivity);
    if (index < 1 || index > 3 || (count != 1 && count != 10)) return call.Reply(false, "", {"Currencies"});
    json rewards = json::array();
    if (activity != kShopActivity) {
        // An activity's draw, paid by its special tickets.
        if (mode != "SEquipTicket" || !call.Spend("SEquipTicket", count)) return call.Reply(false, "", {"Currencies"});
        rewards.push_back(call.Grant(Reward("Coin", 100 * index * count)));
        rewards.push_back(call.Grant(Reward("EquipLevelUpMaterial", index * count)));
        return call.Reply(true, rewards.dump(), {"Currencies"});
    }
    json& shop = ShopBlock(call);
    if (!Pay(call, shop, index, count, mode)) return call.Reply(false, "", {"Currencies", "ShopData"});
    for (int i = 0; i < count; ++i) {
        bool purple = false;
        if (index == 2) purple = CountDown(shop, kMiddle);
        if (index == 3) {
            const bool s = CountDown(shop, kBigS);
            purple = CountDown(shop, kBig) || s;
        }
        if (purple) rewards.push_back(GrantPurplePiece(call));
    }
    if (index == 1) shop["SmallChestOpenTimes"] = IntAt(shop, "SmallChestOpenTimes") + count;
    shop["AllShopChestOpenTimes"] = IntAt(shop, "AllShopChestOpenTimes") + count;
    rewards.push_back(call.Grant(Reward("Coin", 100 * index * count)));
    rewards.push_back(call.Grant(Reward("EquipLevelUpMaterial", index * count)));
    return call.Reply(true, rewards.dump(), {"Currencies", "ShopData", "Equips"});
}

std::string MonthCard(Call& call, const std::string& payload) {
    const json request = ParsePayload(payload);
    const std::string handler = request.value("handlerName", "");
    if (handler == "UpgradeToSVIP") {
        const json card = ParsePayload(request.contains("payload") && request["payload"].is_string()
                                           ? request["payload"].get<std::string>()
                                           : "");
        const json r = {{"IsSuccess", true}, {"PlayId", card.value("PlayId", "")}, {"Days", card.value("Days", 0)},
                        {"Price", 30}};
        return call.Reply(true, r.dump(), {});
    }
    if (handler == "ClearMonthCardAdTicketRedDot") {
        if (!ActivityMember(call, "RechargeMonthCardData").is_object()) return call.Reply(false, "", {"Activity"});
        call.Blocks()["Activity"]["RechargeMonthCardData"]["HasSeenAdTicketRedDot"] = true;
        return call.Reply(true, "", {"Activity"});
    }
    // No month card is sold by the local server, so there is nothing to claim or use.
    return call.Reply(false, "", {"Activity", "ShopData"});
}

}  // namespace

void RegisterShopRpcs(std::map<std::string, RpcFunction>& rpcs) {
    rpcs["open_chest_reward"] = OpenChest;
    rpcs["recharge_month_card_handler"] = MonthCard;
}

}  // namespace local_server
