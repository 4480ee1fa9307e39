// The offers of the skill choice, the defense skills and the chests, and granting a chosen one: weapons
// and passives, evolutions, props, coins and defense skills.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/Extensions.h"
#include "game/core/Format.h"
#include "game/core/MathUtils.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecord.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/data/TroopInfo.h"
#include "game/meta/equipment/EquipSystem.h"

namespace {

// Both fallback props are offered together, one of each, when a choice has found neither an
// evolution nor a drawable skill.
constexpr int kFallbackPropFull = 1010;
constexpr int kFallbackPropHurt = 808;
// Only the text of this prop is used; a coin offer itself carries the id 0.
constexpr int kCoinDescPropId = 1011;
// The amount before the hero's greed, which GrantGameReward applies when the coins are paid out.
constexpr int kChestCoinCount = 50;
constexpr int kDefenseOfferCount = 3;

bool Contains(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }
// A list that is not set contains nothing.
bool Contains(const std::optional<std::vector<int>>& ids, int id) { return ids && Contains(*ids, id); }

// GetBattleRewards handles every other type as a passive, with the passive slots and lists.
bool IsActiveWeapon(EquipType type) { return type == EquipType::Weapon || type == EquipType::SuperWeapon; }

// Null stands for "no hero" throughout the rewards: the offers then fall back to props or coins,
// or stay empty of skills.
Agent* LiveHero() {
    Agent* hero = GameWorld::CurrentPlayer.Get();
    return engine::IsAlive(hero) ? hero : nullptr;
}

// A missing hero owns nothing, so callers can ask without testing the hero first.
std::shared_ptr<EquipInfo> Owned(const Agent* hero, int id) { return hero ? hero->GetSlotInfo(id) : nullptr; }

// The levels left before the record is at its maximum, its current one included.
int RemainingLevels(const EquipInfo& record) {
    // With 5 levels and a record at level 3 the result is 5 - 3 + 1 = 3.
    const int count = record.levels ? static_cast<int>(record.levels->size()) : 0;
    return count - record.level + 1;
}

int LevelCount(const EquipInfo& record) { return record.levels ? static_cast<int>(record.levels->size()) : 0; }

// An offer written over `offer`: of its earlier use only the text's room is kept, so that a list of
// offers written again each choice allocates nothing for their texts once warm.
void Offer(SurvivalRewardInfo& offer, SurvivalRewardType type, int id, int count, std::string_view desc) {
    // The string is taken out before the reset below, which would otherwise throw its buffer away.
    std::string text = std::move(offer.RewardDesc);
    // Every other field returns to its default, so an offer reused from an earlier choice keeps
    // none of its old merge ids or rate.
    offer = SurvivalRewardInfo{};
    text.assign(desc);
    offer.RewardDesc = std::move(text);
    offer.Type = type;
    offer.Id = id;
    offer.Count = count;
}

SurvivalRewardInfo Offer(SurvivalRewardType type, int id, int count, std::string_view desc) {
    SurvivalRewardInfo offer;
    Offer(offer, type, id, count, desc);
    return offer;
}

// Passives are offered this way too: GrantGameReward hands the id to EquipWeapon for either kind.
void WeaponOffer(SurvivalRewardInfo& offer, const EquipInfo& record) {
    Offer(offer, SurvivalRewardType::Weapon, record.ID, 1, Localisation::TextView(record.description));
}

SurvivalRewardInfo WeaponOffer(const EquipInfo& record) {
    SurvivalRewardInfo offer;
    WeaponOffer(offer, record);
    return offer;
}

// The offer carries the id of the weapon to be evolved, not of the evolved one; ChooseSuperWeapon
// looks that up from the agent's own record. BaseInfo must be set.
void EvolutionOffer(SurvivalRewardInfo& offer, const MergeEvoData& evolution) {
    Offer(offer, SurvivalRewardType::EvolveWeapon, evolution.BaseInfo->ID, 1,
          Localisation::TextView(evolution.BaseInfo->description));
    // Set after Offer, which resets the whole record and would clear these ids.
    offer.EvoMergeEquipIds = evolution.MergeIds;
}

SurvivalRewardInfo EvolutionOffer(const MergeEvoData& evolution) {
    SurvivalRewardInfo offer;
    EvolutionOffer(offer, evolution);
    return offer;
}

// An unknown prop still makes an offer, with an empty text.
void PropOffer(SurvivalRewardInfo& offer, int id, int count) {
    const std::shared_ptr<PropInfo> prop = GameDataManager::GetPropInfo(id);
    Offer(offer, SurvivalRewardType::Prop, id, count, prop ? Localisation::TextView(prop->Desc) : std::string_view());
}

SurvivalRewardInfo CoinOffer() {
    const std::shared_ptr<PropInfo> label = GameDataManager::GetPropInfo(kCoinDescPropId);
    return Offer(SurvivalRewardType::Coin, 0, kChestCoinCount, label ? Localisation::TextView(label->Desc) : std::string_view());
}

// The next offer of a list written over again from its start.
SurvivalRewardInfo& NextOffer(std::vector<SurvivalRewardInfo>& list, std::size_t& used) {
    // Grows the list only when its old offers are used up. The returned reference holds until the
    // next call, as growing may move the offers; the caller cuts off what lies beyond `used` at
    // the end.
    if (used == list.size()) list.emplace_back();
    return list[used++];
}

// The evolved weapon of the record is wanted: it has one and the hero does not own it yet.
bool WantsEvolution(const Agent* hero, const EquipInfo& record) {
    return record.addEvolvedWeapon > 0 && !Owned(hero, record.addEvolvedWeapon);
}

// Used as the component test of FindEvoMerge where a weapon part must already be fully raised.
bool IsAtMaximum(const EquipInfo& record) { return !record.IsWeaponUpgradeable(); }

// One weighted draw of the skill choice. The pool lists new weapons, upgradeable weapons, new passives
// and upgradeable passives; an entry weighs 1 when it would be new and 2 when it would be raised, in the
// total and in the walk alike, so a draw always lands on an entry. Each entry takes exactly its weight's
// share of [0, total): a draw equal to the weight belongs to the next entry.
struct ChoiceDraw {
    // The caller fills each list and its weight together: the weight is the list's length times 1
    // for new entries and times 2 for upgradeable ones. Draw takes an entry's weight away along
    // with its id.
    std::vector<int> newWeapons, upgradeWeapons, newPassives, upgradePassives;
    int wNewWeapon = 0, wUpgradeWeapon = 0, wNewPassive = 0, wUpgradePassive = 0;
    // Draw does not lower these: with one free slot, a choice can still offer several new weapons.
    int freeWeapon = 0, freePassive = 0;

    // One pool place with the way back to the list and weight it came from, so that Draw can take
    // it out of both.
    struct Entry {
        int id;
        std::vector<int>* list;
        int* listWeight;
        int weight;
        bool takeable;
    };

    void Reserve(std::size_t count) {
        for (std::vector<int>* list : {&newWeapons, &upgradeWeapons, &newPassives, &upgradePassives}) list->reserve(count);
        pool.reserve(count);
    }

    // Empty again, its lists keeping their room for the next choice.
    void Reset() {
        // Clearing rather than replacing the vectors keeps the room made by Reserve.
        for (std::vector<int>* list : {&newWeapons, &upgradeWeapons, &newPassives, &upgradePassives}) list->clear();
        wNewWeapon = wUpgradeWeapon = wNewPassive = wUpgradePassive = 0;
        freeWeapon = freePassive = 0;
        pool.clear();
    }

    // The id taken by one draw, or 0 when nothing in the pool can be taken.
    int Draw() {
        // The pool is built anew from what the lists still hold, so an id taken by an earlier draw
        // of the same choice no longer takes part.
        pool.clear();
        // A zero weight leaves the whole list out of the pool, so new weapons take no share of the
        // draw when no slot is free for them.
        if (freeWeapon < 1 || newWeapons.empty()) wNewWeapon = 0;
        if (freePassive < 1 || newPassives.empty()) wNewPassive = 0;
        const bool mayTakeNewWeapon = freeWeapon >= 1 && wNewWeapon >= 1;
        const bool mayTakeNewPassive = freePassive >= 1 && wNewPassive >= 1;
        if (wNewWeapon > 0) Add(newWeapons, wNewWeapon, 1, mayTakeNewWeapon, true);
        Add(upgradeWeapons, wUpgradeWeapon, 2, true, false);
        if (wNewPassive > 0) Add(newPassives, wNewPassive, 1, mayTakeNewPassive, false);
        Add(upgradePassives, wUpgradePassive, 2, true, false);
        int total = 0;
        for (const Entry& entry : pool) total += entry.weight;
        // Every weight spent: a draw in [0, 0) has nothing to land on.
        if (total <= 0) return 0;
        // With two new weapons A and B and an upgradeable C the weights are 1, 1 and 2 and the
        // total is 4. A draw of 0 lands on A, 1 on B, and 2 or 3 on C: for 3, taking off 1 twice
        // leaves 1, which is below C's weight.
        int r = engine::Random::Range(0, total);
        std::size_t landed = 0;
        while (landed + 1 < pool.size() && r >= pool[landed].weight) {
            r -= pool[landed].weight;
            ++landed;
        }
        // An entry that cannot be taken passes the draw on to the next one, round to the first.
        for (std::size_t step = 0; step < pool.size(); ++step) {
            // The remainder wraps the walk, so each entry is tried once, starting from the one
            // landed on.
            Entry& entry = pool[(landed + step) % pool.size()];
            if (!entry.takeable) continue;
            // The pool was filled from this list in the same call, so the id is still in it. The
            // entry lives in the pool and stays valid after the erase.
            entry.list->erase(std::find(entry.list->begin(), entry.list->end(), entry.id));
            *entry.listWeight -= entry.weight;
            return entry.id;
        }
        // Reached when the pool holds nothing but super weapons the hero does not own.
        return 0;
    }

private:
    // The entries point into this object's own lists and weights and are meant for one Draw only.
    std::vector<Entry> pool;

    // `asNew`: the list of new weapons, whose super weapons are never taken as new.
    void Add(std::vector<int>& list, int& listWeight, int weight, bool takeable, bool asNew) {
        // A super weapon listed as new is added all the same, with its weight but not takeable.
        // Its share passes to the next takeable entry: in a pool of such a weapon (1), A (1) and C
        // (2), A gets 2 of the 4 values.
        for (int id : list) {
            const std::shared_ptr<EquipInfo> record = GameDataManager::GetEquipInfo(id);
            const bool super = record && record->weaponType == EquipType::SuperWeapon;
            pool.push_back({id, &list, &listWeight, weight, takeable && !(asNew && super)});
        }
    }
};

// The skill choice's working lists, kept from one choice to the next (main thread), and the line a
// grant or a found evolution logs.
struct ChoiceLists {
    // GetBattleRewards empties these lists before it fills them. GetChestRewards builds its own
    // and shares only the log line, through FindEvoMerge.
    ChoiceDraw draw;
    std::vector<MergeEvoData> evolutions;
    std::vector<int> candidates;
    std::string logLine;
};

ChoiceLists& Lists() {
    // FindEvoMerge and GrantGameReward overwrite the same log line, each passing it to the log
    // right after formatting it.
    static ChoiceLists lists;
    return lists;
}

// Every list holds at most the skills of the table: room for all of them once, so that no choice
// grows one.
void ReserveChoiceLists() {
    ChoiceLists& lists = Lists();
    const auto& table = GameDataManager::EquipInfos();
    // The capacity of `candidates` stands for all the lists, as it is reserved together with them;
    // once it covers the table, a call ends here. Without a table nothing is reserved.
    if (!table || lists.candidates.capacity() >= table->size()) return;
    lists.draw.Reserve(table->size());
    lists.candidates.reserve(table->size());
    lists.evolutions.reserve(table->size());
}

}  // namespace

void GameWorld::KeepRewardRoom() {
    // Meant for battle setup, so that neither the choices nor their log lines have to grow a
    // buffer during play.
    ReserveChoiceLists();
    // "Game reward: <type>:<id>:<count>" and "find evo weapon:<id>: <id>", each number at most 11 long.
    constexpr std::size_t kNumber = 11;
    std::size_t longest = 0;
    // The null pointer only tells which enum's names are wanted.
    for (const auto& entry : ScJsonEnumNames(static_cast<const SurvivalRewardType*>(nullptr)).entries) {
        longest = std::max(longest, entry.name.size());
    }
    // The fixed text is 15 characters; with a longest name of 12, the line needs 15 + 12 + 22 =
    // 49.
    const std::size_t grant = std::string_view("Game reward: ::").size() + longest + 2 * kNumber;
    const std::size_t evolution = std::string_view("find evo weapon:: ").size() + 2 * kNumber;
    Lists().logLine.reserve(std::max(grant, evolution));
}

// Appends at most one evolution for `info`, when the hero owns the parts it asks for. The parts
// are read from the first form present: WeaponIds with two or more ids, all needed; else
// MergeEquipIds, one being enough; else the single MergeEquipId. A passive part only has to be
// owned, while a weapon part must also pass `componentTest`, if there is one. Whether `info`
// itself is ready to evolve is for the caller to check.
void GameWorld::FindEvoMerge(std::vector<MergeEvoData>& evolutions, const std::shared_ptr<EquipInfo>& info,
                             const std::function<bool(const EquipInfo&)>& componentTest) {
    if (!info) return;
    const Agent* hero = LiveHero();
    // A weapon that is already the base of a found evolution cannot also be a part of another. If
    // A needs B and B needs A, finding A first rules B out, since its part A is to be evolved
    // itself.
    const auto basedOn = [&evolutions](int id) {
        return std::any_of(evolutions.begin(), evolutions.end(),
                           [id](const MergeEvoData& e) { return e.BaseInfo && e.BaseInfo->ID == id; });
    };
    const auto weaponComponent = [&](const EquipInfo& m) {
        // An owned super weapon never counts as a part, being neither of the two accepted types.
        return m.weaponType == EquipType::Weapon && !basedOn(m.ID) && (!componentTest || componentTest(m));
    };
    const std::size_t before = evolutions.size();
    if (info->WeaponIds && info->WeaponIds->size() >= 2) {
        // Three ids with two of them owned give no evolution, and the other two forms are not
        // tried either. A list of a single id does not come here but goes on to them.
        std::size_t count = 0;
        for (int c : *info->WeaponIds) {
            const std::shared_ptr<EquipInfo> m = Owned(hero, c);
            if (m && (m->weaponType == EquipType::Equip || weaponComponent(*m))) ++count;
        }
        if (count == info->WeaponIds->size()) evolutions.emplace_back(info, info->WeaponIds);
    } else if (info->MergeEquipIds && !info->MergeEquipIds->empty()) {
        // The first part in list order that fits is named, and the search stops there; one that is
        // missing or fails the test lets the next be tried.
        for (int c : *info->MergeEquipIds) {
            const std::shared_ptr<EquipInfo> m = Owned(hero, c);
            if (!m) continue;
            if (m->weaponType == EquipType::Equip || weaponComponent(*m)) {
                evolutions.emplace_back(info, m->ID);
                break;
            }
        }
    } else if (const std::shared_ptr<EquipInfo> m = Owned(hero, info->MergeEquipId)) {
        if (m->weaponType == EquipType::Equip || weaponComponent(*m)) evolutions.emplace_back(info, m->ID);
    }
    // Logs only when this call added something; entries from earlier calls do not count.
    if (evolutions.size() > before) {
        std::string& line = Lists().logLine;
        FormatInto(line, "find evo weapon:{0}: {1}", info->ID, info->MergeEquipId);
        engine::Debug::Log(line);
    }
}

// For callers that keep no list of their own; passing the same list again and again to the other
// form spares its allocations.
std::vector<SurvivalRewardInfo> GameWorld::GetBattleRewards(int& rewardWeaponCount) {
    std::vector<SurvivalRewardInfo> rewards;
    GetBattleRewards(rewardWeaponCount, rewards);
    return rewards;
}

// Candidate skills are sorted into the draw's lists, and weapons at their maximum are looked up
// for evolutions. One evolution, if found, takes the first place, weighted draws fill the rest,
// and props stand in when both give nothing. `rewards` is overwritten from its start;
// `rewardWeaponCount` counts skill and evolution offers, not props.
void GameWorld::GetBattleRewards(int& rewardWeaponCount, std::vector<SurvivalRewardInfo>& rewards) {
    rewardWeaponCount = 0;
    std::size_t used = 0;
    const Agent* hero = LiveHero();
    // Their room is made when the battle is set up (KeepRewardRoom); a choice outside one makes it here.
    ReserveChoiceLists();
    ChoiceDraw& draw = Lists().draw;
    std::vector<MergeEvoData>& evolutions = Lists().evolutions;
    std::vector<int>& candidates = Lists().candidates;
    draw.Reset();
    evolutions.clear();
    candidates.clear();
    if (hero) {
        draw.freeWeapon = hero->WeaponSlotEmptyCount();
        draw.freePassive = hero->EquipSlotEmptyCount();
        for (int id : UnlockedEquipIds) {
            // Ids in EquipBindMainSkillIds are not offered from the unlocked ones, but one the
            // hero already holds comes back through the slots below and can be raised.
            if (!Contains(GameDataManager::EquipBindMainSkillIds, id)) candidates.push_back(id);
        }
        for (const auto* slots : {&hero->slotWeapons, &hero->slotEquips}) {
            for (const auto& slot : *slots) {
                // An id listed twice would get a double share of the draw.
                if (slot && !Contains(candidates, slot->ID)) candidates.push_back(slot->ID);
            }
        }
        // Runs after both sources are gathered, so an excluded skill is not offered even when the
        // hero holds it.
        if (BigMapInfo) std::erase_if(candidates, [this](int id) { return Contains(BigMapInfo->ExcludeSkillIds, id); });
        // The order also decides which evolution is found first, and with it which weapons
        // FindEvoMerge still accepts as parts.
        Extensions::Shuffle(candidates, engine::Random::State());

        for (int id : candidates) {
            const std::shared_ptr<EquipInfo> info = GameDataManager::GetEquipInfo(id);
            if (!info) continue;
            const std::shared_ptr<EquipInfo> owned = hero->GetSlotInfo(id);
            if (IsActiveWeapon(info->weaponType)) {
                if (owned) {
                    // An owned weapon is offered for raising until its maximum, and only then
                    // looked up for its evolution. A super weapon at its maximum gives nothing
                    // more.
                    if (owned->IsWeaponUpgradeable()) {
                        draw.upgradeWeapons.push_back(id);
                        draw.wUpgradeWeapon += 2;
                    } else if (info->weaponType == EquipType::Weapon && WantsEvolution(hero, *info)) {
                        FindEvoMerge(evolutions, info, IsAtMaximum);
                    }
                } else if (draw.freeWeapon >= 1) {
                    // Once the hero holds the evolved weapon, its base is not offered as new
                    // again.
                    if (info->addEvolvedWeapon > 0 && Owned(hero, info->addEvolvedWeapon)) continue;
                    draw.newWeapons.push_back(id);
                    // Must match the weight Draw takes off for a new entry: when the sum reaches
                    // 0, Draw leaves out the whole list, whatever ids it still holds.
                    draw.wNewWeapon += 1;
                }
            } else if (owned) {
                if (owned->IsWeaponUpgradeable()) {
                    draw.upgradePassives.push_back(id);
                    draw.wUpgradePassive += 2;
                }
            } else if (draw.freePassive >= 1) {
                draw.newPassives.push_back(id);
                draw.wNewPassive += 1;
            }
        }
    }

    int n = StaticDatas::BattleRewardCount;
    // Of several evolutions only one, picked evenly, is offered. It uses up one place: a count of
    // 3 leaves 2 draws.
    if (!evolutions.empty()) {
        const int pick = engine::Random::Range(0, static_cast<int>(evolutions.size()));
        const MergeEvoData& picked = evolutions[static_cast<std::size_t>(pick)];
        EvolutionOffer(NextOffer(rewards, used), picked);
        ++rewardWeaponCount;
        --n;
    }
    for (int i = 0; i < n; ++i) {
        const int id = draw.Draw();
        // Nothing is left to take, so the choice may be shorter than the configured count.
        if (id == 0) break;
        if (const std::shared_ptr<EquipInfo> info = GameDataManager::GetEquipInfo(id)) {
            WeaponOffer(NextOffer(rewards, used), *info);
            ++rewardWeaponCount;
        }
    }
    if (used == 0) {
        rewardWeaponCount = 0;
        PropOffer(NextOffer(rewards, used), kFallbackPropFull, 1);
        PropOffer(NextOffer(rewards, used), kFallbackPropHurt, 1);
    }
    // Removes offers left from an earlier, longer use of the list: 3 then and 2 now drops the
    // third. At least one offer remains, which the front() below relies on.
    rewards.resize(used);
    // In a weapon trial the tried skill is kept in the choice as long as it can be raised: if the
    // draws missed it, it replaces the first offer, whatever that was.
    if (MenuContext::Category() == MapCategory::WeaponTrial) {
        const int trial = EquipSystem::CurrentTrialSkillId;
        const std::shared_ptr<EquipInfo> owned = Owned(hero, trial);
        const bool offered = std::any_of(rewards.begin(), rewards.end(), [trial](const auto& r) { return r.Id == trial; });
        if (owned && owned->IsWeaponUpgradeable() && !offered) {
            const std::shared_ptr<EquipInfo> info = GameDataManager::GetEquipInfo(trial);
            WeaponOffer(rewards.front(), info ? *info : *owned);
        }
    }
    // The records they hold are not kept past the choice.
    evolutions.clear();
}

// Offers come in the order evolutions ready now, level-ups, evolutions made possible by those
// level-ups, and coins up to the chest's count. Evolutions are not cut to that count, so the
// result can be longer.
std::vector<SurvivalRewardInfo> GameWorld::GetChestRewards(const PropInfo& chest) {
    std::vector<SurvivalRewardInfo> rewards;
    // The first parameter is the number of offers; a chest without parameters asks for 0.
    const int k = chest.Params && !chest.Params->empty() ? (*chest.Params)[0] : 0;
    const Agent* hero = LiveHero();
    std::vector<int> pool;
    std::vector<std::shared_ptr<EquipInfo>> nearMax;
    std::vector<MergeEvoData> evolutions;
    if (hero) {
        for (const auto* slots : {&hero->slotWeapons, &hero->slotEquips}) {
            for (const auto& slot : *slots) {
                if (!slot || !slot->IsWeaponUpgradeable()) continue;
                // A record enters once for each remaining level, so one further from its maximum
                // is likelier to be picked and can be picked more than once.
                pool.insert(pool.end(), static_cast<std::size_t>(RemainingLevels(*slot)), slot->ID);
            }
        }
        Extensions::Shuffle(pool, engine::Random::State());
        for (const auto& weapon : hero->slotWeapons) {
            if (!weapon || !WantsEvolution(hero, *weapon)) continue;
            // A weapon not yet at its maximum waits for the second round, which knows how many
            // levels this chest gives it.
            if (weapon->IsWeaponUpgradeable()) nearMax.push_back(weapon);
            else FindEvoMerge(evolutions, weapon, IsAtMaximum);
        }
    }
    // Every evolution found is offered here, whereas the skill choice picks one.
    for (const MergeEvoData& evolution : evolutions) rewards.push_back(EvolutionOffer(evolution));
    // More evolutions than offers leave no place for level-ups, never a negative count.
    const int c = std::max(0, k - static_cast<int>(evolutions.size()));
    // No more picks than the pool has entries; with an empty pool this is 0.
    const int m = std::min(c, static_cast<int>(pool.size()));
    std::unordered_map<int, int> gained;
    for (int index : MathUtils::GetRandomIndexs(static_cast<int>(pool.size()), m)) {
        const int id = pool[static_cast<std::size_t>(index)];
        const std::shared_ptr<EquipInfo> info = GameDataManager::GetEquipInfo(id);
        if (!info) continue;
        rewards.push_back(WeaponOffer(*info));
        // Counted per id, as one chest may raise the same skill several times.
        ++gained[id];
    }
    // Places are left only when the level-ups ran out: a count of 5, no evolutions and 3 pool
    // entries give c = 5 and m = 3, leaving 2.
    if (c - m >= 1) {
        const auto reaches = [&gained](const EquipInfo& record) {
            // Counts the chest's level-ups as if already granted: level 3 of 5 with 2 gained gives
            // 5 >= 5. The lookup adds a 0 for an id not picked, so `gained` has to stay
            // modifiable.
            return gained[record.ID] + record.level >= LevelCount(record);
        };
        evolutions.clear();
        for (const auto& weapon : nearMax) {
            if (!reaches(*weapon) || !WantsEvolution(hero, *weapon)) continue;
            const std::size_t before = evolutions.size();
            FindEvoMerge(evolutions, weapon, reaches);
            // Placed behind the level-ups they depend on: GrantGameRewards goes through the list
            // in order, so the weapons are raised before they are merged.
            for (std::size_t i = before; i < evolutions.size(); ++i) rewards.push_back(EvolutionOffer(evolutions[i]));
        }
    }
    while (static_cast<int>(rewards.size()) < k) rewards.push_back(CoinOffer());
    return rewards;
}

// Lists everything the hero can still raise, without chance or limit, and a coin offer when there
// is nothing, so the result is never empty.
std::vector<SurvivalRewardInfo> GameWorld::GetCanUsedReward() {
    std::vector<SurvivalRewardInfo> rewards;
    if (const Agent* hero = LiveHero()) {
        for (const auto* slots : {&hero->slotWeapons, &hero->slotEquips}) {
            for (const auto& slot : *slots) {
                if (slot && slot->IsWeaponUpgradeable()) rewards.push_back(WeaponOffer(*slot));
            }
        }
    }
    if (rewards.empty()) rewards.push_back(CoinOffer());
    return rewards;
}

// Picks up to three skills of the group at random, leaving out those already used and those the
// map excludes. Without the table or the group the result is empty.
std::vector<SurvivalRewardInfo> GameWorld::GetDefenseRewards(SkillGroup group) {
    std::vector<SurvivalRewardInfo> rewards;
    if (!GameDataManager::DefenseSkillsGroupDict) return rewards;
    const auto found = GameDataManager::DefenseSkillsGroupDict->find(group);
    if (found == GameDataManager::DefenseSkillsGroupDict->end()) return rewards;
    // These point into the records held by the group's list, which must not change before the
    // offers are written.
    std::vector<const EquipInfo*> open;
    for (const auto& skill : found->second) {
        if (!skill || Contains(UsedSuperSkills, skill->ID)) continue;
        if (BigMapInfo && Contains(BigMapInfo->ExcludeSkillIds, skill->ID)) continue;
        open.push_back(skill.get());
    }
    // Five open skills give 3 offers, two give 2, none gives an empty list.
    const int count = std::min(kDefenseOfferCount, static_cast<int>(open.size()));
    for (int index : MathUtils::GetRandomIndexs(static_cast<int>(open.size()), count)) {
        const EquipInfo& skill = *open[static_cast<std::size_t>(index)];
        rewards.push_back(Offer(SurvivalRewardType::DefenseSkill, skill.ID, 1, Localisation::TextView(skill.description)));
    }
    return rewards;
}

// Does nothing before play has started. A missing hero does not stop the grant: friends can still
// receive weapons and evolutions, and coins are paid without greed.
void GameWorld::GrantGameReward(const SurvivalRewardInfo& reward, SkillGroup group) {
    if (!playStarted) return;
    // A rate strictly between 0 and 1 is a chance: at 0.25 a roll of 0.2 grants and 0.6 does not.
    // Any other rate, the 0 of an unset one included, grants without a roll.
    if (reward.Rate > 0 && reward.Rate < 1 && engine::Random::value() > reward.Rate) return;
    // Marked after the roll, so a failed chance leaves the skill open. GetDefenseRewards skips the
    // ids listed here.
    if (group == SkillGroup::Super && !Contains(UsedSuperSkills, reward.Id)) UsedSuperSkills.push_back(reward.Id);
    Agent* hero = LiveHero();
    // Friends whose troop follows the hero's skills get the same weapon or evolution.
    const auto forSyncedFriends = [this, hero](auto&& grant) {
        // `grant` runs while the friends are being walked, so it must not add or remove any. The
        // hero is skipped, as it gets its own grant separately.
        for (const auto& [id, friendRef] : currentAgentFriends) {
            Agent* friendAgent = friendRef.Get();
            if (!engine::IsAlive(friendAgent) || friendAgent == hero || !friendAgent->IsAliving()) continue;
            if (friendAgent->Info() && friendAgent->Info()->SyncPlayerSkill) grant(*friendAgent);
        }
    };
    switch (reward.Type) {
        case SurvivalRewardType::Coin: {
            const float greed = hero && hero->StatsInfo ? hero->StatsInfo->greed : 0.0f;
            // Rounded down: 50 coins with a greed of 0.5 give floor(1.5 * 50) = 75.
            AddLevelCacheCoin(static_cast<int>(std::floor((greed + 1.0f) * static_cast<float>(reward.Count))));
            break;
        }
        case SurvivalRewardType::Weapon:
            if (!GameDataManager::IsEquipInfoExist(reward.Id)) break;
            if (hero) hero->EquipWeapon(reward.Id, true);
            forSyncedFriends([&reward](Agent& agent) { agent.EquipWeapon(reward.Id, true); });
            break;
        case SurvivalRewardType::EvolveWeapon:
            if (hero) ChooseSuperWeapon(reward, *hero);
            // Each friend evolves from its own slots; one that does not own the base weapon is
            // left as it is, with a warning.
            forSyncedFriends([this, &reward](Agent& agent) { ChooseSuperWeapon(reward, agent); });
            break;
        case SurvivalRewardType::Prop: {
            const std::shared_ptr<PropInfo> prop = GameDataManager::GetPropInfo(reward.Id);
            if (!prop) {
                engine::Debug::LogWarning("Game reward: no prop " + std::to_string(reward.Id));
                return;
            }
            // The result is asked for anew on each pick, so a count of 3 makes three separate
            // pickups.
            for (int i = 0; hero && i < reward.Count; ++i) hero->OnDropPicked(*prop, prop->GetResult(LevelSpawnCount));
            break;
        }
        case SurvivalRewardType::DefenseSkill:
            // The defense runtime equips the skill once SpawnEventSystem::EquipDefenseSkill exists.
            break;
        default: break;
    }
    std::string& line = Lists().logLine;
    FormatInto(line, "Game reward: {0}:{1}:{2}", json_record::EnumName(reward.Type), reward.Id, reward.Count);
    engine::Debug::Log(line);
}

// Granted front to back, each with its own roll; chest offers rely on this order.
void GameWorld::GrantGameRewards(const std::vector<SurvivalRewardInfo>& rewards, SkillGroup group) {
    if (!playStarted) return;
    for (const SurvivalRewardInfo& reward : rewards) GrantGameReward(reward, group);
}

// Swaps the base weapon and its parts for the evolved weapon. Both checks come before the first
// removal, so a refused evolution leaves the agent's slots untouched.
void GameWorld::ChooseSuperWeapon(const SurvivalRewardInfo& reward, Agent& agent) {
    const std::shared_ptr<EquipInfo> base = agent.GetSlotInfo(reward.Id);
    if (!base) {
        engine::Debug::LogWarning("ChooseSuperWeapon: the agent does not own weapon " + std::to_string(reward.Id));
        return;
    }
    // Read before the removals: the copy goes with its slot.
    const int evolved = base->addEvolvedWeapon;
    // Nothing to evolve into: the weapon and its parts stay rather than go for nothing.
    if (!GameDataManager::IsEquipInfoExist(evolved)) {
        engine::Debug::LogWarning("ChooseSuperWeapon: weapon " + std::to_string(reward.Id) + " has no evolved weapon " +
                                  std::to_string(evolved));
        return;
    }
    const int mergeId = base->MergeEquipId;
    // Read in place: neither the reward nor the base record, held here, changes while the parts go.
    static const std::vector<int> none;
    const bool named = reward.EvoMergeEquipIds && !reward.EvoMergeEquipIds->empty();
    // The parts named by the offer come first, then the base record's WeaponIds, then none. The
    // empty list is static so that the reference has a lasting object to bind to.
    const std::vector<int>& parts = named ? *reward.EvoMergeEquipIds : base->WeaponIds ? *base->WeaponIds : none;
    agent.UnequipWeapon(reward.Id);
    agent.UnequipWeapon(mergeId);
    // The parts can repeat an id already removed: for an evolution found by MergeEquipId,
    // FindEvoMerge names that same id. UnequipWeapon therefore has to accept an id that is gone.
    for (int id : parts) agent.UnequipWeapon(id);
    // Comes last, when the slots of the base and its parts have been given up.
    agent.EquipWeapon(evolved, true);
}

void GameWorld::AddLevelCacheCoin(int coin) {
    // The total is raised before the event, so a listener reading it sees the new sum; the event
    // itself carries only the amount added.
    LevelRewardCoinCount += coin;
    EventDispatcher::TriggerEvent(Texts::EventOnAddLevelCacheCoin, coin);
}
