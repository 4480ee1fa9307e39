#pragma once
// One quest's progress as the server keeps it; the flat quest maps of the player record share these
// very objects with the quests block, so that a claimed quest changes both.

#include <memory>

#include "game/battle/flow/AcceptType.h"
#include "game/battle/flow/QuestsState.h"
#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/data/JsonRecord.h"

struct SurvivalQuestsDynamicInfo {
    int Id = 0;
    ::AcceptType AcceptType = ::AcceptType::Default;
    ::QuestsState QuestsState = ::QuestsState::Unaccept;
    int Progress = 0;
    // Filled on the client from the quest tables; not part of the wire form.
    std::shared_ptr<const SurvivalQuestsStaticData> StaticData;
};
SC_JSON_RECORD(SurvivalQuestsDynamicInfo, Id, AcceptType, QuestsState, Progress)
