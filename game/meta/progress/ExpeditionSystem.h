#pragma once
// The expedition: its star-reward and shop tables, the price of a card refresh and what the badges ask.
// The cards, counts and claims are the server's, in the activity block.

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/RewardInfo.h"
#include "game/meta/progress/ExchangeInfo.h"

// One card the server dealt: a map of a star level and the rewards it grants instead of the map's own.
struct ExpeditionCardInfo {
    int Star = 0;
    int BigMapId = 0;
    std::optional<std::vector<RewardInfo>> OverrideRewards;
};
SC_JSON_RECORD(ExpeditionCardInfo, Star, BigMapId, OverrideRewards)

class ExpeditionSystem {
public:
    // "Datas/Expedition/ExpeditionStarReward": star total -> the rewards unlocked there.
    static std::map<int, std::vector<RewardInfo>> ExpeditionStarRewardDic;
    // The largest star total of that table, 0 when it is empty.
    static int ExpeditionTotalStarMax;
    // "Datas/Expedition/ExpeditionShop": the shop rows, paid in expedition coins.
    static std::vector<std::shared_ptr<ExchangeInfo>> ExpeditionShopInfo;

    // Diamond price step and cap of a card refresh.
    static constexpr int RefreshPriceParam1 = 40;
    static constexpr int RefreshPriceParam2 = 200;
    static constexpr int DailyExpeditionMaxTimes = 10;
    // The chance of each star level of a dealt card.
    static const std::map<int, float> StarProbDic;

    // Each table once: a loaded one is kept.
    static void LoadStaticDatas();
    static void LoadUserDatas() {}
    // The daily reset of the counters is the server's.
    static void UpdateDailyDatas() {}

    // ---- The activity block (0 or empty while absent) ----
    static int ExpeditionRemainTimes();
    static int ExpeditionTotalStar();
    static std::vector<ExpeditionCardInfo> CachedExpeditionCards();
    static std::vector<int> GotStarRewardIndexs();
    static int RefreshTimes();

    // The smaller of 40 x RefreshTimes and 200: the day's first refresh is free.
    static int GetRefreshPrice();
    // Some star total of the table is reached and not claimed yet.
    static bool HasStarCanGet();
    // A map picked at random (the seeded source) among the expedition maps of that star level; 0 for
    // a level without maps.
    static int GetRandomBigMapId(int star);
};
