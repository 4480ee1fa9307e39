#pragma once
// Runs the actions of scripted spawn events: a handler per action type for an event's start and one
// for its finish. A handled start counts ActionStart (a handled finish ActionEnd) with the action's
// id; a type without a handler does nothing and counts nothing. Filled at each battle's start,
// emptied when it is left.

#include <functional>
#include <map>

#include "game/battle/spawn/SpawnActionData.h"
#include "game/battle/spawn/SpawnActionInfo.h"
#include "game/battle/spawn/SpawnActionType.h"

class SpawnActionSystem {
public:
    using Handler = std::function<void(const SpawnActionInfo&, SpawnActionData&)>;

    static SpawnActionSystem& Instance();

    // The start handlers of SpawnTip, SpawnProp, EnableBuildSlot, BattleReady, BattleSuspended and
    // OpenDoor; none for a finish.
    void RegisterDefaultHandlers();
    void Init() { RegisterDefaultHandlers(); }
    void Release();
    // Replaces what the type had.
    void RegisterTriggerHandler(SpawnActionType type, Handler handler) { _triggerHandlers[type] = std::move(handler); }
    void RegisterCompleteHandler(SpawnActionType type, Handler handler) { _completeHandlers[type] = std::move(handler); }
    bool HasTriggerHandler(SpawnActionType type) const { return _triggerHandlers.count(type) > 0; }

    void ExecuteTrigger(const SpawnActionInfo& info, SpawnActionData& data);
    void ExecuteComplete(const SpawnActionInfo& info, SpawnActionData& data);

    // The handlers, also for tests.
    static void SpawnTip(const SpawnActionInfo& info, SpawnActionData& data);
    static void SpawnProp(const SpawnActionInfo& info, SpawnActionData& data);
    static void EnableBuildSlot(const SpawnActionInfo& info, SpawnActionData& data);
    static void BattleReady(const SpawnActionInfo& info, SpawnActionData& data);
    static void BattleSuspended(const SpawnActionInfo& info, SpawnActionData& data);
    static void OpenDoor(const SpawnActionInfo& info, SpawnActionData& data);

private:
    std::map<SpawnActionType, Handler> _triggerHandlers;
    std::map<SpawnActionType, Handler> _completeHandlers;
};
