// The five influence records a battle starts from, built for a well-furnished player: 30 owned roles,
// 6 equipped pieces, 40 talents and 8 worn costume parts. Its peer is clearing the same records, the
// least any rebuild does.

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>

#include "CountingNew.h"
#include "engine/object/Runtime.h"
#include "game/battle/actor/EquipInfluenceData.h"
#include "game/battle/actor/TalentInfluenceData.h"
#include "game/meta/equipment/EquipBuffInfo.h"
#include "game/meta/equipment/EquipGrowFactor.h"
#include "game/meta/equipment/EquipStaticData.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TalentSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"

namespace {

// Times the rebuilding of a player's influence records against merely clearing such records.
// Furnish writes a fixed player straight into the static tables of the equipment, troop, skin,
// talent and user data classes; the Init calls are given only the output records and a troop id,
// so those tables must be filled before the timed loop. The outputs sit in one Records object
// outside the loop and are reused by each pass. The clearing benchmark needs neither the tables
// nor a runtime.
constexpr int kRoles = 30, kPieces = 6, kTalents = 40, kParts = 8;

std::shared_ptr<const EquipBuffInfo> Buff(int id, BuffType type, int count, float grow) {
    auto buff = std::make_shared<EquipBuffInfo>();
    buff->Id = id;
    buff->BuffType = type;
    buff->Count = count;
    buff->GrowPercent = grow;
    return buff;
}

RoleLevelBuff Grants(std::vector<int> ids, bool global) {
    RoleLevelBuff entry;
    entry.BuffIds = std::move(ids);
    entry.IsGlobal = global;
    return entry;
}

// Must be repeatable, because the library may call the benchmark function more than once: keyed
// entries are overwritten, while the player block and the talent list are built locally and
// assigned whole.
void Furnish() {
    // Odd ids raise MaxHP and even ids Attack, with the id as the count: buff 7 is MaxHP with
    // count 7. Every buff id used below lies within 1 to 50.
    for (int id = 1; id <= 50; ++id)
        EquipSystem::EquipBuffDic[id] = Buff(id, id % 2 ? BuffType::MaxHP : BuffType::Attack, id, 0.01f);
    UserEquipData block;
    block.OwnedTroopIds.emplace();
    block.TroopLevelDic.emplace();
    block.TroopStarDic.emplace();
    // Roles are appended rather than stored by key, so without this a second call would list each
    // one twice.
    TroopSystem::ActorInfoDic.clear();
    for (int r = 0; r < kRoles; ++r) {
        auto role = std::make_shared<ActorInfo>();
        role->Id = 101 + r;
        role->LevelBuffDic.emplace();
        // Ten entries at keys 0, 3, up to 27; the remainder plus one keeps ids within 1 to 50. For
        // r = 5 and k = 9, key 27 gets buffs 15 and 14 and is not global. Each role is given level
        // 20 below, so seven keys lie under its level and three above.
        for (int k = 0; k < 10; ++k) (*role->LevelBuffDic)[k * 3] = Grants({1 + (k + r) % 50, 1 + (k * 7) % 50}, k % 2 == 0);
        role->StarBuffDic = std::map<int, RoleLevelBuff>{{1, Grants({3}, true)}, {3, Grants({4}, false)}};
        role->StarSkillDic = std::map<int, RoleLevelBuff>{{1, Grants({5}, false)}, {4, Grants({6}, false)}};
        TroopSystem::ActorInfoDic.emplace_back(role->Id, role);
        block.OwnedTroopIds->push_back(role->Id);
        (*block.TroopLevelDic)[role->Id] = 20;
        (*block.TroopStarDic)[role->Id] = 3;
    }
    // The first role made above, and also the key under which the worn parts are stored.
    block.SelectedTroopId = 101;
    // Eight worn parts, each with two buffs.
    nlohmann::json worn = nlohmann::json::object();
    for (int p = 1; p <= kParts; ++p) {
        auto part = std::make_shared<SkinInfo>();
        part->Id = 9000 + p;
        part->Type = static_cast<PartType>(p);
        part->BuffIds = std::vector<int>{p, p + 10};
        SkinSystem::SkinInfoDic[part->Id] = part;
        worn[std::to_string(p)] = {{"StatsId", part->Id}, {"ShowId", 0}};
    }
    block.ActorUsedParts = std::map<int, JsonValue>{{101, worn}};
    UserData::userEquipData = block;

    // Each piece has a static record, a growth record keyed by its type and an equipped entry that
    // refers to the static one by id. Growth alternates, so three pieces grow Hp and three Attack.
    for (int p = 0; p < kPieces; ++p) {
        auto equip = std::make_shared<EquipStaticData>();
        equip->Id = 500 + p;
        equip->Type = static_cast<EquipPartType>(p);
        EquipBuffDataInfo entry;
        entry.BuffIds = std::vector<int>{7, 8};
        equip->QualityBuffId = std::map<int, EquipBuffDataInfo>{{0, entry}, {3, entry}};
        EquipSystem::EquipInfoDic[equip->Id] = equip;
        auto grow = std::make_shared<EquipGrowFactor>();
        grow->Type = equip->Type;
        grow->Property = p % 2 ? EquipGrowFactorType::Attack : EquipGrowFactorType::Hp;
        grow->QualityGrowInfos = std::vector<QualityGrowInfo>(6, QualityGrowInfo{100, 10, 60});
        EquipSystem::EquipGrowFactorDic[equip->Type] = grow;
        EquipSystem::EquipedEquipDic[p] = EquipDynamicData{p + 1, equip->Id, 4, 30, true, p};
    }
    std::vector<TalentSystem::Row> talents;
    for (int t = 0; t < kTalents; ++t) {
        auto talent = std::make_shared<TalentInfo>();
        talent->Attack = t;
        talent->HpPercent = 0.01f;
        // Only multiples of three carry a crit rate: 14 of the 40 rows, 0.07 in sum.
        talent->CritRate = t % 3 ? 0.0f : 0.005f;
        talents.push_back(talent);
    }
    TalentSystem::Talents = talents;
}

struct Records {
    EquipInfluenceData blessing, aura, actor, equip;
    TalentInfluenceData talent;
    TroopSystem::BuffMap actorBuffs, equipBuffs;
};

void BM_InitInfluenceData(benchmark::State& state) {
    engine::Runtime runtime;
    Furnish();
    Records r;
    const long long before = benchalloc::allocations.load();
    for (auto _ : state) {
        const int troop = TroopSystem::UsingSelectedTroopId();
        TroopSystem::InitBlessingInfluenceData(r.blessing);
        TroopSystem::InitAuraInfluenceData(r.aura, troop);
        TroopSystem::InitPlayerActorInfluenceData(r.actor, troop, r.actorBuffs);
        TroopSystem::InitPlayerTalentInfluenceData(r.talent);
        TroopSystem::InitPlayerEquipInfluenceData(r.equip, r.equipBuffs);
        benchmark::DoNotOptimize(r.actor.Hp + r.equip.Attack + r.talent.DefaultAttack);
    }
    state.counters["allocs_per_call"] =
        static_cast<double>(benchalloc::allocations.load() - before) / static_cast<double>(state.iterations());
    // The input is fixed, so this figure should stay the same between runs; a change means the
    // calculation changed.
    state.counters["hp"] = r.actor.Hp;
}
BENCHMARK(BM_InitInfluenceData)->Unit(benchmark::kMicrosecond);

void BM_ClearInfluenceRecords(benchmark::State& state) {
    Records r;
    for (auto _ : state) {
        r.blessing.Clear();
        r.aura.Clear();
        r.actor.Clear();
        r.equip.Clear();
        r.talent.Clear();
        r.actorBuffs.clear();
        r.equipBuffs.clear();
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ClearInfluenceRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

// Defines the program's main, so no other bench file linked into the same program may define one.
BENCHMARK_MAIN();
