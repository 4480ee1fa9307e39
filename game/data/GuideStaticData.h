#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/Condition.h"
#include "game/data/GuideEvent.h"
#include "game/data/GuideObject.h"
#include "game/data/GuideObjectEventType.h"
#include "game/data/GuideSpecialAction.h"
#include "game/data/JsonRecord.h"

// One tutorial step. Empty when made; the built-in steps fill it member by member.
struct GuideStaticData {
    int Id = 0;
    std::string Name;
    // The step that must be done first; 0 for none.
    int PreId = 0;
    std::vector<GuideEvent> TriggerEvent;
    std::vector<GuideEvent> CompleteEvent;
    // Resource path of the step's overlay.
    std::string GuidePrefabPath;
    ::GuideObject GuideObject = ::GuideObject::None;
    GuideObjectEventType PassEventType = GuideObjectEventType::None;
    GuideSpecialAction SpecialAction = GuideSpecialAction::None;
    std::vector<Condition> Conditions;
    std::optional<std::vector<int>> CloseIds;
    std::optional<std::vector<int>> JumpIds;
    int ClosedByIdOnInit = 0;
    bool PauseGame = false;
};
SC_JSON_RECORD(GuideStaticData, Id, Name, PreId, TriggerEvent, CompleteEvent, GuidePrefabPath, GuideObject,
               PassEventType, SpecialAction, Conditions, CloseIds, JumpIds, ClosedByIdOnInit, PauseGame)
