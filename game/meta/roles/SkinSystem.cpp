/*
 * Loads the costume tables into shared static lists and indexes, answers questions about owned,
 * worn and set parts, and sends costume requests. LoadStaticDatas has to run before the lookups
 * find anything; ownership and worn slots come from the player's equipment block instead and are
 * read afresh at each call. Slots flow from GetActorUsedParts into the set count, and from there
 * into the buff list. Requests that are sent raise the loading display first, and their wrapped
 * callback lowers it before the caller hears the result.
 */
#include "game/meta/roles/SkinSystem.h"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.LoadTables.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/Localisation.h"
#include "game/data/Texts.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/UserData.h"

SC_STATIC(SkinSystem, SkinInfos);
SC_STATIC(SkinSystem, SkinInfoDic);
SC_STATIC(SkinSystem, SkinInfosByType);
SC_STATIC(SkinSystem, CostumeSetInfos);
SC_STATIC(SkinSystem, CostumeSetInfoDic);
SC_STATIC(SkinSystem, ActorSkinParts);

std::string SkinInfo::RealName() const { return Localisation::GetText(Name); }
std::string SkinInfo::RealBuffDesc() const { return Localisation::GetText(BuffDesc); }
std::string SkinInfo::RealUnlockDesc() const { return Localisation::GetText(UnlockDesc); }
std::string SetBonusInfo::RealDesc() const { return Localisation::GetText(Desc); }
std::string CostumeSetInfo::RealName() const { return Localisation::GetText(Name); }

// Group names are matched exactly, case included, against the groups already chosen for an avatar,
// so a spelling here has to equal the one in the part rows.
const std::map<PartType, std::vector<std::string>> SkinSystem::PartClassifications = {
    {PartType::Head, {"HairAcc", "Headgear", "Head"}},
    {PartType::Hair, {"Hair"}},
    {PartType::Face, {"Earring", "Eye", "Eyebrow", "Eyewear", "lips", "Mask", "Mustache"}},
    {PartType::Body, {"Bag"}},
    {PartType::Glows, {"Bracelet", "Glove", "Watch"}},
    {PartType::Upper, {"Top"}},
    {PartType::Lower, {"Bottom"}},
    {PartType::Shoes, {"Shoes"}},
};

const std::map<std::string, std::string> SkinSystem::DefaultPartBaseNameDic = {
    {"Bottom", "Bottom_1"}, {"Eye", "Eye_1"}, {"Top", "Top_01"}};

namespace {

// Part ids are the skin id with a digit from 1 to 8 appended: 101001 gives 1010011 to 1010018.
std::map<int, std::vector<int>> LegacySkins() {
    std::map<int, std::vector<int>> skins;
    for (int id : {101001, 102001, 103001, 104001, 105001})
        for (int k = 1; k <= 8; ++k) skins[id].push_back(id * 10 + k);
    return skins;
}

// Both a missing table and an unreadable one end as nullopt, logged as a warning or an error, so
// one bad table doesn't stop the others from loading.
template <class T>
std::optional<GameDataManager::List<T>> ReadRows(const char* table) {
    try {
        auto rows = DataFiles::ReadDataServiceRequest<GameDataManager::List<T>>(table);
        if (!rows) engine::Debug::LogWarning(std::string("SkinSystem: ") + table + " is missing");
        return rows;
    } catch (const std::exception& error) {
        engine::Debug::LogError(std::string("SkinSystem: ") + table + " unreadable: " + error.what());
    }
    return std::nullopt;
}

// The pointer refers to the block held by UserData, so use it at once rather than keeping it.
const UserEquipData* Block() { return UserData::userEquipData ? &*UserData::userEquipData : nullptr; }

void Append(std::vector<int>& to, const std::optional<std::vector<int>>& ids) {
    if (ids) to.insert(to.end(), ids->begin(), ids->end());
}

}  // namespace

const std::map<int, std::vector<int>> SkinSystem::OldSkinToNewSkinPartDic = LegacySkins();

// Each optional table is emplaced before its file is read. A failed read therefore leaves an empty
// table that counts as loaded, and a later call doesn't read it again unless the optional is
// reset.
void SkinSystem::LoadStaticDatas() {
    if (!SkinInfos) {
        SkinInfos.emplace();
        SkinInfoDic.clear();
        SkinInfosByType.clear();
        auto rows = ReadRows<SkinInfo>("Datas/SkinNew/SkinInfo");
        // The conditional yields a temporary list that lives for the whole loop; with no rows the
        // loop simply doesn't run.
        for (auto& row : rows ? *rows : GameDataManager::List<SkinInfo>{}) {
            if (!row) continue;
            Row<SkinInfo> part = std::move(row);
            SkinInfos->push_back(part);
            // With a repeated id the index keeps the last row, while the list and the type index
            // keep both. All of them share one record.
            SkinInfoDic[part->Id] = part;
            SkinInfosByType[part->Type].push_back(part);
        }
        for (const auto& [type, parts] : SkinInfosByType)
            engine::Debug::Log("SkinSystem: part type " + std::string(json_record::EnumName(type)));
    }
    if (!CostumeSetInfos) {
        CostumeSetInfos.emplace();
        CostumeSetInfoDic.clear();
        auto rows = ReadRows<CostumeSetInfo>("Datas/SkinNew/CostumeSets");
        for (auto& row : rows ? *rows : GameDataManager::List<CostumeSetInfo>{}) {
            if (!row) continue;
            Row<CostumeSetInfo> set = std::move(row);
            CostumeSetInfos->push_back(set);
            CostumeSetInfoDic[set->Id] = set;
        }
    }
    // This table has no guard and is read at every call; the id check keeps a repeated load from
    // adding a buff twice and lets a record already present win.
    if (auto buffs = ReadRows<EquipBuffInfo>("Datas/SkinNew/SkinBuffInfos")) {
        for (auto& buff : *buffs) {
            if (!buff || EquipSystem::EquipBuffDic.contains(buff->Id)) continue;
            std::shared_ptr<const EquipBuffInfo> row = std::move(buff);
            EquipSystem::EquipBuffInfos.push_back(row);
            EquipSystem::EquipBuffDic[row->Id] = row;
        }
    }
    if (!ActorSkinParts) {
        ActorSkinParts.emplace();
        auto rows = ReadRows<SkinInfo>("Datas/SkinNew/ActorSkinParts");
        for (auto& row : rows ? *rows : GameDataManager::List<SkinInfo>{}) {
            if (!row || row->ActorId.empty()) continue;
            // The actor id is copied out first, because the row is moved away in the next
            // statement.
            const int actor = row->ActorId.front();
            (*ActorSkinParts)[actor].push_back(std::move(row));
        }
    }
}

// The pointer is owned by the table and stays valid only while the row does; an unknown id gives
// null.
const SkinInfo* SkinSystem::GetSkinPartInfo(int partId) {
    auto it = SkinInfoDic.find(partId);
    return it == SkinInfoDic.end() ? nullptr : it->second.get();
}

// Without an equipment block or an owned list, every part counts as locked.
bool SkinSystem::IsPartUnlocked(int partId) {
    const UserEquipData* block = Block();
    return block && block->ActorOwnedParts && block->ActorOwnedParts->contains(partId);
}

// If several sets list the part, the first in table order is returned.
const CostumeSetInfo* SkinSystem::GetCompatibleSetInfo(int partId) {
    if (!CostumeSetInfos) return nullptr;
    for (const auto& set : *CostumeSetInfos) {
        const auto& parts = set->CompatibleParts;
        if (std::find(parts.begin(), parts.end(), partId) != parts.end()) return set.get();
    }
    return nullptr;
}

// None means there is no readable record, while an empty list means a record without slots. Given
// slots are copied and the player's record isn't consulted.
std::optional<SkinSystem::Slots> SkinSystem::GetActorUsedParts(int actorId, const Slots* partSlots) {
    if (partSlots) return *partSlots;
    const UserEquipData* block = Block();
    if (!block || !block->ActorUsedParts) return std::nullopt;
    auto it = block->ActorUsedParts->find(actorId);
    if (it == block->ActorUsedParts->end() || !it->second.Get().is_object()) return std::nullopt;
    try {
        // Reading into a map keyed by PartType puts the slots in bit-value order, Head (1) before
        // Hair (2).
        const auto byType = json_record::ReadRecord<std::map<PartType, PartSlotInfo>>(it->second.Get(), "ActorUsedParts");
        Slots slots;
        slots.reserve(byType.size());
        for (const auto& [type, slot] : byType) {
            slots.push_back(slot);
            // The map key decides the type, whatever the stored slot says.
            slots.back().Type = type;
        }
        return slots;
    } catch (const std::exception& error) {
        engine::Debug::LogError("SkinSystem: the worn parts of " + std::to_string(actorId) + " unreadable: " + error.what());
        return std::nullopt;
    }
}

std::optional<SkinSystem::PartSlotInfo> SkinSystem::GetActorUsedPart(int actorId, PartType partType) {
    const auto slots = GetActorUsedParts(actorId, nullptr);
    if (!slots) return std::nullopt;
    for (const PartSlotInfo& slot : *slots)
        if (slot.Type == partType) return slot;
    return std::nullopt;
}

// The part's own type picks the slot to look at, and being either worn or shown there counts. An
// id missing from the table is never equipped.
bool SkinSystem::IsEquipped(int actorId, int partId) {
    const SkinInfo* part = GetSkinPartInfo(partId);
    if (!part) return false;
    const auto slot = GetActorUsedPart(actorId, part->Type);
    return slot && (slot->StatsId == partId || slot->ShowId == partId);
}

// Each role's record is parsed again until one matches, so avoid calling this in tight loops.
bool SkinSystem::IsEquipped(int partId) {
    const UserEquipData* block = Block();
    if (!block || !block->ActorUsedParts) return false;
    for (const auto& [actor, slots] : *block->ActorUsedParts)
        if (IsEquipped(actor, partId)) return true;
    return false;
}

// Null slots give an empty list here and don't fall back to the player's record, unlike the set
// lookup below. Ids aren't deduplicated.
std::vector<int> SkinSystem::GetActorSkinBuffs(int actorId, const Slots* slots) {
    std::vector<int> buffs;
    if (!slots) return buffs;
    for (const PartSlotInfo& slot : *slots) {
        // A worn part grants both of its buff lists; a shown part grants only ShowBuffIds.
        if (const SkinInfo* part = GetSkinPartInfo(slot.StatsId)) {
            Append(buffs, part->ShowBuffIds);
            Append(buffs, part->BuffIds);
        }
        if (slot.ShowId > 0)
            if (const SkinInfo* shown = GetSkinPartInfo(slot.ShowId)) Append(buffs, shown->ShowBuffIds);
    }
    // The records also include thresholds not yet reached, so they are filtered here. With
    // thresholds 2 and 4 and three matching parts, the records are 3 of 2 and 3 of 4, and only the
    // first grants its buffs.
    if (const auto sets = GetActorSetsBuffs(actorId, slots))
        for (const SetsBuffInfo& set : *sets)
            if (set.Count >= set.Total) buffs.insert(buffs.end(), set.BuffIds.begin(), set.BuffIds.end());
    return buffs;
}

// Only worn parts count towards a set, not shown ones. No slots gives none; a missing set table
// gives an empty list.
std::optional<std::vector<SkinSystem::SetsBuffInfo>> SkinSystem::GetActorSetsBuffs(int actorId, const Slots* slots) {
    const auto used = GetActorUsedParts(actorId, slots);
    if (!used) return std::nullopt;
    std::vector<int> worn;
    for (const PartSlotInfo& slot : *used)
        if (slot.StatsId > 0) worn.push_back(slot.StatsId);
    std::vector<SetsBuffInfo> records;
    if (!CostumeSetInfos) return records;
    for (const auto& set : *CostumeSetInfos) {
        if (set->SetBuffs.empty()) continue;
        int sum = 0;
        for (int id : set->CompatibleParts) sum += static_cast<int>(std::count(worn.begin(), worn.end(), id));
        // The thresholds are the map's keys, smallest first.
        if (sum < set->SetBuffs.begin()->first) continue;
        for (const auto& [threshold, bonus] : set->SetBuffs) records.push_back({set->Id, sum, threshold, bonus.BuffIdS});
    }
    return records;
}

// ---- Requests ----

namespace {

// Lowers the loading display before calling on, so the caller's callback can raise it again for a
// follow-up request. An empty callback is allowed.
SkinSystem::Finished Answer(SkinSystem::Finished onFinished) {
    return [onFinished = std::move(onFinished)](bool success, const std::optional<std::string>& payload) {
        EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
        if (onFinished) onFinished(success, payload);
    };
}

}  // namespace

void SkinSystem::DiamondBuySkinPart(int partId, Finished onFinished) {
    // An owned part is not bought twice; the caller still hears back, so a waiting screen closes.
    if (IsPartUnlocked(partId)) {
        if (onFinished) onFinished(false, std::nullopt);
        return;
    }
    // Raised only after the early return, since that path never reaches Answer, which lowers it.
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    nlohmann::ordered_json payload;
    payload["partId"] = partId;
    UserData::DoEquipHandler("DiamondBuySkinPart", payload.dump(), "钻石购买装扮", Answer(std::move(onFinished)));
}

// The ordered JSON keeps the keys in the order written here, and the type goes out as its name,
// such as Head, not as its number.
std::string SkinSystem::EquipSkinPayload(int actorId, int skinId, PartType skinType) {
    nlohmann::ordered_json payload;
    payload["actorId"] = actorId;
    payload["skinId"] = skinId;
    payload["skinType"] = std::string(json_record::EnumName(skinType));
    return payload.dump();
}

// The part must be in the table as well as owned, because its type for the payload comes from the
// row.
void SkinSystem::EquipSkin(int actorId, int skinId, Finished onFinished) {
    const SkinInfo* part = GetSkinPartInfo(skinId);
    if (!part || !IsPartUnlocked(skinId)) {
        if (onFinished) onFinished(false, std::nullopt);
        return;
    }
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    UserData::DoEquipHandler("EquipSkin", EquipSkinPayload(actorId, skinId, part->Type), "装备装扮",
                             Answer(std::move(onFinished)));
}

// Nothing is checked locally: the type text is passed on as given and every call sends a request.
void SkinSystem::RemoveSkin(int actorId, const std::string& skinType, Finished onFinished) {
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    nlohmann::ordered_json payload;
    payload["actorId"] = actorId;
    payload["skinType"] = skinType;
    UserData::DoEquipHandler("RemoveSkin", payload.dump(), "移除装扮", Answer(std::move(onFinished)));
}
