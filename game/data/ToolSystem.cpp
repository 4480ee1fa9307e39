/*
 * Loads the tool table on demand into two static containers and answers questions about a tool by
 * its type. The per-type getters go through GetToolInfo, which triggers the load, and fall back to
 * a fixed value when no row is found. The list and the per-type index share the same row objects.
 */
#include "game/data/ToolSystem.h"

#include "engine/base/Debug.h"
#include "game/data/DataFiles.h"

namespace {

constexpr const char* kToolTable = "Datas/Tools/ToolConfig";

}  // namespace

void ToolSystem::LoadToolConfigs() {
    // Tests the optional, not the list: an empty table also counts as loaded.
    if (toolInfos) return;
    std::vector<std::shared_ptr<ToolInfo>> loaded;
    try {
        if (auto rows = DataFiles::ReadDataServiceRequest<std::vector<std::shared_ptr<ToolInfo>>>(kToolTable)) {
            loaded = std::move(*rows);
        }
    } catch (const std::exception& error) {
        // Read from the tools' getters in the middle of a battle: a bad table leaves the defaults in
        // force instead of ending the battle, and is not read again until a reload.
        engine::Debug::LogException(error);
        loaded.clear();
    }
    // Null rows must go first, because the index loop dereferences each row.
    std::erase(loaded, nullptr);
    toolInfoDict.clear();
    for (const auto& row : loaded) toolInfoDict[row->ToolType].push_back(row);
    toolInfos = std::move(loaded);
}

std::shared_ptr<ToolInfo> ToolSystem::GetToolInfo(StackType type) {
    LoadToolConfigs();
    auto it = toolInfoDict.find(type);
    // find() adds no empty entry for an unknown type, as operator[] would.
    if (it == toolInfoDict.end() || it->second.empty()) return nullptr;
    return it->second.front();
}

std::vector<std::shared_ptr<ToolInfo>> ToolSystem::GetAllToolInfos() {
    LoadToolConfigs();
    return toolInfos ? *toolInfos : std::vector<std::shared_ptr<ToolInfo>>{};
}

bool ToolSystem::HasTool(StackType type) { return GetToolInfo(type) != nullptr; }

float ToolSystem::GetAttackInterval(StackType type) {
    auto tool = GetToolInfo(type);
    // The default replaces a missing row only; a row whose interval is 0 still returns 0.
    return tool ? tool->AttackInterval : 1.0f;
}

float ToolSystem::GetAttackRange(StackType type) {
    auto tool = GetToolInfo(type);
    return tool ? tool->AttackRange : 2.0f;
}

float ToolSystem::GetFrontAngle(StackType type) {
    auto tool = GetToolInfo(type);
    return tool ? tool->FrontAngle : 60.0f;
}

ToolAttackMode ToolSystem::GetAttackMode(StackType type) {
    auto tool = GetToolInfo(type);
    return tool ? tool->GetAttackMode() : ToolAttackMode::Area;
}

float ToolSystem::CalculateDamage(StackType type, std::optional<int> currentPanelAttack) {
    auto tool = GetToolInfo(type);
    // Without a row the result is a flat 10, whatever the panel attack.
    return tool ? tool->CalculateDamage(currentPanelAttack) : 10.0f;
}

std::string ToolSystem::GetToolName(StackType type) {
    auto tool = GetToolInfo(type);
    // The table's null name reads as empty text.
    if (tool && !tool->Name.empty()) return tool->Name;
    auto name = json_record::EnumName(type);
    return name.empty() ? std::to_string(static_cast<int>(type)) : std::string(name);
}

void ToolSystem::ReloadConfigs() {
    // Without this reset LoadToolConfigs would return at once. The old rows are dropped before
    // reading, so a failed reload leaves the defaults, while pointers already handed out keep
    // their old values.
    toolInfos.reset();
    toolInfoDict.clear();
    LoadToolConfigs();
    engine::Debug::Log("工具配置已重新加载");
}
