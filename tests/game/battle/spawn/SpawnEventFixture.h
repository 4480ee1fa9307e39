#pragma once
// A running battle on a row without events, whose spawn-event list is the test's own, with builders
// of events, their actions and their conditions.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "WaveFixture.h"
#include "engine/math/Quaternion.h"
#include "game/battle/flow/Cam_Follow.h"
#include "game/battle/movement/Unit.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/SpawnActionParams.h"
#include "game/battle/spawn/SpawnActionSystem.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/battle/spawn/SpawnEventData.h"
#include "game/battle/spawn/SpawnLimits.h"
#include "game/data/TroopInfo.h"

namespace wavetest {

using T = SurvivalCompleteType;

inline QuestConditionInfo Cond(T type, int count, int id = -1) {
    QuestConditionInfo c;
    c.Type = type;
    c.Count = count;
    c.Id = id;
    return c;
}

inline SpawnActionInfo Action(SpawnActionType type, int id, SpawnActionParams::Map params = {}) {
    return SpawnActionInfo{id, type, std::move(params)};
}

inline std::shared_ptr<SpawnEvent> Event(std::vector<QuestConditionInfo> triggers = {},
                                         std::vector<SpawnActionInfo> actions = {},
                                         std::vector<QuestConditionInfo> completions = {}) {
    auto event = std::make_shared<SpawnEvent>();
    event->Triggers = std::move(triggers);
    event->Actions = std::move(actions);
    event->Completions = std::move(completions);
    return event;
}

inline SpawnEventState StateOf(const std::shared_ptr<SpawnEvent>& event) {
    const SpawnEventData* data = SpawnEventSystem::GetSpawnEventData(event->Idx);
    return data ? data->EventState : static_cast<SpawnEventState>(-1);
}

class SpawnEventTest : public WaveTest {
protected:
    // A battle on a row without events, so the engine's list is the test's own.
    void StartQuiet(MapCategory category = MapCategory::Main, std::function<void(BigMapInfo&)> edit = {}) {
        Start({Row(0, 500, 600000)}, category, std::move(edit));
        ASSERT_TRUE(RunUntil([&] { return spawner->IsBattleRunning(); }));
        // The SpawnTip handler records the ids it ran for; it still counts ActionStart.
        SpawnActionSystem::Instance().RegisterTriggerHandler(
            SpawnActionType::SpawnTip, [this](const SpawnActionInfo& info, SpawnActionData&) { ran.push_back(info.Id); });
    }
    void Watch(std::vector<std::shared_ptr<SpawnEvent>> row, std::vector<std::shared_ptr<SpawnEvent>> global = {}) {
        spawner->RowEvents() = row;
        spawner->GlobalEvents() = global;
        SpawnEventSystem::UpdateSpawnEvents(row, global);
    }
    int Counted(T type, int id = -1) { return SpawnEventSystem::CheckedTotals().Get(type, id); }
    float BodyRadius(int troop) { return GameDataManager::TroopInfoDic->find(troop)->second->BodyRadius; }

    std::vector<int> ran;
};

}  // namespace wavetest
