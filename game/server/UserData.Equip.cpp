// The equipment actions of "equip_handler": the server changes the pieces, then the equipment system
// runs its local step on the block the reply brought.
#include <utility>

#include <nlohmann/json.hpp>

#include "game/data/JsonRecordIO.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/UserData.h"

namespace {

std::string PieceJson(const EquipDynamicData& piece) { return json_record::WriteRecord(piece).dump(); }

// The local step runs only on the server's yes: a refused change left the block as it was.
UserData::HandlerReply Then(std::function<void()> localStep, UserData::HandlerReply onFinished) {
    return [localStep = std::move(localStep), onFinished = std::move(onFinished)](
               bool success, const std::optional<std::string>& payload) {
        if (success && localStep) localStep();
        if (onFinished) onFinished(success, payload);
    };
}

int SlotOf(const EquipDynamicData& piece) {
    const EquipStaticData* equip = EquipSystem::GetEquipInfo(piece);
    return equip ? EquipSystem::UserDefaultSlotTypeDic.at(equip->Type) : piece.EquipedSlot;
}

void ReportLevelMissions() {
    for (int num = 0; num < 60; ++num) EquipSystem::CheckMissionEquipLevel(num);
}

}  // namespace

std::string UserData::EquipOneEquipPayload(int oldEquipId, int newEquipId) {
    nlohmann::ordered_json payload;
    payload["OldEquipId"] = oldEquipId;
    payload["NewEquipId"] = newEquipId;
    return payload.dump();
}

void UserData::DoEquipOneEquip(const EquipDynamicData& piece, int oldEquipId, HandlerReply onFinished) {
    const int id = piece.Id;
    const int slot = SlotOf(piece);
    DoEquipHandler("EquipOneEquip", EquipOneEquipPayload(oldEquipId, id), "穿戴装备",
                   Then([=] { EquipSystem::EquipOneEquip(id, slot, oldEquipId); }, std::move(onFinished)));
}

void UserData::DoUnequipOneEquip(const EquipDynamicData& piece, HandlerReply onFinished) {
    const int slot = piece.EquipedSlot;
    DoEquipHandler("UnequipOneEquip", std::to_string(piece.Id), "卸下装备",
                   Then([slot] { EquipSystem::UnequipOneEquip(slot); }, std::move(onFinished)));
}

void UserData::DoLevelUpEquip(const EquipDynamicData& piece, bool toMax, HandlerReply onFinished) {
    DoEquipHandler(toMax ? "LevelUpEquipToMax" : "LevelUpEquip", PieceJson(piece), "升级装备",
                   Then(ReportLevelMissions, std::move(onFinished)));
}

void UserData::DoMergeEquips(const std::vector<EquipDynamicData>& equips, const std::vector<int>& mergeMaterials,
                             HandlerReply onFinished) {
    nlohmann::json list = nlohmann::json::array();
    for (const EquipDynamicData& piece : equips) list.push_back(json_record::WriteRecord(piece));
    nlohmann::ordered_json payload;
    payload["equips"] = nlohmann::ordered_json::parse(list.dump());
    payload["mergeMaterials"] = mergeMaterials;
    DoEquipHandler("MergeEquips", payload.dump(), "合并装备", Then(EquipSystem::OnEquipMerged, std::move(onFinished)));
}

void UserData::DoLevelDownEquip(const EquipDynamicData& piece, HandlerReply onFinished) {
    DoEquipHandler("LevelDownEquip", PieceJson(piece), "降级装备",
                   Then([piece] { EquipSystem::LevelDownEquip(piece); }, std::move(onFinished)));
}

void UserData::DoQualityDownEquip(const EquipDynamicData& piece, HandlerReply onFinished) {
    // The piece also returns to level 1: its coin refund is reported as a level downgrade's; its new
    // quality changes what the badges and the battle properties read.
    DoEquipHandler("QualityDownEquip", PieceJson(piece), "降品装备", Then([piece] {
                       EquipSystem::LevelDownEquip(piece);
                       EquipSystem::OnEquipMerged();
                   }, std::move(onFinished)));
}
