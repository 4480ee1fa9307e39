#pragma once
// One quest's state as the server sends it; the static record is bound on the client.

#include <memory>
#include <string>

#include "game/battle/flow/AcceptType.h"
#include "game/battle/flow/QuestsState.h"
#include "game/battle/flow/SurvivalQuestsStaticData.h"
#include "game/data/JsonRecord.h"

struct SurvivalQuestsDynamicInfo {
    int Id = 0;
    ::AcceptType AcceptType = ::AcceptType::Default;
    ::QuestsState QuestsState = ::QuestsState::Unaccept;
    int Progress = 0;
    // Not sent: bound by SurvivalQuestsManager::ToGameQuests; none when the quest has no record.
    std::shared_ptr<const SurvivalQuestsStaticData> StaticData;

    // The static record's description, and its translation; empty without a record.
    std::string Desc() const { return StaticData ? StaticData->Desc : std::string(); }
    std::string RealDesc() const;
};
SC_JSON_RECORD(SurvivalQuestsDynamicInfo, Id, AcceptType, QuestsState, Progress)
