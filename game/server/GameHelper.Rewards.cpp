#include <algorithm>

#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

void GameHelper::PayReward(std::vector<RewardInfo>& rewards, const std::string& reason, bool refreshCurrency) {
    for (RewardInfo& reward : rewards) PayReward(reward, reason, refreshCurrency);
}

void GameHelper::PayReward(RewardInfo& reward, const std::string& reason, bool refreshCurrency) {
    reward.Count = std::max(1, reward.Count);
    switch (reward.Type) {
        case RewardType::GiftBag:
            if (reward.GiftBagReward) PayReward(*reward.GiftBagReward, reason, true);
            break;
        case RewardType::Diamond: UserData::PayDiamond(reward.Count, reason, refreshCurrency); break;
        case RewardType::Coin: UserData::PayCoin(reward.Count, reason, refreshCurrency); break;
        case RewardType::ReliveCoin: UserData::PayReliveCoin(reward.Count, reason); break;
        // The other kinds refresh markers and unlocks of the meta systems, once those exist.
        default: break;
    }
}
