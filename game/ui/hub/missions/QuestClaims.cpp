/*
 * Carries a quest claim from the request to the badge refresh, and fills the parts of a quest row.
 * The local entry and the rewards change inside the reply callback, before `done` runs, so a row
 * redrawn from `done` already reads the claimed state.
 */
#include "game/ui/hub/missions/QuestClaims.h"

#include <utility>
#include <vector>

#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/missions/MissionParts.h"

namespace quest_claims {

void Claim(int questId, const std::string& group, const std::string& source, std::function<void(bool claimed)> done) {
    mission_parts::ShowLoading(true);
    // The callback keeps its own copies of the arguments, so it does not depend on the caller's
    // strings still existing when the reply comes.
    UserData::ClaimQuestReward(questId, group, [questId, group, source, done](const std::optional<std::vector<RewardInfo>>& rewards) {
        mission_parts::ShowLoading(false);
        if (rewards) {
            // The reply's quests block, when it came, already says so; without it the grant does.
            FlatQuestMap& quests = group == "NewbieSeven" ? UserData::NewbieSevenDynamicInfoDic : UserData::SurvivalQuestsDynamicInfoDic;
            // A missing or null entry skips the marking; the rewards are still booked.
            if (auto found = quests.find(questId); found != quests.end() && found->second) {
                found->second->QuestsState = QuestsState::Gotted;
            }
            std::vector<RewardInfo> granted = *rewards;
            GameHelper::PayReward(granted, source, true);
        }
        // A refused claim reaches `done` too, with false, and leaves the entry as it was.
        if (done) done(rewards.has_value());
        mission_parts::RefreshRedDots();
    });
}

void ShowRow(const SurvivalQuestsDynamicInfo& info, engine::ui::Text* amount, engine::ui::Text* description,
             engine::ui::Slider* bar, engine::ui::Text* progress) {
    const auto* data = info.StaticData.get();
    if (amount && data && !data->Rewards.empty()) amount->text = std::to_string(data->Rewards.front().Count);
    if (description) description->text = info.RealDesc();
    // Without a condition the target is 0, and that 0 goes to both the bar and the text.
    const int count = data && !data->Conditions.empty() ? data->Conditions.front().Count : 0;
    if (bar) bar->SetValueWithoutNotify(mission_parts::Fraction(info.Progress, count));
    if (progress) progress->text = mission_parts::ProgressText(info.Progress, count);
}

void ShowButtons(QuestsState state, const engine::Ref<engine::GameObject>& get, const engine::Ref<engine::GameObject>& claimed,
                 const engine::Ref<engine::GameObject>& go) {
    mission_parts::SetShown(get, state == QuestsState::Finished);
    mission_parts::SetShown(claimed, state == QuestsState::Gotted);
    mission_parts::SetShown(go, state != QuestsState::Finished && state != QuestsState::Gotted);
}

}  // namespace quest_claims
