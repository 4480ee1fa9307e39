#pragma once
// The defense mode's tools, read from "Datas/Tools/ToolConfig" on first use.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/movement/StackType.h"
#include "game/data/ToolAttackMode.h"
#include "game/data/ToolInfo.h"

class ToolSystem {
public:
    // Table order; absent until first use.
    static inline std::optional<std::vector<std::shared_ptr<ToolInfo>>> toolInfos;
    // Each type's rows in table order.
    static inline std::map<StackType, std::vector<std::shared_ptr<ToolInfo>>> toolInfoDict;

    static void LoadToolConfigs();
    // The first row of the type; none when it has none.
    static std::shared_ptr<ToolInfo> GetToolInfo(StackType type);
    static std::vector<std::shared_ptr<ToolInfo>> GetAllToolInfos();
    static bool HasTool(StackType type);

    // The type's row, or the defaults when the type has none.
    static float GetAttackInterval(StackType type);
    static float GetAttackRange(StackType type);
    static float GetFrontAngle(StackType type);
    static ToolAttackMode GetAttackMode(StackType type);
    // `currentPanelAttack`: the hero's displayed attack, absent outside a battle.
    static float CalculateDamage(StackType type, std::optional<int> currentPanelAttack);
    static std::string GetToolName(StackType type);

    static void ReloadConfigs();
};
