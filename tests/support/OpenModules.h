#pragma once
// Unlock-table rows that open exactly the given modules (each on a condition every player meets), for
// tests whose subject reads whether a module is open.

#include <vector>

#include "game/meta/FunctionOpenSystem.h"

namespace testsupport {

inline void OpenModules(const std::vector<ModuleType>& modules) {
    std::vector<FunctionOpenInfo> rows;
    int id = 1;
    for (ModuleType module : modules) {
        FunctionOpenInfo row;
        row.Id = id++;
        row.OpenModule = module;
        Condition always;
        always.ConditionType = ConditionType::UserLevel;
        always.CompareType = CompareType::EGreater;
        always.CompareId = 1;
        row.Conditions = {always};
        rows.push_back(row);
    }
    FunctionOpenSystem::Load(std::move(rows));
}

}  // namespace testsupport
