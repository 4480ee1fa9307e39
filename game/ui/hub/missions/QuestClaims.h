#pragma once
// The quest claim the mission, achievement and newbie rows share: the busy indicator around the
// request, the returned rewards granted and the entry marked claimed only when the server granted it.

#include <functional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/SurvivalQuestsDynamicInfo.h"

namespace quest_claims {

// Sends the claim of `questId` in `group` ("Quests" or "NewbieSeven"); on a grant the entry of that
// id in the group's map is marked claimed and the returned rewards are booked under `source`. Then
// `done` runs with whether it was granted, and the badges are refreshed.
void Claim(int questId, const std::string& group, const std::string& source, std::function<void(bool claimed)> done);
// The amount (the first reward's count), description, bar and "progress/count" of a row; parts left
// null are skipped.
void ShowRow(const SurvivalQuestsDynamicInfo& info, engine::ui::Text* amount, engine::ui::Text* description,
             engine::ui::Slider* bar, engine::ui::Text* progress);
// The claim button of a finished entry, the claimed mark of a claimed one, the go-to button otherwise.
void ShowButtons(QuestsState state, const engine::Ref<engine::GameObject>& get, const engine::Ref<engine::GameObject>& claimed,
                 const engine::Ref<engine::GameObject>& go);

}  // namespace quest_claims
