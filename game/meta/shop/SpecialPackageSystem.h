#pragma once
// Special packages: discount packs per day, week and month, some with slots to choose a reward in,
// bought with money or claimed for a video, a limited number of times per cycle; the days on which the
// player bought packs unlock buy-days rewards. The counters and choices are the server's (shop block).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/DateTime.h"
#include "game/data/ActivityLoginReward.h"
#include "game/meta/shop/SpecialPackageInfo.h"

class SpecialPackageSystem {
public:
    using Pack = std::shared_ptr<SpecialPackageInfo>;
    // "Datas/Activity/SpecialPackageInfo", by cycle.
    static std::map<SpecialPackageCycleType, std::vector<Pack>> SpecialPackageInfosByCycle;
    // Every pack by Id; the paid packs (not IsAD, with a PlayId) by PlayId. A later pack replaces an
    // earlier one under the same key.
    static std::map<int, Pack> SpecialPackageInfoDicById;
    static std::map<std::string, Pack, std::less<>> SpecialPackageInfoDicByPid;
    // "Datas/Activity/SpecialPackageBuyDaysReward", in table order.
    static std::vector<ActivityLoginReward> SpecialPackageBuyDaysRewards;

    static void LoadStaticDatas();
    static void LoadUserDatas() {}

    // ---- The shop block (empty, 0 or the minimum date while absent; nothing is stored) ----
    static std::map<int, int> SpecialPackageBuyTimes();
    static std::map<int, std::map<int, int>> SpecialPackageUserChoiceDic();
    static DateTime SpecialPackageLastBuyDay();
    static int SpecialPackageAdditionalBuyDays();
    static std::vector<int> SpecialPackageBuyDaysRewardHasGet();

    // Limit less this cycle's purchases; 0 for an id that is no pack.
    static int GetRewardRemainTimes(int id);
    // The pack needs no choice, or some choice slot has a stored choice (index 0, the
    // first entry, among them).
    static bool CheckIsFilledRewards(const SpecialPackageInfo& specialPackageInfo);
    // The fixed rewards, then the stored choice of each choice slot that lies within its list.
    static std::vector<RewardInfo> GetAllFilledRewards(const SpecialPackageInfo& specialPackageInfo);
    // Applies the granted rewards locally and raises EventOnBuySpecialPackage with them.
    static void DoBuySpecialPackage(const SpecialPackageInfo& specialPackageInfo, std::vector<RewardInfo> rewardInfos);
    // The paid pack of that product, completed as above; another product does nothing.
    static void MoneyBuySpecialPackage(const std::string& pid, std::vector<RewardInfo> rewardInfos);
    // Some buy-days reward is reached and not claimed.
    static bool CheckHasDontGetBuyDaysReward();
};
