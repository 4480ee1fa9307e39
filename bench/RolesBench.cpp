// The role screens' shown HP and attack with 30 owned roles (each with level, star and star-skill
// buffs) and the shown role dressed in 8 worn parts of two sets, read through the player record as the
// screens read it; and dressing an avatar of about 200 objects in 8 slots over 8 base parts. Targets:
// 50 µs for the shown values, 0.2 ms for the dressing.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Runtime.h"
#include "engine/object/Transform.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/TroopInfo.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/SkinSystem.h"
#include "game/meta/roles/TroopSystem.h"
#include "game/player/UserData.h"

namespace {

// Times two role-screen operations over one hand-built game state. Player empties the static
// tables, fills in buffs, parts, costume sets and levels, then moves a finished player record into
// UserData. The first benchmark asks TroopSystem for the shown HP and attack of role 101, and the
// second has SkinSystem dress that same role's avatar from the slots Worn returns. Both build
// their data before the timed loop, so the loop holds nothing but the measured call. Role id 101
// and part ids 2000 to 2007 tie the tables, the record and the avatar together and must change
// together.
constexpr int kRoles = 30;
// The index into this array is shared: Parts gives part 2000 + i the type at i, and Worn puts that
// id in the slot of the same type.
const PartType kTypes[] = {PartType::Head,  PartType::Hair,  PartType::Face,  PartType::Body,
                           PartType::Glows, PartType::Upper, PartType::Lower, PartType::Shoes};

// Odd ids raise MaxHP and even ids Attack, four of each. The list and the dictionary hold the same
// buff object, so a change through one shows in the other.
void Buffs() {
    for (int id = 1; id <= 8; ++id) {
        auto buff = std::make_shared<EquipBuffInfo>();
        buff->Id = id;
        buff->BuffType = id % 2 ? BuffType::MaxHP : BuffType::Attack;
        buff->Count = id;
        buff->GrowPercent = 0.01f;
        EquipSystem::EquipBuffInfos.push_back(buff);
        EquipSystem::EquipBuffDic[id] = buff;
    }
}

RoleLevelBuff Entry(std::vector<int> ids, bool global) {
    RoleLevelBuff buff;
    buff.BuffIds = std::move(ids);
    buff.IsGlobal = global;
    return buff;
}

// 8 parts per look, each with its buffs, in groups named after its type.
void Parts() {
    SkinSystem::SkinInfos.emplace();
    SkinSystem::ActorSkinParts.emplace();
    for (int i = 0; i < 8; ++i) {
        for (int base = 0; base < 2; ++base) {
            auto part = std::make_shared<SkinInfo>();
            // Base parts get 1000 to 1007 and go to role 101 alone; the others get 2000 to 2007
            // and go into both the list and the id lookup. Their variant names end in _1 and _2,
            // so the two never name the same object.
            part->Id = (base ? 1000 : 2000) + i;
            part->Type = kTypes[i];
            const auto& groups = SkinSystem::PartClassifications.at(kTypes[i]);
            for (const std::string& group : groups) part->Parts[group] = group + (base ? "_1" : "_2");
            part->BuffIds = std::vector<int>{1 + i % 8};
            // The shown buff is three ids further on and wraps within 1 to 8: i = 4 gives 8, i = 5
            // gives 1.
            part->ShowBuffIds = std::vector<int>{1 + (i + 3) % 8};
            part->ActorId = {101};
            if (base) (*SkinSystem::ActorSkinParts)[101].push_back(part);
            else {
                SkinSystem::SkinInfos->push_back(part);
                SkinSystem::SkinInfoDic[part->Id] = part;
            }
        }
    }
    SkinSystem::CostumeSetInfos.emplace();
    for (int s = 0; s < 2; ++s) {
        auto set = std::make_shared<CostumeSetInfo>();
        set->Id = s + 1;
        // Set 1 lists parts 2000 to 2003 and set 2 lists 2004 to 2007, so the eight slots of Worn
        // cover both sets in full.
        for (int i = 0; i < 4; ++i) set->CompatibleParts.push_back(2000 + 4 * s + i);
        set->SetBuffs[2].BuffIdS = {3};
        set->SetBuffs[4].BuffIdS = {4};
        SkinSystem::CostumeSetInfos->push_back(set);
    }
}

SkinSystem::Slots Worn() {
    SkinSystem::Slots slots;
    for (int i = 0; i < 8; ++i) slots.push_back({kTypes[i], 2000 + i, 0});
    return slots;
}

void Player() {
    // Has to come first: the library may call a benchmark function several times, and the fillers
    // below append to static lists, which would otherwise collect duplicates.
    StaticsRegistry::ResetAll();
    Buffs();
    Parts();
    TroopSystem::TroopLevelInfos.emplace();
    for (int i = 0; i < 30; ++i) TroopSystem::TroopLevelInfos->push_back({i + 1, 10, 1, i, 10 * i});
    UserEquipData block;
    block.OwnedTroopIds.emplace();
    block.TroopLevelDic.emplace();
    block.TroopStarDic.emplace();
    for (int r = 0; r < kRoles; ++r) {
        const int id = 101 + r;
        auto actor = std::make_shared<ActorInfo>();
        actor->Id = id;
        actor->LevelBuffDic.emplace();
        // Keys are 1, 6, 11, 16, 21 and 26, with the even ones global. Roles are set to level 20
        // below, so four keys lie at or under it and two above. Key 1 yields buff 2 twice, key 6
        // yields 7 and 2.
        for (int k = 1; k <= 30; k += 5) (*actor->LevelBuffDic)[k] = Entry({1 + k % 8, 2}, k % 2 == 0);
        actor->StarBuffDic = std::map<int, RoleLevelBuff>{{1, Entry({5}, true)}, {3, Entry({6}, false)}};
        actor->StarSkillDic = std::map<int, RoleLevelBuff>{{1, Entry({7}, false)}, {2, Entry({8}, false)}};
        TroopSystem::ActorInfoDic.emplace_back(id, actor);
        block.OwnedTroopIds->push_back(id);
        (*block.TroopLevelDic)[id] = 20;
        (*block.TroopStarDic)[id] = 2;
    }
    // The selected role has to be the one with base parts and worn slots, and the id the first
    // benchmark puts in its TroopInfo.
    block.SelectedTroopId = 101;
    nlohmann::json slots = nlohmann::json::object();
    for (const auto& slot : Worn())
        slots[std::string(json_record::EnumName(slot.Type))] = {{"Type", static_cast<int>(slot.Type)}, {"StatsId", slot.StatsId}, {"ShowId", 0}};
    block.ActorUsedParts = std::map<int, JsonValue>{{101, slots}};
    UserData::userEquipData = std::move(block);
}

void BM_ShownValuesOf30OwnedRoles(benchmark::State& state) {
    Player();
    TroopInfo troop;
    troop.Id = 101;
    troop.Info.emplace().maxHp = 1000;
    troop.Attack = 100;
    int hp = 0, attack = 0;
    for (auto _ : state) {
        TroopSystem::GetTroopShownHpAndAttack(&troop, hp, attack);
        benchmark::DoNotOptimize(hp);
        benchmark::DoNotOptimize(attack);
    }
    state.counters["hp"] = hp;
}
BENCHMARK(BM_ShownValuesOf30OwnedRoles)->Unit(benchmark::kMicrosecond);

// A body of two variants and every group of the eight types (with the defaults' groups) holding 10
// variants: about 200 objects.
engine::GameObject* MakeAvatar() {
    engine::GameObject* avatar = engine::GameObject::Create("Avatar");
    engine::GameObject* body = engine::GameObject::Create("Body", avatar->transform());
    engine::GameObject::Create("Body_1", body->transform());
    engine::GameObject::Create("Body_2", body->transform());
    engine::GameObject* parts = engine::GameObject::Create("Parts", avatar->transform());
    for (const auto& [type, groups] : SkinSystem::PartClassifications) {
        for (const std::string& group : groups) {
            engine::GameObject* g = engine::GameObject::Create(group, parts->transform());
            // Variants run from _1 to _10, so the _1 and _2 names used by Parts exist in each
            // group.
            for (int v = 1; v <= 10; ++v) engine::GameObject::Create(group + "_" + std::to_string(v), g->transform());
        }
    }
    return avatar;
}

void BM_DressAvatarIn8Slots(benchmark::State& state) {
    Player();
    engine::Runtime runtime;
    engine::GameObject* avatar = MakeAvatar();
    const SkinSystem::Slots slots = Worn();
    int objects = 0;
    // The list has one element and only gives the found transform a name. The total covers the
    // avatar's descendants: each group with its variants, plus 4 for Body, its two variants and
    // Parts.
    for (engine::Transform* t : {avatar->transform()->Find("Parts")})
        for (int i = 0; i < t->childCount(); ++i) objects += 1 + t->GetChild(i)->childCount();
    // Each pass applies the same slots to the same avatar, so from the second pass on this times
    // dressing it again in what it was just given.
    for (auto _ : state) benchmark::DoNotOptimize(SkinSystem::UpdateAvatar(avatar, 101, &slots, false, false));
    state.counters["objects"] = objects + 4;
}
BENCHMARK(BM_DressAvatarIn8Slots)->Unit(benchmark::kMicrosecond);

}  // namespace

// Expands to main, so this file cannot share an executable with another that has the macro, such
// as bench/SpawnEventCheckBench.cpp.
BENCHMARK_MAIN();
