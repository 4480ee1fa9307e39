#pragma once
// The summer event: its exchange, mission and shop tables with their lookups, the player's summer state
// (read from the activity block at each call), the setting that skips the board's animations, and what
// the board hears after a stage change. The server deals the board and grants its rewards.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/meta/shop/ActivityShopInfo.h"
#include "game/meta/progress/ExchangeInfo.h"
#include "game/meta/shop/SummerMatchInfo.h"

class SummerSystem {
public:
    // "Datas/SummerMatch/SummerExchange2": in file order and by Id.
    static std::vector<std::shared_ptr<ExchangeInfo>> exchangeDatas;
    static std::map<int, std::shared_ptr<ExchangeInfo>> exchangeDic;
    // "Datas/SummerMatch/SummerQuests2": the rows and by Id (a later row replaces an earlier one).
    static std::vector<std::shared_ptr<SurvivalQuestsStaticData>> MissionStaticDatas;
    static std::unordered_map<int, std::shared_ptr<SurvivalQuestsStaticData>> MissionStaticDataDic;
    // "Datas/SummerMatch/SummerShop2": the offers in file order; offer -> its Id; PlayId -> offer (offers
    // with a product only); the ids of the offers renewed daily; PlayId -> the offer's rewards.
    static std::vector<std::shared_ptr<ActivityShopInfo>> ShopStaticDatas;
    static std::map<const ActivityShopInfo*, int> ShopInfoDic;
    static std::map<std::string, std::shared_ptr<ActivityShopInfo>, std::less<>> ShopIndexDic;
    static std::vector<int> ShopDailyCountList;
    static std::map<std::string, std::vector<RewardInfo>, std::less<>> ActivityShopInfoDic;

    // Skip the board's animations ("PPKey_IsSummerSkipAni", true unless 0 is stored).
    static bool IsSkipAni;

    // Exchange, missions, shop, in that order.
    static void LoadStaticDatas();
    static void LoadExchangeData();
    static void LoadMissionData();
    static void LoadShopData();
    static void LoadUserData();

    // ---- The summer state of the activity block (0, false or empty while absent) ----
    static int SummerStage();
    static std::map<int, int> ShopIndexCount();
    static std::vector<SummerMatchInfo> summerMatchInfos();
    static std::map<int, SummerMatchInfo> summerMatchDic();
    static std::vector<int> FrontGroupIDList();
    static bool IsChangeStage();
    static std::vector<int> IndexShowList();
    static std::map<int, int> exchangeIndexCount();

    // After a stage change: "EventFreshTouchItem" when skipping or at stage 3, "EventSummerAniCreat"
    // at stages 1 and 2, nothing at any other stage.
    static void LevelStage();
};
