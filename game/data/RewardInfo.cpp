/*
 * Gives RewardInfo its behaviour: the count check for records, the text lookup for display and two
 * ways to make a new reward from existing data.
 */
#include "game/data/RewardInfo.h"

#include "game/data/Localisation.h"

void ScJsonCheck(const RewardInfo& reward) {
    // Zero passes, so a record that leaves out the count keeps its default and is accepted.
    if (reward.Count < 0) throw json_record::DataError(".Count", "negative count " + std::to_string(reward.Count));
}

std::string RewardInfo::RealName() const { return Localisation::GetText(Name); }
std::string RewardInfo::RealDesc() const { return Localisation::GetText(Desc); }

// Copies member by member, so a field added to the class stays at its default in the copy until it
// gets a line here.
RewardInfo RewardInfo::Clone() const {
    RewardInfo copy;
    copy.Id = Id;
    copy.Name = Name;
    copy.Desc = Desc;
    copy.Icon = Icon;
    copy.BuyPrice = BuyPrice;
    copy.Type = Type;
    copy.Count = Count;
    copy.GrowPercent = GrowPercent;
    copy.ItemId = ItemId;
    copy.Quality = Quality;
    copy.Level = Level;
    return copy;
}

RewardInfo RewardInfo::FromRewardInfo(const SurvivalQuestRewardInfo& questReward) {
    RewardInfo reward;
    reward.Id = questReward.Id;
    reward.ItemId = questReward.ItemId;
    reward.Count = questReward.Count;
    reward.Quality = questReward.Quality;
    switch (questReward.Type) {
        case SurvivalRewardType::Coin: reward.Type = RewardType::Coin; break;
        case SurvivalRewardType::UserProp: reward.Type = RewardType::UserProp; break;
        case SurvivalRewardType::HeadIcon: reward.Type = RewardType::HeadIcon; break;
        case SurvivalRewardType::RolePieceChoiceChest: reward.Type = RewardType::RolePieceChoiceChest; break;
        case SurvivalRewardType::ChoiceChest: reward.Type = RewardType::ChoiceChest; break;
        // Every other source type turns into diamonds, with the count already copied above.
        default: reward.Type = RewardType::Diamond; break;
    }
    return reward;
}
