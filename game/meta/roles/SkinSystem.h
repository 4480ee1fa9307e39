#pragma once
// Costumes: the part, set and base-part tables (the costume buffs join the shared buff table), which
// parts a role wears and owns, the buffs of worn parts and reached sets, the purchase and dressing
// requests, and dressing a role's avatar from its base and worn parts.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/meta/roles/CostumeSetInfo.h"
#include "game/meta/roles/PartType.h"
#include "game/meta/roles/SkinInfo.h"

namespace engine {
class GameObject;
}

class SkinSystem {
public:
    // One costume slot of a role; a part id of 0 is none.
    struct PartSlotInfo {
        PartType Type = PartType::None;
        // The part worn for its properties.
        int StatsId = 0;
        // The part shown instead.
        int ShowId = 0;
        // The look of the slot, for previews: the shown part (else the worn one) as the shown part.
        PartSlotInfo PreviewClone() const { return {Type, 0, ShowId >= 1 ? ShowId : StatsId}; }
    };
    // One threshold of one set as a role reaches it.
    struct SetsBuffInfo {
        int SetId = 0;
        int Count = 0;
        int Total = 0;
        std::vector<int> BuffIds;
    };
    // A role's slots in part-type order.
    using Slots = std::vector<PartSlotInfo>;
    template <class T>
    using Row = std::shared_ptr<const T>;

    // ---- Tables; each read only while absent ----
    static std::optional<std::vector<Row<SkinInfo>>> SkinInfos;
    static std::unordered_map<int, Row<SkinInfo>> SkinInfoDic;
    static std::map<PartType, std::vector<Row<SkinInfo>>> SkinInfosByType;
    static std::optional<std::vector<Row<CostumeSetInfo>>> CostumeSetInfos;
    static std::unordered_map<int, Row<CostumeSetInfo>> CostumeSetInfoDic;
    static std::optional<std::map<int, std::vector<Row<SkinInfo>>>> ActorSkinParts;
    // The avatar groups of each part type, cleared by a worn part of that type.
    static const std::map<PartType, std::vector<std::string>> PartClassifications;
    // The variant of a group nothing else filled.
    static const std::map<std::string, std::string> DefaultPartBaseNameDic;
    // The whole-body skins of the earlier scheme -> their eight parts.
    static const std::map<int, std::vector<int>> OldSkinToNewSkinPartDic;

    // The tables, and the costume buffs merged into the shared buff table (an id it has keeps its record).
    static void LoadStaticDatas();

    // ---- Lookups ----
    static const SkinInfo* GetSkinPartInfo(int partId);
    static bool IsSkinPart(int partId) { return GetSkinPartInfo(partId) != nullptr; }
    static bool IsPartUnlocked(int partId);
    static bool IsLegacySkin(int skinId) { return OldSkinToNewSkinPartDic.contains(skinId); }
    static const CostumeSetInfo* GetCompatibleSetInfo(int partId);
    // `partSlots` when given; else the role's slots from the player's record, or none.
    static std::optional<Slots> GetActorUsedParts(int actorId, const Slots* partSlots);
    // The role's slots, empty for none.
    static Slots GetActorUsedParts(int actorId) { return GetActorUsedParts(actorId, nullptr).value_or(Slots{}); }
    static std::optional<PartSlotInfo> GetActorUsedPart(int actorId, PartType partType);
    static bool IsEquipped(int actorId, int partId);
    static bool IsEquipped(int partId);
    // Buff ids of the worn parts and of the reached set thresholds; empty without slots.
    static std::vector<int> GetActorSkinBuffs(int actorId, const Slots* slots);
    // Every threshold of every set whose smallest one is reached; none without slots.
    static std::optional<std::vector<SetsBuffInfo>> GetActorSetsBuffs(int actorId, const Slots* slots);

    // ---- Requests ----
    using Finished = std::function<void(bool success, const std::optional<std::string>& payload)>;
    // An owned part answers (false, none) at once without sending.
    static void DiamondBuySkinPart(int partId, Finished onFinished);
    // A part not owned or not in the table answers (false, none) at once without sending.
    static void EquipSkin(int actorId, int skinId, Finished onFinished);
    static void RemoveSkin(int actorId, const std::string& skinType, Finished onFinished);
    static std::string EquipSkinPayload(int actorId, int skinId, PartType skinType);

    // Dresses the avatar ("Body" and "Parts" children) from the role's base parts and the slots (none:
    // the bare role); with toBattle the hidden variants are removed. Returns the avatar.
    static engine::GameObject* UpdateAvatar(engine::GameObject* avatar, int actorId, const Slots* partSlots,
                                            bool toBattle, bool isPlayer);
};
SC_JSON_RECORD(SkinSystem::PartSlotInfo, Type, StatsId, ShowId)
