// What the merge, level-up and downgrade screens may offer, the one-tap merge of low pieces, and the
// random picks of chests and drops. The server performs every change.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "game/core/GameEventManager.h"
#include "game/data/CurrencyType.h"
#include "game/data/JsonRecordIO.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/player/UserData.h"

namespace {

// The highest quality the one-tap merge touches, itself included. Pieces are compared with it by
// number, so the limit relies on EquipQuality rising from low to high.
constexpr int kLowQuality = static_cast<int>(EquipQuality::Blue);

// Falls back to Weapon when the piece has no definition. A caller that must tell an unknown piece
// from a real weapon has to check GetEquipInfo first or use PartOrNone.
EquipPartType PartOf(const EquipDynamicData& piece) {
    const EquipStaticData* equip = EquipSystem::GetEquipInfo(piece);
    return equip ? equip->Type : EquipPartType::Weapon;
}

// Gives -1 for a piece without a definition, a value the callers filter out before they cast back
// to EquipPartType.
int PartOrNone(const EquipDynamicData& piece) {
    const EquipStaticData* equip = EquipSystem::GetEquipInfo(piece);
    return equip ? static_cast<int>(equip->Type) : -1;
}

// Two pieces without definitions do not count as the same part: both rows must exist before their
// types are compared.
bool SamePart(const EquipDynamicData& a, const EquipDynamicData& b) {
    const EquipStaticData* ea = EquipSystem::GetEquipInfo(a);
    const EquipStaticData* eb = EquipSystem::GetEquipInfo(b);
    return ea && eb && ea->Type == eb->Type;
}

// A missing map and a missing id both read as 0 owned, so callers need no separate null check.
int OwnedCount(const std::map<int, int>* owned, int id) {
    if (!owned) return 0;
    auto found = owned->find(id);
    return found == owned->end() ? 0 : found->second;
}

RewardInfo Shown(RewardType type, int itemId, int count, int quality = 0) {
    RewardInfo reward;
    reward.Type = type;
    reward.ItemId = itemId;
    reward.Count = count;
    reward.Quality = quality;
    return reward;
}

// What levels 1 .. level-1 cost together: the refund of a level downgrade.
struct Refund {
    int materials = 0;
    int coins = 0;
};
// The cost at k pays the step from k to k + 1, so the loop stops before the current level. A piece
// at level 4 adds up the costs at 1, 2 and 3; at level 1 or below both sums stay 0.
Refund LevelRefund(int level) {
    Refund refund;
    for (int k = 1; k < level; ++k) {
        refund.materials += EquipSystem::GetEquipLevelUpCostItemCount(k);
        refund.coins += EquipSystem::GetEquipLevelUpCostCoinCount(k);
    }
    return refund;
}

}  // namespace

// Null means that this quality has no merge rule, which the checks here take as "cannot be
// merged". The pointer leads into the rule table, so it must not outlive a reload of that table.
const EquipQualityMergeInfo* EquipSystem::GetMergeRule(int quality) {
    auto found = EquipQualityMergeInfoDic.find(static_cast<EquipQuality>(quality));
    return found == EquipQualityMergeInfoDic.end() ? nullptr : &found->second;
}

// A quality without a rule also gives 0, so a 0 from here does not prove that a merge is free; ask
// GetMergeRule for that.
int EquipSystem::GetEquipMergeCostCount(int quality) {
    const EquipQualityMergeInfo* rule = GetMergeRule(quality);
    return rule ? rule->CostItemCount : 0;
}

// The material is looked up under the rule's CostItemQuality, not under the quality passed in. The
// result is 0 when the rule, the quality group, the part's entry or the material behind it is
// missing, and callers take 0 as "no material".
int EquipSystem::GetMergeCostId(int quality, EquipPartType part) {
    const EquipQualityMergeInfo* rule = GetMergeRule(quality);
    if (!rule) return 0;
    auto byQuality = EquipMergeMaterialDicByQuality.find(rule->CostItemQuality);
    if (byQuality == EquipMergeMaterialDicByQuality.end()) return 0;
    auto material = byQuality->second.find(part);
    return material == byQuality->second.end() || !material->second ? 0 : material->second->Id;
}

// Tests a single candidate against the main piece's rule. It does not compare the two piece ids,
// so keeping the main piece from being offered as its own cost is up to the caller.
bool EquipSystem::CheckEquipCanBeMerged(const EquipDynamicData* mainEquip, const EquipDynamicData* currentEquip) {
    if (!mainEquip || !currentEquip) return false;
    const EquipQualityMergeInfo* rule = GetMergeRule(mainEquip->Quality);
    if (!rule || currentEquip->Quality != static_cast<int>(rule->CostItemQuality)) return false;
    if (rule->CostItemType == EquipMergeCostItemType::SameEquip) return currentEquip->EquipId == mainEquip->EquipId;
    return SamePart(*mainEquip, *currentEquip);
}

bool EquipSystem::CheckEquipCanBeMerged(const EquipDynamicData* mainEquip, const MergeMaterialInfo* material) {
    if (!mainEquip || !material) return false;
    const EquipQualityMergeInfo* rule = GetMergeRule(mainEquip->Quality);
    if (!rule || material->Quality != rule->CostItemQuality) return false;
    // Materials stand in for pieces only under a SamePart rule. The definition check comes before
    // PartOf because that helper answers Weapon for an unknown piece, which would then accept
    // weapon materials.
    return rule->CostItemType == EquipMergeCostItemType::SamePart && GetEquipInfo(*mainEquip) &&
           material->EquipPartType == PartOf(*mainEquip);
}

// Judges a complete selection: the first entry is the piece to be raised, and the other pieces and
// the materials are its cost.
bool EquipSystem::CheckEquipCanMerge(const std::vector<const EquipDynamicData*>& equips,
                                     const std::vector<const MergeMaterialInfo*>& mergeMaterialInfos) {
    if (equips.empty() || !equips.front()) return false;
    const EquipDynamicData* mainEquip = equips.front();
    const EquipQualityMergeInfo* rule = GetMergeRule(mainEquip->Quality);
    if (!rule) return false;
    // The total must match exactly, with one added for the main piece. With a CostItemCount of 2,
    // one main piece, one further piece and one material pass, while a fourth entry is refused.
    if (static_cast<int>(equips.size() + mergeMaterialInfos.size()) != rule->CostItemCount + 1) return false;
    for (std::size_t i = 1; i < equips.size(); ++i)
        if (!CheckEquipCanBeMerged(mainEquip, equips[i])) return false;
    for (const MergeMaterialInfo* material : mergeMaterialInfos)
        if (!CheckEquipCanBeMerged(mainEquip, material)) return false;
    return true;
}

// Looks for enough cost items in the whole bag instead of judging a selection. Pieces are counted
// first, and merge materials then fill the gap if the rule accepts them. Equipped pieces count
// too, as the walk covers AllEquipDic without looking at IsEquiped.
bool EquipSystem::CheckEquipCanMerge(const EquipDynamicData& piece) {
    const EquipQualityMergeInfo* rule = GetMergeRule(piece.Quality);
    if (!rule) return false;
    // The walk is the equipment badge's hot loop: the rule and the main row are looked up once, and
    // the quality, which rules out most pieces, is compared before any row.
    const int costQuality = static_cast<int>(rule->CostItemQuality);
    const bool sameEquip = rule->CostItemType == EquipMergeCostItemType::SameEquip;
    const EquipStaticData* equip = GetEquipInfo(piece);
    int count = 0;
    if (const auto* all = AllEquipDic()) {
        for (const auto& [id, other] : *all) {
            // The piece itself must be left out: when the rule asks for its own quality, it would
            // otherwise count towards its own cost.
            if (id == piece.Id || other.Quality != costQuality) continue;
            if (sameEquip ? other.EquipId != piece.EquipId : !equip || PartOrNone(other) != static_cast<int>(equip->Type))
                continue;
            if (++count >= rule->CostItemCount) return true;
        }
    }
    // A SameEquip rule accepts no materials, and without a definition there is no part to look one
    // up by, so the count of pieces was final.
    if (sameEquip || !equip) return false;
    const int material = GetMergeCostId(piece.Quality, equip->Type);
    if (material <= 0) return false;
    // Materials only need to cover what the pieces left open: at a cost of 3 with 2 matching
    // pieces found, a single material is enough.
    return OwnedCount(OwnedEquipMergeItemDic(), material) >= rule->CostItemCount - count;
}

namespace {

// Whether some owned piece (of Blue or lower with `lowOnly`) can be merged now: CheckEquipCanMerge of
// every piece, with the other pieces counted once by quality and kind and by quality and part rather
// than walked again for each piece, as the badge asks this of the whole bag.
bool AnyMergeable(bool lowOnly) {
    const auto* all = EquipSystem::AllEquipDic();
    if (!all) return false;
    // Packs quality into the upper 32 bits and the kind or part into the lower 32, so one sorted
    // list answers both at once. Quality 2 with kind 1005 gives 2 * 4294967296 + 1005 =
    // 8589935597. The cast to uint32 keeps a negative value from spreading its sign into the
    // quality half.
    const auto key = [](int quality, int what) { return (static_cast<std::int64_t>(quality) << 32) ^ static_cast<std::uint32_t>(what); };
    // Sorted keys in lists kept between calls: the badge pass asks on every refresh and allocates nothing.
    static std::vector<std::int64_t> byKind, byPart;
    // The lists are static and still hold the keys of the last call. Clearing drops those keys but
    // keeps the memory; without it, pieces already gone would still be counted.
    byKind.clear();
    byPart.clear();
    for (const auto& [id, piece] : *all) {
        byKind.push_back(key(piece.Quality, piece.EquipId));
        // Pieces without a definition enter the list by kind but not the list by part, just as
        // CheckEquipCanMerge never matches them by part.
        if (const int part = PartOrNone(piece); part >= 0) byPart.push_back(key(piece.Quality, part));
    }
    // equal_range in countOf needs sorted keys, so both sorts must come after the last push_back
    // and before the first count.
    std::sort(byKind.begin(), byKind.end());
    std::sort(byPart.begin(), byPart.end());
    const auto countOf = [](const std::vector<std::int64_t>& keys, std::int64_t k) {
        const auto [from, to] = std::equal_range(keys.begin(), keys.end(), k);
        return static_cast<int>(to - from);
    };
    for (const auto& [id, piece] : *all) {
        if (lowOnly && piece.Quality > kLowQuality) continue;
        const EquipQualityMergeInfo* rule = EquipSystem::GetMergeRule(piece.Quality);
        if (!rule) continue;
        const int costQuality = static_cast<int>(rule->CostItemQuality);
        // A piece is among the counted keys only if its own quality is the one the rule consumes,
        // and only then is it taken off. With three equal pieces and a rule that costs two of the
        // same quality, the count is 3 - 1 = 2, which is enough.
        const int self = piece.Quality == costQuality ? 1 : 0;
        int others = 0;
        if (rule->CostItemType == EquipMergeCostItemType::SameEquip) {
            others = countOf(byKind, key(costQuality, piece.EquipId)) - self;
        } else if (const int part = PartOrNone(piece); part >= 0) {
            others = countOf(byPart, key(costQuality, part)) - self;
        }
        if (others >= rule->CostItemCount) return true;
        if (rule->CostItemType != EquipMergeCostItemType::SamePart) continue;
        const int part = PartOrNone(piece);
        if (part < 0) continue;
        const int material = EquipSystem::GetMergeCostId(piece.Quality, static_cast<EquipPartType>(part));
        // The same top-up as in CheckEquipCanMerge: owned materials have to cover only the part of
        // the cost that other pieces leave open.
        if (material > 0 && OwnedCount(EquipSystem::OwnedEquipMergeItemDic(), material) >= rule->CostItemCount - others)
            return true;
    }
    return false;
}

}  // namespace

bool EquipSystem::CheckCanMergeAnyEquip() { return AnyMergeable(false); }

bool EquipSystem::CheckCanMergeAllLowEquips() { return AnyMergeable(true); }

// Groups the low pieces by equipment kind, then by quality, with both numbers as string keys:
// {"1005":{"1":[piece, piece]}}. Pieces above the low limit are left out, and a bag without low
// pieces gives "{}".
std::string EquipSystem::MergeAllLowEquipsPayload() {
    nlohmann::json grouped = nlohmann::json::object();
    if (const auto* all = AllEquipDic()) {
        for (const auto& [id, piece] : *all) {
            if (piece.Quality > kLowQuality) continue;
            auto& list = grouped[std::to_string(piece.EquipId)][std::to_string(piece.Quality)];
            if (list.is_null()) list = nlohmann::json::array();
            list.push_back(json_record::WriteRecord(piece));
        }
    }
    return grouped.dump();
}

// Merges in passes, since the results of one pass can be the cost items of the next. Each pass
// sends the current bag, and its reply handler starts the following one. depth counts the further
// passes allowed, so a depth of 2 sends at most three requests. equipsResult travels along and
// collects the merged pieces, and onMerged runs once, when the chain ends.
void EquipSystem::MergeAllLowEquips(int depth, std::vector<EquipDynamicData> equipsResult, MergedReply onMerged) {
    // Shared by both ends of the chain. The stats are rebuilt and consumed pieces dropped before
    // the callback runs, so onMerged sees only pieces still in the bag; if the bag is absent, the
    // list comes out empty.
    auto finish = [](std::vector<EquipDynamicData> result, const MergedReply& done) {
        RecomputeEquipInfluence();
        const auto* all = AllEquipDic();
        // A piece merged in one pass may be consumed by a later one.
        std::erase_if(result, [all](const EquipDynamicData& piece) { return !all || !all->contains(piece.Id); });
        GameEventManager::TriggerEvent(GameEvents::UpdateCurrency, CurrencyType::Coin);
        if (done) done(result);
        UserData::UpdateRedDot();
    };
    UserData::DoEquipHandler(
        "MergeAllLowEquips", MergeAllLowEquipsPayload(), "多重合并装备",
        [depth, equipsResult = std::move(equipsResult), onMerged = std::move(onMerged), finish](
            bool success, const std::optional<std::string>& payload) mutable {
            // A refused pass changed nothing: another would be refused alike.
            if (!success) {
                // What earlier passes merged is still reported, so a refusal in the third pass
                // does not lose the results of the first two.
                finish(std::move(equipsResult), onMerged);
                return;
            }
            try {
                const auto merged = json_record::ReadRecord<std::vector<EquipDynamicData>>(
                    json_record::ParseJson(payload.value_or(""), "MergeAllLowEquips"), "MergeAllLowEquips");
                for (const EquipDynamicData& piece : merged) {
                    // A piece raised again in a later pass is already listed. Updating its entry
                    // keeps one result per id, with the level and quality it reached last.
                    auto known = std::find_if(equipsResult.begin(), equipsResult.end(),
                                              [&](const EquipDynamicData& held) { return held.Id == piece.Id; });
                    if (known == equipsResult.end()) {
                        equipsResult.push_back(piece);
                    } else {
                        known->Level = piece.Level;
                        known->Quality = piece.Quality;
                    }
                }
            } catch (const std::exception& error) {
                // An unreadable reply adds nothing to the list but does not end the chain: the
                // depth check below still decides whether another pass follows.
                engine::Debug::LogWarning(std::string("MergeAllLowEquips: ") + error.what());
            }
            // Both conditions bound the recursion: depth falls by one with each pass, and an
            // earlier stop comes as soon as the bag holds no low merge.
            if (depth > 0 && CheckCanMergeAllLowEquips()) {
                MergeAllLowEquips(depth - 1, std::move(equipsResult), std::move(onMerged));
                return;
            }
            finish(std::move(equipsResult), onMerged);
        });
}

void EquipSystem::OnEquipMerged() {
    RecomputeEquipInfluence();
    UserData::UpdateRedDot();
}

// The step is priced at the current level, the same index LevelRefund uses, and must be covered in
// full by both the part's own material and coins. A piece already at the maximum for its part and
// quality is refused before any cost is read.
bool EquipSystem::CheckEquipCanLevelUp(int id) {
    const auto* all = AllEquipDic();
    if (!all) return false;
    auto found = all->find(id);
    if (found == all->end()) return false;
    const EquipDynamicData& piece = found->second;
    const EquipStaticData* equip = GetEquipInfo(piece);
    if (!equip || piece.Level >= GetEquipMaxLevel(equip->Type, piece.Quality)) return false;
    if (OwnedCount(OwnedEquipLevelUpItemDic(), GetLevelUpCostId(equip->Type)) < GetEquipLevelUpCostItemCount(piece.Level))
        return false;
    return UserData::Coin() >= GetEquipLevelUpCostCoinCount(piece.Level);
}

// The order of the entries matters: the piece itself comes first, with count 0, then materials and
// coins. GetQualityDownEquipShowRewards relies on this when it skips the first entry. The list is
// empty at level 1 or if no materials would come back.
std::vector<RewardInfo> EquipSystem::GetLevelDownEquipShowRewards(const EquipDynamicData& piece) {
    const EquipStaticData* equip = GetEquipInfo(piece);
    if (piece.Level <= 1 || !equip) return {};
    const Refund refund = LevelRefund(piece.Level);
    if (refund.materials <= 0) return {};
    return {Shown(RewardType::Equip, piece.EquipId, 0, piece.Quality),
            Shown(RewardType::EquipLevelUpMaterial, GetLevelUpCostId(equip->Type), refund.materials),
            Shown(RewardType::Coin, 0, refund.coins)};
}

// Applies the same conditions as the preview, so a piece that shows no rewards changes nothing
// here. Only the coin call and the stats are handled; the piece's Level and the material counts
// are not written.
void EquipSystem::LevelDownEquip(const EquipDynamicData& piece) {
    if (piece.Level <= 1 || !GetEquipInfo(piece)) return;
    const Refund refund = LevelRefund(piece.Level);
    if (refund.materials <= 0) return;
    UserData::PayCoin(refund.coins, "降级装备", true);
    RecomputeEquipInfluence();
}

// downQuality is written in both cases and is White when no downgrade exists. As White can also be
// a real target, callers must go by the return value.
bool EquipSystem::CheckEquipCanQualityDown(const EquipDynamicData& piece, EquipQuality& downQuality) {
    auto found = EquipQualityDownInfoDic.find(static_cast<EquipQuality>(piece.Quality));
    downQuality = found == EquipQualityDownInfoDic.end() ? EquipQuality::White : found->second;
    return found != EquipQualityDownInfoDic.end();
}

std::vector<RewardInfo> EquipSystem::GetQualityDownEquipShowRewards(const EquipDynamicData& piece) {
    EquipQuality down = EquipQuality::White;
    if (!CheckEquipCanQualityDown(piece, down)) return {};
    const int d = static_cast<int>(down);
    std::vector<RewardInfo> rewards{Shown(RewardType::Equip, piece.EquipId, 0, d)};
    if (d < piece.Quality) {
        int materials = 0;
        // Adds up the merge costs of each step from the lower quality to just below the current
        // one. Going from 4 down to 2 with costs of 2 at quality 2 and 1 at quality 3 returns 3
        // materials, all shown under the material id for the lower quality.
        for (int q = d; q < piece.Quality; ++q) materials += GetEquipMergeCostCount(q);
        if (materials > 0)
            rewards.push_back(Shown(RewardType::EquipMergeMaterial, GetMergeCostId(d, PartOf(piece)), materials));
    }
    auto levels = GetLevelDownEquipShowRewards(piece);
    // The first entry of the level refund is the piece at its old quality. It is skipped because
    // the list already opens with the piece at its lowered quality.
    if (!levels.empty()) rewards.insert(rewards.end(), levels.begin() + 1, levels.end());
    return rewards;
}

// Draws from the list without S-grade rows, each entry by its index, and gives null if that list
// is empty. The draw needs Range to leave out its upper end, as count is one past the last index.
std::shared_ptr<EquipStaticData> EquipSystem::GetRandomEquipStaticDataWithoutS() {
    if (RollEquipInfosWighoutS.empty()) return nullptr;
    const int count = static_cast<int>(RollEquipInfosWighoutS.size());
    return RollEquipInfosWighoutS[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

std::shared_ptr<EquipLevelUpItem> EquipSystem::GetRandomEquipLevelUpMaterial() {
    if (EquipLevelUpItems.empty()) return nullptr;
    const int count = static_cast<int>(EquipLevelUpItems.size());
    return EquipLevelUpItems[static_cast<std::size_t>(engine::Random::Range(0, count))];
}

// The quality group is a map, so the drawn number is a count of steps from its first entry and not
// a key. An unknown quality, an empty group or an entry without a material gives 0.
int EquipSystem::GetRandomMergeMaterialId(int quality) {
    auto found = EquipMergeMaterialDicByQuality.find(static_cast<EquipQuality>(quality));
    if (found == EquipMergeMaterialDicByQuality.end() || found->second.empty()) return 0;
    auto pick = found->second.begin();
    std::advance(pick, engine::Random::Range(0, static_cast<int>(found->second.size())));
    return pick->second ? pick->second->Id : 0;
}

// Draws twice: first a row with equal chances, then a quality by weight. The position of a weight
// in qualityInfos is the quality returned with the row.
std::optional<EquipSystem::DropEquip> EquipSystem::GetDropEquip(const std::vector<float>& qualityInfos) {
    // The indexed rows in table order: each id once, as its last row.
    std::vector<std::shared_ptr<EquipStaticData>> rows;
    rows.reserve(EquipInfoDic.size());
    for (const auto& row : EquipInfos)
        if (auto indexed = EquipInfoDic.find(row->Id); indexed != EquipInfoDic.end() && indexed->second == row)
            rows.push_back(row);
    if (rows.empty()) return std::nullopt;
    float sum = 0;
    for (float weight : qualityInfos) sum += weight;
    const float step = 1.0f / static_cast<float>(rows.size());
    float r = engine::Random::Range(0.0f, 1.0f);
    for (std::size_t at = 0; at < rows.size(); ++at) {
        // Each row takes 1/N off the draw, and the row that brings it to 0 or below is chosen.
        // With 4 rows and a draw of 0.6 the rest goes 0.35, 0.10, -0.15, so the third row wins.
        r -= step;
        // Steps of 1/N may leave r a rounding above 0 after the last one: the draw then falls on the last row.
        if (r > 0 && at + 1 < rows.size()) continue;
        float t = engine::Random::Range(0.0f, sum);
        for (std::size_t i = 0; i < qualityInfos.size(); ++i) {
            // Zero and negative weights must be passed over before the subtraction, or a draw of
            // exactly 0 could land on a quality that has no chance. With weights 70, 20, 10 and a
            // draw of 85 the rest goes 15, -5, which picks index 1.
            if (qualityInfos[i] <= 0) continue;
            t -= qualityInfos[i];
            if (t <= 0) return DropEquip{static_cast<int>(i), rows[at]};
        }
    }
    // Weights without a positive entry end up here, since no row can then settle on a quality.
    return std::nullopt;
}

// Gives each indexed level-up item the same chance by the 1/N walk of GetDropEquip, without a
// quality draw.
std::shared_ptr<EquipLevelUpItem> EquipSystem::GetDropItem() {
    if (EquipLevelUpItems.empty()) return nullptr;
    std::vector<std::shared_ptr<EquipLevelUpItem>> rows;
    for (const auto& row : EquipLevelUpItems)
        if (auto indexed = EquipLevelUpItemDic.find(row->Id); indexed != EquipLevelUpItemDic.end() && indexed->second == row)
            rows.push_back(row);
    const float step = 1.0f / static_cast<float>(rows.size());
    float r = engine::Random::Range(0.0f, 1.0f);
    for (const auto& row : rows) {
        r -= step;
        if (r <= 0) return row;
    }
    // What the rounding of the 1/N steps left above 0 belongs to the last row.
    return rows.back();
}
