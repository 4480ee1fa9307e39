#pragma once
// A battle prop that drops and is picked up.

#include <optional>
#include <string>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/PropAction.h"

class PropInfo {
public:
    int Id = 0;
    std::string Name;
    std::string Desc;
    PropAction Action = PropAction::EXP;
    std::optional<std::vector<int>> Params;
    int Rarity = 0;
    std::string Prefab;
    bool IsResultAtDrop = false;
    // When not empty, the battle counts live props under this key.
    std::string GlobalCountKey;
    float PickRadius = 0;
    bool IsTipProp = false;
    float CountFactor = 0;

    std::string RealDesc() const;
    // A copy with its own Params list.
    PropInfo Clone() const { return *this; }
    // The experience a drop fixes: the first parameter, scaled by the battle's progress when a second
    // parameter gives the step size. `levelSpawnCount`: spawn steps reached so far.
    int GetResult(int levelSpawnCount) const;
};
SC_JSON_RECORD(PropInfo, Id, Name, Desc, Action, Params, Rarity, Prefab, IsResultAtDrop, GlobalCountKey, PickRadius,
               IsTipProp, CountFactor)
