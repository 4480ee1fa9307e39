// The chapter chests of the main line: three per main chapter (two for surviving its time rewards'
// thresholds, one for passing it), claimed strictly in number order through "purchase"
// "ChapterChestReward". The server keeps the next number itself and grants a chest only once it is
// earned by the record it holds; a claim naming another number (a replay) is refused.
#include "apps/local-server/GameService.h"

namespace local_server {
std::optional<std::string> ChapterChestPurchase(Call& call, const std::string& product, const nlohmann::json& payload) {
    if (product != "ChapterChestReward") return std::nullopt;
    auto& shop = call.Blocks()["ShopData"];
    if (!shop.is_object()) shop = nlohmann::json::object();
    const auto& maps = call.Blocks()["Maps"];
    const int next = shop.value("GetChestBosIndex", 0);
    const auto refused = [&call] { return call.Reply(false, "[]", {"Currencies", "ShopData"}); };
    // The client names the chest it shows; another number is a stale or replayed claim.
    if (!payload.is_null()) {
        int asked = -1;
        if (payload.is_number_integer()) asked = payload.get<int>();
        if (payload.is_string()) {
            const auto parsed = nlohmann::json::parse(payload.get<std::string>(), nullptr, false);
            if (parsed.is_number_integer()) asked = parsed.get<int>();
        }
        if (asked != next) return refused();
    }
    const int chapter = next / 3;
    const int k = next % 3;
    const MapRow* map = call.tables().MainMapAt(chapter);
    if (!map || map->timeRewards.size() < 3) return refused();
    const int passed = maps.is_object() ? maps.value("PassedBigMapIndex", -1) : -1;
    bool earned = chapter <= passed;
    if (!earned && k < 2) {
        const auto& alive = maps.is_object() && maps.contains("LevelAliveTimeDic") ? maps["LevelAliveTimeDic"] : nlohmann::json();
        const std::string key = std::to_string(map->id);
        const int best = alive.is_object() ? alive.value(key, 0) : 0;
        // Strictly above the threshold, as the client counts it.
        earned = chapter == passed + 1 && map->timeRewards[static_cast<std::size_t>(k)].first < static_cast<float>(best);
    }
    if (!earned) return refused();
    shop["GetChestBosIndex"] = next + 1;
    nlohmann::json rewards = nlohmann::json::array();
    rewards.push_back(call.Grant(map->timeRewards[static_cast<std::size_t>(k)].second));
    return call.Reply(true, rewards.dump(), {"Currencies", "Stats", "ShopData"});
}

}  // namespace local_server
