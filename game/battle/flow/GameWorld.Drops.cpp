// What the battle drops, how props come to lie on the ground, and how the hero picks them up.

#include <algorithm>
#include <cmath>
#include <iterator>
#include <span>
#include <string>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/routine/Waits.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/BattleReserve.h"
#include "game/battle/flow/BlocksHandler.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/IPropMaster.h"
#include "game/battle/flow/SurvivalPropBase.h"
#include "game/battle/flow/SurvivalPropHandler.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/core/BatchBehaviourManager.h"
#include "game/core/BatchPool.h"
#include "game/core/GamePoolManager.h"
#include "game/core/GameTaskDispatcher.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/defense/WobblingStack.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

namespace {

// Decides what a defeated enemy leaves, puts it on the ground and lets the hero pick it up.
// DropEnemyRewards rolls the draw tables and passes most rows to DropPropToWorld, which queues
// them with playerUpdateManager; DropProp makes the actual prop from a pooled template. On a
// Hopeless map DropPropToWorld and DropUnitProp hand the value to the hero at once instead. The
// battlereserve functions make instances ahead for the same tables. The pick methods first collect
// into the shared list _picked and pick afterwards, since a pick can change the registries being
// walked.
constexpr int kChestIds[3] = {1000, 1001, 1002};
constexpr int kGemIds[3] = {800, 801, 802};
constexpr int kEquipDropId = 900;
constexpr int kMaterialDropId = 901;
constexpr int kBossPartyGuaranteeId = 893;
constexpr int kPropLayerMask = 1 << GameHelper::PropLayer;

// Gives null both for a table that is not loaded and for an unknown id, so callers have one case
// to test.
std::shared_ptr<PropInfo> FindProp(int id) {
    if (!GameDataManager::PropInfoDict) return nullptr;
    const auto found = GameDataManager::PropInfoDict->find(id);
    return found == GameDataManager::PropInfoDict->end() ? nullptr : found->second;
}

// A copy the drop may change.
std::shared_ptr<PropInfo> CopyOf(const PropInfo& info) { return std::make_shared<PropInfo>(info.Clone()); }

// Reads prop.Info without a test, so callers check Info first.
bool Matches(const SurvivalPropBase& prop, int propAction) {
    return propAction == static_cast<int>(PropAction::All) || static_cast<int>(prop.Info->Action) == propAction;
}

}  // namespace

// ---- Draw tables ----

int GameWorld::ChestPropId(float luck, float r) {
    // At luck 1, q is 0.02 + 0.1 = 0.12: r below 0.88 gives 1000, below 0.98 gives 1001, and the
    // last 0.02 gives 1002. At luck 0, q is 0 and the whole range below 1 goes to 1000.
    const float q = engine::Mathf::Clamp01(0.02f * luck * luck + 0.1f * luck);
    if (r < 1 - q) return kChestIds[0];
    if (r < 1 - q + 0.1f * luck) return kChestIds[1];
    return kChestIds[2];
}

int GameWorld::ExpPropId(int spawnCount, float r, bool worldBoss) {
    if (worldBoss) return kGemIds[1];
    const float n = static_cast<float>(spawnCount);
    // The share of better gems grows with the spawn count: at 20, q is 0.02 + 0.3 = 0.32, so r
    // below 0.68 gives 800, below 0.98 gives 801 and the rest 802.
    const float q = engine::Mathf::Clamp01(0.00005f * n * n + 0.015f * n);
    if (r < 1 - q) return kGemIds[0];
    if (r < 1 - q + 0.015f * n) return kGemIds[1];
    return kGemIds[2];
}

int GameWorld::SpecialPropIndex(const std::vector<int>& rarities, int a) {
    // Each index takes exactly its rarity's share of [0, total).
    for (std::size_t i = 0; i < rarities.size(); ++i) {
        // With rarities 5, 3, 2 and a = 6, a falls to 1, then to -2, which picks index 1. A draw
        // at or past the total, or an empty list, ends in -1.
        a -= rarities[i];
        if (a < 0) return static_cast<int>(i);
    }
    return -1;
}

int GameWorld::ChooseByRarity(const std::vector<std::shared_ptr<PropInfo>>& propInfos, int a) {
    for (std::size_t i = 0; i < propInfos.size(); ++i) {
        // Null rows and rarities below 1 take no share: with rarities 3, 0, 2 and a = 3, the first
        // row leaves a at 0, the second is passed over and index 2 is chosen.
        const int rarity = propInfos[i] ? propInfos[i]->Rarity : 0;
        if (rarity >= 1 && a < rarity) return static_cast<int>(i);
        a -= std::max(0, rarity);
    }
    return -1;
}

// ---- Enemy and unit drops ----

int GameWorld::DropValue(const PropInfo& info) const {
    // A row with IsResultAtDrop works its value out from the current spawn count; others use their
    // first parameter, or 0 if they have none.
    if (info.IsResultAtDrop) return info.GetResult(LevelSpawnCount);
    return info.Params && !info.Params->empty() ? info.Params->front() : 0;
}

// Elites and bosses get their own set of drops and leave early; other enemies go through separate
// rolls, so one death can give experience, equipment, material, health and coins together.
void GameWorld::DropEnemyRewards(engine::Vector3 deadPosition, EnemyGrade grade) {
    const ::MapGenerator* map = MapGenerator.Get();
    auto valid = [map](engine::Vector3 at) { return map ? map->ToVaildPosition(at, 0.5f) : at; };
    const engine::Vector3 p = valid(deadPosition);
    const MapCategory category = BigMapInfo ? BigMapInfo->Category : MapCategory::Main;
    Agent* hero = CurrentPlayer.Get();
    // From here a null hero means no luck bonus, and talent drops stay on the ground instead of
    // being picked.
    if (!engine::IsAlive(hero)) hero = nullptr;

    if (grade == EnemyGrade::Elite || grade == EnemyGrade::Boss) {
        if (BigMapInfo && BigMapInfo->IsDefenseMode) return;
        const float luck = hero && hero->StatsInfo ? hero->StatsInfo->luck : 0.0f;
        if (auto chest = FindProp(ChestPropId(luck, engine::Random::value()))) DropPropToWorld(p, std::move(chest), true, nullptr);
        // The offsets spread the drops around the body so that they don't lie on one spot;
        // DropUnitProp corrects each position for the map again.
        if (GameDataManager::DropPropInfos) DropUnitProp(p + engine::Vector3(-1, 0, 0), *GameDataManager::DropPropInfos, nullptr);
        if (GameDataManager::DropMagnetPropInfos) {
            DropUnitProp(p + engine::Vector3(1, 0, 0), *GameDataManager::DropMagnetPropInfos, nullptr);
        }
        if (grade == EnemyGrade::Boss && GameDataManager::DropHealthPropInfos) {
            DropUnitProp(p + engine::Vector3(0, 0, 1), *GameDataManager::DropHealthPropInfos, nullptr);
        }
        if (grade == EnemyGrade::Boss && category == MapCategory::BossParty) DropBossPartyEquipment(p);
        return;
    }

    if (engine::Random::value() <= StaticDatas::EnemyDropExpFactor) {
        int id = -1;
        // Only a Challenge map makes this second roll; if it fails, the enemy drops a gem as on
        // other maps.
        if (category == MapCategory::Challenge && engine::Random::value() <= StaticDatas::EnemyDropPropFactor) {
            const int a = engine::Random::Range(0, std::max(0, enemyTotalDropPropRarity));
            const int index = SpecialPropIndex(StaticDatas::EnemyDropPropRarities, a);
            if (index >= 0 && index < static_cast<int>(StaticDatas::EnemyDropPropIds.size())) {
                id = StaticDatas::EnemyDropPropIds[static_cast<std::size_t>(index)];
            }
        } else {
            const bool worldBoss = category == MapCategory::WorldBoss;
            id = ExpPropId(LevelSpawnCount, worldBoss ? 0.0f : engine::Random::value(), worldBoss);
        }
        if (auto row = FindProp(id)) DropPropToWorld(p, std::move(row), false, nullptr);
    }

    if (category == MapCategory::Main || category == MapCategory::Challenge) {
        // Made with DropProp rather than queued, because DoPick needs the prop itself right away.
        auto talentDrop = [this, hero, deadPosition](int id, engine::Vector3 offset) {
            const std::shared_ptr<PropInfo> row = FindProp(id);
            if (!row) {
                engine::Debug::LogError("DropEnemyProp: prop " + std::to_string(id) + " is missing; no talent drop");
                return;
            }
            SurvivalPropBase* prop = DropProp(deadPosition + offset, *row, false, nullptr);
            if (prop && hero) prop->DoPick(hero, nullptr);
        };
        // The rate is tested before the draw because a draw of exactly 0 would pass against a rate
        // of 0.
        if (LevelDropEquipCount < StaticDatas::MaxEnemyDropEquipCount && TalentProperty.DropEquipRate > 0 &&
            engine::Random::value() <= TalentProperty.DropEquipRate) {
            talentDrop(kEquipDropId, engine::Vector3(-1, 0, 0));
        }
        if (TalentProperty.DropEquipMaterialRate > 0 && engine::Random::value() <= TalentProperty.DropEquipMaterialRate) {
            talentDrop(kMaterialDropId, engine::Vector3(1, 0, 0));
        }
    }

    if (TalentProperty.DropHPRate > 0 && TalentProperty.DropHPRate >= engine::Random::value()) {
        if (auto row = FindProp(StaticDatas::EnemyDropHPPropId)) {
            DropPropToWorld(valid(deadPosition + engine::Vector3(0, 0, 1)), std::move(row), false, nullptr);
        }
    }

    const float coinChance = TalentProperty.DropCoinRate + SkillProperty.DropCoinChance;
    if (coinChance > 0 && coinChance >= engine::Random::value()) {
        if (auto row = FindProp(StaticDatas::EnemyDropCoinPropId)) {
            // The coin row with the battle's coin factor, made again only when the factor moves: the
            // queued drops only read their rows.
            const float factor = SkillProperty.DropCoinFactor + static_cast<float>(TalentProperty.DropCoinFactor);
            if (!coinDropRow_ || coinDropSource_ != row || coinDropRow_->CountFactor != factor) {
                // A new copy, not a change to the old one: drops still in the queue share the old
                // row and must keep the factor they were dropped with.
                coinDropRow_ = CopyOf(*row);
                coinDropRow_->CountFactor = factor;
                coinDropSource_ = row;
            }
            DropPropToWorld(valid(deadPosition + engine::Vector3(0, 0, -1)), coinDropRow_, false, nullptr);
        }
    }
}

void GameWorld::DropBossPartyEquipment(engine::Vector3 p) {
    BossPartyDropEquipInfos.clear();
    if (GameDataManager::DropBossPartyEquipmentPiece) {
        for (const auto& piece : GameHelper::GetRandomPropInfos(*GameDataManager::DropBossPartyEquipmentPiece)) {
            if (piece) BossPartyDropEquipInfos.push_back(piece->Clone());
        }
    }
    int id = -1;
    // The guaranteed prop comes only when BossPartyCount is above the threshold, and not again
    // while isBossPartyDropped stays set; otherwise the id is drawn at random.
    if (UserData::BossPartyCount > StaticDatas::BossPartyMustEquip && !isBossPartyDropped) {
        id = kBossPartyGuaranteeId;
        isBossPartyDropped = true;
    } else if (GameDataManager::PropBossPartyEqupimentProDic) {
        id = GameHelper::GetRandomPropEquipmentInfos(*GameDataManager::PropBossPartyEqupimentProDic);
    }
    const std::shared_ptr<PropInfo> extra = FindProp(id);
    if (!extra) {
        // The equipment must exist; without it the boss drops none of it rather than a part.
        engine::Debug::LogError("DropEnemyProp: boss-party equipment prop " + std::to_string(id) + " is missing");
        BossPartyDropEquipInfos.clear();
        return;
    }
    BossPartyDropEquipInfos.push_back(extra->Clone());
    std::vector<engine::Ref<SurvivalPropBase>> dropped;
    for (std::size_t i = 0; i < BossPartyDropEquipInfos.size(); ++i) {
        // The props lie in a row along z: index 0 at 1 from p, index 2 at 3.
        const engine::Vector3 at = p + engine::Vector3(0, 0, 1) + engine::Vector3(0, 0, static_cast<float>(i));
        if (SurvivalPropBase* prop = DropProp(at, BossPartyDropEquipInfos[i], false, nullptr)) dropped.emplace_back(prop);
    }
    // A routine needs an active object to run on; on an inactive one the props are left on the
    // ground.
    if (isActiveAndEnabled()) _pickAllAfterDelay = StartRoutine(PickAllAfterDelay(std::move(dropped)));
}

// Takes the list by value, so that the coroutine owns it after the caller's own list is gone.
engine::Routine GameWorld::PickAllAfterDelay(std::vector<engine::Ref<SurvivalPropBase>> props) {
    co_await engine::WaitForSeconds(0.5f);
    for (const engine::Ref<SurvivalPropBase>& ref : props) {
        // Looked up again after the wait and for each prop, since a prop or the hero may have gone
        // meanwhile.
        SurvivalPropBase* prop = ref.Get();
        Agent* hero = CurrentPlayer.Get();
        if (prop && prop->IsAliving() && engine::IsAlive(hero)) prop->DoPick(hero, nullptr);
    }
}

void GameWorld::DropUnitProp(engine::Vector3 position, const std::vector<std::shared_ptr<PropInfo>>& propInfos,
                             IPropMaster* master) {
    const engine::Vector3 p = MapGenerator ? MapGenerator->ToVaildPosition(position, 0.5f) : position;
    int total = 0;
    // Negative rarities count as 0 here as in ChooseByRarity, so the draw and the choice share the
    // same total. With a total of 0 nothing is chosen.
    for (const auto& info : propInfos) total += info ? std::max(0, info->Rarity) : 0;
    const int a = total > 0 ? engine::Random::Range(0, total) : 0;
    const int chosen = ChooseByRarity(propInfos, a);
    if (chosen < 0) return;
    const std::shared_ptr<PropInfo>& row = propInfos[static_cast<std::size_t>(chosen)];
    const PropInfo& info = *row;
    if (BigMapInfo && BigMapInfo->Category == MapCategory::Hopeless) {
        if (Agent* hero = CurrentPlayer.Get(); engine::IsAlive(hero)) {
            hero->OnDropPicked(info, info.GetResult(LevelSpawnCount));
        }
    } else {
        DropPropToWorld(p, row, false, master);
    }
    // The master hears of the drop once a row is chosen, even if it went straight to the hero or
    // is still waiting in the queue.
    if (master) master->OnPropAdded(info);
}

// Takes a shared row because the prop is made later: ownership has to last until the queue is
// worked off.
void GameWorld::DropPropToWorld(engine::Vector3 position, std::shared_ptr<PropInfo> info, bool tip,
                                IPropMaster* master) {
    if (!info) {
        engine::Debug::LogError("DropPropToWorld: a drop without a prop row is ignored");
        return;
    }
    if (BigMapInfo && BigMapInfo->Category == MapCategory::Hopeless) {
        if (Agent* hero = CurrentPlayer.Get(); engine::IsAlive(hero)) hero->OnDropPicked(*info, DropValue(*info));
        return;
    }
    if (!playerUpdateManager) return;
    playerUpdateManager->AddGameDropInfo(GameDropInfo{position, std::move(info), tip, master});
}

namespace {

// The props' batch entries for `count` props made ahead, filed as they come to lie on the ground.
void ReservePropEntries(int count) {
    if (BatchBehaviourManager* batches = BatchBehaviourManager::Instance()) {
        batches->Reserve<SurvivalPropBase>(static_cast<std::size_t>(count));
    }
}

}  // namespace

// Each of the three gem kinds gets count instances, because any one kind could make up all the
// drops: a count of 40 prepares up to 120.
void battlereserve::EnemyDrops(int count) {
    if (count <= 0) return;
    // Every gem made ahead may be flying to the hero at once, and land in one frame with a task each.
    SurvivalPropHandler::KeepFlightFrames(count * static_cast<int>(std::size(kGemIds)));
    Game::Utils::GameTaskDispatcher::Reserve(count * static_cast<int>(std::size(kGemIds)));
    std::string name;
    for (const int id : kGemIds) {
        const std::shared_ptr<PropInfo> row = FindProp(id);
        if (!row) continue;
        name.assign(Texts::PropPath);
        name += row->Prefab;
        battlereserve::Template(name, count, [&](engine::GameObject& gem) {
            if (SurvivalPropBase* prop = gem.GetComponent<SurvivalPropBase>()) prop->PrepareAsleep(*row);
        });
        ReservePropEntries(count);
    }
}

// Each death or drop point can draw any row of its list, so every row is reserved for the full
// count, not for its share of the rarity.
void battlereserve::GroundDrops(int eliteDeaths, int bossDeaths, int dropPoints) {
    // By template, in the order first met: how many, and the row its instances are prepared with.
    struct Bound {
        std::string name;
        int count = 0;
        // Doesn't own the row: the prop table and the drop lists do, and they must stay unchanged
        // until the templates are made below.
        const PropInfo* row = nullptr;
    };
    std::vector<Bound> bounds;
    const auto add = [&](const PropInfo& row, int count) {
        if (count <= 0) return;
        std::string name = std::string(Texts::PropPath) + row.Prefab;
        // Rows with the same prefab share a template, so their counts add up: 5 and 3 become one
        // entry of 8. The first row met prepares all of them.
        const auto known = std::find_if(bounds.begin(), bounds.end(), [&](const Bound& b) { return b.name == name; });
        if (known != bounds.end()) known->count += count;
        else bounds.push_back({std::move(name), count, &row});
    };
    for (const int id : kChestIds) {
        if (const std::shared_ptr<PropInfo> row = FindProp(id)) add(*row, eliteDeaths);
    }
    const auto addList = [&](const decltype(GameDataManager::DropPropInfos)& list, int count) {
        if (!list) return;
        for (const auto& row : *list) {
            if (row) add(*row, count);
        }
    };
    // This list serves both elite deaths and drop points: 4 deaths and 6 points reserve 10 of each
    // row.
    addList(GameDataManager::DropPropInfos, eliteDeaths + dropPoints);
    addList(GameDataManager::DropMagnetPropInfos, eliteDeaths);
    addList(GameDataManager::DropHealthPropInfos, bossDeaths);
    for (const Bound& bound : bounds) {
        battlereserve::Template(bound.name, bound.count, [&](engine::GameObject& made) {
            if (SurvivalPropBase* prop = made.GetComponent<SurvivalPropBase>()) prop->PrepareAsleep(*bound.row);
        });
        ReservePropEntries(bound.count);
    }
    if (GameWorld::links.ReserveChestTips) GameWorld::links.ReserveChestTips(eliteDeaths);
    // Every drop point round the hero may fall due at one respawn check and queue its drop.
    if (GameWorld* world = GameWorld::Instance(); world && world->playerUpdateManager) {
        world->playerUpdateManager->ReserveDrops(dropPoints);
    }
}

// ---- Props on the ground ----

SurvivalPropBase* GameWorld::DoDropProp(engine::Vector3 position, const PropInfo& info, bool tip, IPropMaster* master) {
    if (GameWorld* world = Instance()) return world->DropProp(position, info, tip, master);
    return SpawnProp ? SpawnProp(position, info, tip, master) : nullptr;
}

SurvivalPropBase* GameWorld::DropProp(engine::Vector3 position, const PropInfo& info, bool tip, IPropMaster* master) {
    // The hook replaces the whole method, with its ground check, toss and global limit.
    if (SpawnProp) return SpawnProp(position, info, tip, master);
    const engine::Vector3 p = MapGenerator ? MapGenerator->ToVaildPosition(position, 0.5f) : position;
    // The template's name is built in a kept buffer: a drop allocates nothing for it once warm.
    static std::string name;
    name.assign(Texts::PropPath);
    name += info.Prefab;
    // The template is looked up first, so a row whose prefab has none ends in the warning below
    // and not in a spawn.
    engine::Transform* spawned = GamePoolManager::instance.IsTemplateExists(name)
                                     ? GamePoolManager::instance.Spawn(name, p, engine::Quaternion::identity, true)
                                     : nullptr;
    SurvivalPropBase* prop = spawned ? spawned->GetComponent<SurvivalPropBase>() : nullptr;
    if (!prop) {
        if (spawned) GamePoolManager::instance.Despawn(spawned, 0, false);
        // The battle goes on without it.
        engine::Debug::LogWarning("DoDropProp: prop " + std::to_string(info.Id) + " has no template " + name);
        return nullptr;
    }
    prop->GroupId = AgentUtils::GroupEnemyId;
    prop->Init(info, master);
    if (engine::Rigidbody* body = prop->Rig.Get()) {
        body->isKinematic = false;
        // A random vector of length up to 1 plus up has a vertical part from 0 to 2, so the toss
        // rises at 0 to 5 and never points down.
        body->velocity = (engine::Random::insideUnitSphere() + engine::Vector3::up) * 2.5f;
    }
    prop->DropResult = info.GetResult(LevelSpawnCount);
    if (!info.GlobalCountKey.empty()) AddGlobalCountProp(info.GlobalCountKey, prop);
    if (tip && links.ShowPropTip) links.ShowPropTip(prop);
    return prop;
}

// Keeps the live props of one key within their limit by ending the oldest, which is the front
// since new ones join at the back.
void GameWorld::AddGlobalCountProp(const std::string& key, SurvivalPropBase* prop) {
    std::vector<engine::Ref<SurvivalPropBase>>& live = GlobalCountPropDic[key];
    // Ended props are taken out first, or they would count against the limit and push out a live
    // one.
    std::erase_if(live, [](const engine::Ref<SurvivalPropBase>& item) { return !item || !item->IsAliving(); });
    // The test for empty protects front() when the limit is 0 or less. With a limit of 3 and 3
    // live, one goes and the new prop makes 3 again.
    if (!live.empty() && static_cast<int>(live.size()) >= GameDataManager::GetGlobalCount(key)) {
        // A copy, not a reference, because ForceDestroy can take the front element out of the
        // list.
        const engine::Ref<SurvivalPropBase> oldest = live.front();
        // Its removal takes it out of the list; a prop of another life would not, so make sure.
        oldest->ForceDestroy();
        if (!live.empty() && live.front() == oldest) live.erase(live.begin());
    }
    live.emplace_back(prop);
}

void GameWorld::RemoveGlobalCountProp(const std::string& key, SurvivalPropBase* prop) {
    const auto found = GlobalCountPropDic.find(key);
    if (found == GlobalCountPropDic.end() || !prop) return;
    std::erase_if(found->second, [prop](const engine::Ref<SurvivalPropBase>& item) { return item.Get() == prop; });
}

// ---- Picking ----

void GameWorld::DoPlayerPick(float radius, int propAction) {
    Agent* hero = CurrentPlayer.Get();
    if (!engine::IsAlive(hero)) return;
    const engine::Vector3 feet = hero->FeetPosition();
    _picked.clear();
    // A positive radius asks physics for what is near; 0 or less walks the whole prop registry,
    // which pulls in props from any distance.
    if (radius > 0) {
        const int count = engine::Physics::OverlapSphereNonAlloc(feet, radius, std::span<engine::Collider*>(_pickHits),
                                                                 kPropLayerMask, engine::QueryTriggerInteraction::Ignore);
        for (int i = 0; i < count; ++i) {
            SurvivalPropBase* prop = BatchPool<SurvivalPropBase>::Get(_pickHits[static_cast<std::size_t>(i)]);
            if (!prop || !prop->IsAliving() || !prop->Info || !Matches(*prop, propAction)) continue;
            const float d = engine::Vector3::Distance(feet, prop->transform()->position());
            const float pickRadius = prop->Info->PickRadius;
            // A row with its own PickRadius goes by that alone. Otherwise only chests have a
            // limit: with a chest radius of 2 and a body radius of 0.5, one at 2.4 is taken and
            // one at 2.5 is not.
            const bool take = pickRadius > 0 ? d <= pickRadius
                                             : !(prop->Info->Action == PropAction::Chest &&
                                                 d >= StaticDatas::PlayerChestRadius + hero->BodyRadius);
            if (take) _picked.emplace_back(prop);
        }
    } else {
        // Room for every prop, so that a pull of the whole ground grows the list only at a new peak.
        _picked.reserve(static_cast<std::size_t>(BatchPool<SurvivalPropBase>::Count()));
        for (SurvivalPropBase* prop : BatchPool<SurvivalPropBase>::All()) {
            if (!prop->IsAliving() || !prop->Info || !Matches(*prop, propAction)) continue;
            const float d = engine::Vector3::Distance(feet, prop->transform()->position());
            // Chests keep their limit even in a pull of the whole ground, here without the body
            // radius added.
            if (prop->Info->Action == PropAction::Chest && d >= StaticDatas::PlayerChestRadius) continue;
            _picked.emplace_back(prop);
        }
    }
    // Picked after the walk: a pick may end a prop and change the registries walked.
    for (const engine::Ref<SurvivalPropBase>& ref : _picked) {
        if (SurvivalPropBase* prop = ref.Get(); prop && prop->IsAliving()) prop->DoPick(hero, nullptr);
    }
    _picked.clear();
}

void GameWorld::DoPlayerPickResource(float radius) {
    Agent* hero = CurrentPlayer.Get();
    if (!engine::IsAlive(hero) || hero->IsUseTool || hero->IsStackFull()) return;
    const WobblingStack* stack = hero->Stack();
    // Raised by radius and widened by half: with radius 2 the sphere has its centre 2 above the
    // feet and a radius of 3, so it reaches from 1 below them to 5 above.
    const engine::Vector3 centre = hero->FeetPosition() + engine::Vector3::up * radius;
    const int count = engine::Physics::OverlapSphereNonAlloc(centre, radius * 1.5f, std::span<engine::Collider*>(_pickHits),
                                                             kPropLayerMask, engine::QueryTriggerInteraction::Ignore);
    _picked.clear();
    for (int i = 0; i < count; ++i) {
        BlocksHandler* block = BatchPool<BlocksHandler>::Get(_pickHits[static_cast<std::size_t>(i)]);
        if (!block || !block->IsAliving() || !block->Info || block->Info->Action != PropAction::Blocks ||
            block->IsActing) {
            continue;
        }
        // A block the hero put down itself stays where it is.
        if (stack && block->Master == static_cast<const IPropMaster*>(stack)) continue;
        _picked.emplace_back(block);
    }
    for (const engine::Ref<SurvivalPropBase>& ref : _picked) {
        if (SurvivalPropBase* block = ref.Get(); block && block->IsAliving()) {
            block->DoPickResource(hero, block->transform(), true);
        }
    }
    _picked.clear();
}

// Works only with Hyper's IsAutoPickCoin on, and at most once per 1 of GameTime, which FixedUpdate
// stops advancing while the battle is suspended.
void GameWorld::DoPlayerAutoPick() {
    if (!Hyper || !Hyper->IsAutoPickCoin || GameTime - lastPlayerAutoPickTime < 1) return;
    // Stamped before the tests below, so a try without a hero or coins also waits for the next
    // interval.
    lastPlayerAutoPickTime = GameTime;
    Agent* hero = CurrentPlayer.Get();
    const std::map<int, float>* coins = SurvivalPropBase::GetPropsFromCache(PropAction::Coin);
    if (!engine::IsAlive(hero) || !coins) return;
    _picked.clear();
    _picked.reserve(coins->size());
    for (const auto& [id, dropped] : *coins) {
        // The cache maps a prop's id to the GameTime of its drop: a coin dropped at 30 is left at
        // 39.5 and taken from 40 on.
        if (GameTime - dropped < 10) continue;
        if (SurvivalPropBase* prop = BatchPool<SurvivalPropBase>::Get(id); prop && prop->IsAliving()) _picked.emplace_back(prop);
    }
    // The cache changes as props go: picked after the walk.
    for (const engine::Ref<SurvivalPropBase>& ref : _picked) {
        if (SurvivalPropBase* prop = ref.Get(); prop && prop->IsAliving()) prop->DoPick(hero, nullptr);
    }
    _picked.clear();
}
