/*
 * Runs the scripted events of a battle and keeps the records beside them: condition totals,
 * deaths, health bars, wrecks, cursors and door places. They share one static State, set up by
 * Init and torn down by Release. UpdateSpawnEvents installs the event list; Check then adds a
 * count to the totals and offers it to the events, which go from Waiting to Doing to Finished and
 * run their actions at both changes. Damage can take a shorter path through CountDamageUnwatched,
 * whose sums are held back until a flush. Actor callbacks maintain deaths and bars, and the late
 * update drops bars that have ended.
 */
#include "game/battle/spawn/SpawnEventSystem.h"

#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "engine/object/Object.h"
#include "engine/object/Ref.h"
#include "engine/platform/Resources.h"
#include "engine/tween/Sequence.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/ConditionCounter.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/Unit.h"
#include "game/battle/spawn/AgentSpawnInfo.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/battle/spawn/CursorAnimData.h"
#include "game/battle/spawn/MapGenerator.h"
#include "game/battle/spawn/SpawnActionSystem.h"
#include "game/battle/spawn/SpawnEvent.h"
#include "game/battle/spawn/SpawnEventData.h"
#include "game/core/FlatIntMap.h"
#include "game/core/Format.h"
#include "game/core/GamePoolManager.h"
#include "game/data/GameDataManager.h"
#include "game/data/PropInfo.h"
#include "game/data/Texts.h"
#include "game/data/TroopType.h"
#include "game/server/GameHelper.h"

namespace {

// The deaths kept without growing: a ten-minute battle's kills with room to spare (about 24 KB).
constexpr std::size_t kDeadActorRoom = 1024;

// Pairs a marker with its two endless tweens, so that they can be killed when the marker is
// removed or the battle is released.
struct Cursor {
    engine::Ref<engine::GameObject> marker;
    CursorAnimData animations;
};

// The battle-scoped state of the engine.
struct State {
    // Lets Release do its work once per Init; a second Release returns at once.
    bool inited = false;
    bool isDefenseMode = false;
    bool isWaveStart = false;
    float waveDuration = 0;
    int mapId = 0;
    std::vector<std::shared_ptr<SpawnEvent>> spawnEvents;
    // Indexed by Idx, which is the event's place in spawnEvents.
    std::vector<SpawnEventData> spawnEventDataDict;
    // Keyed by UniqueId. An entry leaves when its actor is revived, or with the whole table in
    // Init and Release.
    FlatIntMap<TroopType> deadActorUniqueDict;
    ConditionTotals totals;
    // Damage counts not yet in the totals: their sum (kept within an int) and their largest. Taken only
    // for values of 0 and more, whose saturating sum comes out the same at once as one by one.
    struct HeldDamage {
        int sum = 0;
        int largest = 0;
        // Tells hits of 0 from no hits at all: a hit of 0 still has to reach the totals.
        bool any = false;
    } heldDamage;
    // Keyed by the actor's UniqueId. An entry may outlive its object until the next late update
    // removes it.
    std::map<int, engine::Ref<engine::GameObject>> hpBars;
    engine::Ref<engine::GameObject> hpBarTemplate;
    // Scratch list of DoLateUpdate, kept here so its memory is reused from frame to frame.
    std::vector<int> cachedHPBars;
    // Holds each building that died, even one that left no wreck; destroyedBuildingGOs has an
    // entry only where a wreck was spawned.
    std::map<int, engine::Ref<Agent>> destroyedBuildings;
    std::map<int, engine::Ref<engine::GameObject>> destroyedBuildingGOs;
    std::vector<Cursor> activeCursorAnimations;
    engine::Ref<engine::GameObject> coinPickTarget;
    std::map<int, engine::Vector3> currentUnitDoorPositions;
};

// Built at the first call and kept for the whole process, so values last from one battle to the
// next unless Init or Release resets them.
State& S() {
    static State state;
    return state;
}

// Into the totals before anything reads or counts them.
void FlushHeldDamage(State& s) {
    if (!s.heldDamage.any) return;
    // Hits of 30, 50 and 20 are held as sum 100 and largest 50: a Max count receives 50, the
    // others 100.
    for (const auto& [type, op] : SpawnEventSystem::kDamageDealtCounts) {
        s.totals.Apply(type, -1, op == QuestsOperator::Max ? s.heldDamage.largest : s.heldDamage.sum, op);
    }
    // Emptied after use, or the next flush would count the same hits again.
    s.heldDamage = {};
}

// Held damage has to go together with the totals; left behind, it would be flushed into the next
// battle's counts.
void ClearTotals(State& s) {
    s.totals.Clear();
    s.heldDamage = {};
}

// The grade first: every hit asks, and most actors are no boss.
bool IsDefenseBoss(const Agent& actor) { return actor.IsBoss() && S().isDefenseMode; }

// The caller's reference is reset as well, so a second call finds nothing to destroy. An object
// already gone only has its reference cleared.
void DestroyObject(engine::Ref<engine::GameObject>& ref) {
    if (engine::GameObject* object = ref.Get()) engine::Object::Destroy(object);
    ref.Reset();
}

}  // namespace

// ---- The battle ----

void SpawnEventSystem::Init(const BigMapInfo& bigMapInfo) {
    // Events, totals and deaths start afresh here, but bars, cursors, wrecks and door places are
    // emptied only by Release, so the previous battle must be released first.
    State& s = S();
    s.spawnEvents.clear();
    s.spawnEventDataDict.clear();
    s.isWaveStart = false;
    s.waveDuration = 0;
    s.isDefenseMode = bigMapInfo.IsDefenseMode;
    s.mapId = bigMapInfo.Id;
    SpawnActionSystem::Instance().RegisterDefaultHandlers();
    // An earlier target is destroyed before the new one is made, so repeated Init calls don't pile
    // up objects.
    DestroyObject(s.coinPickTarget);
    s.coinPickTarget = engine::GameObject::Create("CoinPickTarget");
    s.hpBarTemplate = engine::Ref<engine::GameObject>(engine::Resources::LoadTemplate(Texts::DefenseHPBarPath));
    s.deadActorUniqueDict.Clear();
    // Every death of the battle is kept: room for those of a long battle, so they file without growing.
    s.deadActorUniqueDict.Reserve(kDeadActorRoom);
    ClearTotals(s);
    ResetStates();
    // Doors can be closed only once the map has placed them, so that step waits for this hook.
    // Release takes the hook away again.
    MapGenerator::links.OnMapLoaded = [] { SpawnEventSystem::OnMapLoaded(); };
    s.inited = true;
}

void SpawnEventSystem::ResetStates() {
    // Building selection and payment come with the defense buildings.
}

void SpawnEventSystem::Release() {
    State& s = S();
    if (!s.inited) return;
    SpawnActionSystem::Instance().Release();
    // The tweens loop without end, and this list holds their handles, so they are killed before it
    // is cleared.
    for (Cursor& cursor : s.activeCursorAnimations) cursor.animations.Kill();
    s.activeCursorAnimations.clear();
    for (auto& [id, bar] : s.hpBars) DestroyObject(bar);
    s.hpBars.clear();
    DestroyObject(s.coinPickTarget);
    // Wrecks were taken from the pool and go back to it; bars and the coin target are plain
    // objects and are destroyed.
    for (auto& [id, wreck] : s.destroyedBuildingGOs) {
        if (engine::GameObject* object = wreck.Get()) GamePoolManager::instance.Despawn(object, 0, false);
    }
    s.destroyedBuildingGOs.clear();
    s.destroyedBuildings.clear();
    s.currentUnitDoorPositions.clear();
    s.deadActorUniqueDict.Clear();
    ClearTotals(s);
    ResetStates();
    MapGenerator::links.OnMapLoaded = nullptr;
    currentAgentSpawnInfo.reset();
    s.isWaveStart = false;
    s.inited = false;
}

void SpawnEventSystem::OnMapLoaded() { CloseDoors(); }

std::string SpawnEventSystem::OnBattleEnd() { return {}; }

bool SpawnEventSystem::IsInited() { return S().inited; }

bool SpawnEventSystem::IsDefenseMode() { return S().isDefenseMode; }

// ---- Counting ----

namespace {

// The watched events' walk, apart so that a count with none watching stays a few instructions.
[[gnu::noinline]] void CheckWatched(State& s, SurvivalCompleteType type, int id, float value, QuestsOperator op) {
    // The list does not change while it is walked: nested counts from actions only change states,
    // and an event's state changes before its actions run.
    const std::size_t count = std::min(s.spawnEvents.size(), s.spawnEventDataDict.size());
    // Both lists are read at the same index, and the smaller size bounds the walk, so neither is
    // read past its end.
    for (std::size_t i = 0; i < count; ++i) {
        const SpawnEvent& event = *s.spawnEvents[i];
        SpawnEventData& data = s.spawnEventDataDict[i];
        // The else-if lets a count move an event by one state at most in this pass: the count that
        // starts an event isn't also tested against its completions. Events with no conditions for
        // their present state are passed over.
        if (data.EventState == SpawnEventState::Waiting && !event.Triggers.empty()) {
            if (SpawnEventSystem::CheckOne(event.Triggers, data, type, id, value, op)) {
                SpawnEventSystem::TriggerSpawnEvent(event, data);
            }
        } else if (data.EventState == SpawnEventState::Doing && !event.Completions.empty()) {
            if (SpawnEventSystem::CheckOne(event.Completions, data, type, id, value, op)) {
                SpawnEventSystem::CompleteSpawnEvent(event, data);
            }
        }
    }
}

}  // namespace

// Held damage is flushed first so the totals take counts in the order they happened. The totals
// are updated before the events are walked, so an action that reads them already finds this count.
void SpawnEventSystem::Check(SurvivalCompleteType type, int id, float value, QuestsOperator op) {
    // Every hit counts a few: held here, so that the count pays no call for the state.
    static State& s = S();
    FlushHeldDamage(s);
    // The totals take whole numbers, cut toward zero, while the watched conditions get the full
    // value: 2.7 adds 2 here and is offered to the events as 2.7.
    s.totals.Apply(type, id, static_cast<int>(value), op);
    if (!s.spawnEvents.empty() && !s.spawnEventDataDict.empty()) CheckWatched(s, type, id, value, op);
}

namespace {

// A value the held sum cannot take: apart, so that the held path saves no registers.
[[gnu::noinline]] bool CountDamagePastHeld(State& s, int value) {
    // Flushing first keeps the order of the hits. With 2,147,483,600 held, a hit of 100 no longer
    // fits an int, so the old sum goes to the totals and holding starts again at 100.
    FlushHeldDamage(s);
    if (value >= 0) {
        s.heldDamage = {value, value, true};
        return true;
    }
    // A negative value goes straight to each damage count, since adding it to a held sum could
    // give another result than applying the hits one by one.
    for (const auto& [type, op] : SpawnEventSystem::kDamageDealtCounts) s.totals.Apply(type, -1, value, op);
    return true;
}

// The state for the count of every hit: a plain pointer, set at the first count, so that the count
// calls nothing on its way (a guarded static would make it save registers for the guard's call).
constinit State* countState = nullptr;

// The pointer is set before the call back into CountDamageUnwatched, so that call takes the normal
// path and doesn't come here again.
[[gnu::noinline]] bool CountFirstDamage(float damage) {
    countState = &S();
    return SpawnEventSystem::CountDamageUnwatched(damage);
}

}  // namespace

// Returns false, with nothing recorded, while an event list is installed, because held damage
// would not reach the events' conditions. True means the hit is counted, either held or already in
// the totals.
bool SpawnEventSystem::CountDamageUnwatched(float damage) {
    if (!countState) [[unlikely]] return CountFirstDamage(damage);
    State& s = *countState;
    if (!s.spawnEvents.empty() && !s.spawnEventDataDict.empty()) return false;
    const int value = static_cast<int>(damage);
    State::HeldDamage& held = s.heldDamage;
    // The negative test comes first so that the subtraction can't overflow. The sum is compared
    // before adding because signed overflow is undefined in C++.
    if (value < 0 || held.sum > std::numeric_limits<int>::max() - value) [[unlikely]] {
        return CountDamagePastHeld(s, value);
    }
    held.sum += value;
    held.largest = std::max(held.largest, value);
    held.any = true;
    return true;
}

// Progress and trackers are matched to the conditions by position, so both lists must have the
// length of the list passed in. UpdateSpawnEvents sizes them for triggers and TriggerSpawnEvent
// for completions.
bool SpawnEventSystem::CheckOne(const std::vector<QuestConditionInfo>& conditions, SpawnEventData& data,
                                SurvivalCompleteType type, int id, float value, QuestsOperator op) {
    return ConditionCounter::CheckOne(conditions, data.ProgressList, data.Trackers, {type, id, value, op},
                                      GameWorld::GameTime);
}

// The reference shows the live totals, but damage held after this call is missing from them until
// the next flush. Call again for current values instead of keeping the reference.
const ConditionTotals& SpawnEventSystem::CheckedTotals() {
    State& s = S();
    FlushHeldDamage(s);
    return s.totals;
}

// ---- The watched events ----

void SpawnEventSystem::UpdateSpawnEvents(const std::vector<std::shared_ptr<SpawnEvent>>& rowEvents,
                                         const std::vector<std::shared_ptr<SpawnEvent>>& globalEvents) {
    State& s = S();
    // A global event belongs to the whole battle: its state goes on with it into the new list.
    std::vector<std::pair<const SpawnEvent*, SpawnEventData>> kept;
    for (std::size_t i = 0; i < s.spawnEvents.size() && i < s.spawnEventDataDict.size(); ++i) {
        if (s.spawnEvents[i] && s.spawnEvents[i]->IsGlobal) {
            // The raw pointer serves only as a key to compare with, so it doesn't matter if
            // clearing the list below frees the event.
            kept.emplace_back(s.spawnEvents[i].get(), std::move(s.spawnEventDataDict[i]));
        }
    }
    s.spawnEvents.clear();
    s.spawnEventDataDict.clear();
    // Reserved so the data stays in place while an event's start actions count into those before it.
    s.spawnEvents.reserve(rowEvents.size() + globalEvents.size());
    s.spawnEventDataDict.reserve(rowEvents.size() + globalEvents.size());
    // Row events come first, then global ones, and null entries take no index. A global event
    // behind two row events has Idx 2; if the next row has four, it moves to 4 and its state's Id
    // follows.
    for (const auto* list : {&rowEvents, &globalEvents}) {
        for (const std::shared_ptr<SpawnEvent>& event : *list) {
            if (!event) continue;
            const int idx = static_cast<int>(s.spawnEvents.size());
            event->Idx = idx;
            // Events are matched by object, not by content: an equal copy of a global event starts
            // with new state.
            const auto carried = std::find_if(kept.begin(), kept.end(),
                                              [&](const auto& entry) { return entry.first == event.get(); });
            if (event->IsGlobal && carried != kept.end()) {
                carried->second.Id = idx;
                s.spawnEventDataDict.push_back(std::move(carried->second));
                kept.erase(carried);
                s.spawnEvents.push_back(event);
                // A carried event keeps its progress and skips the start below, so one already
                // running doesn't run its start actions again.
                continue;
            }
            SpawnEventData data;
            data.Id = idx;
            if (!event->Triggers.empty()) {
                // One zero progress value and one fresh tracker per trigger, as CheckOne needs.
                data.ProgressList.assign(event->Triggers.size(), 0.0f);
                data.Trackers.resize(event->Triggers.size());
            }
            s.spawnEventDataDict.push_back(std::move(data));
            s.spawnEvents.push_back(event);
            // Started only after both lists hold the event, so its actions can look it up by Idx.
            // Counts they raise reach the events added so far, not those still to come in this
            // loop.
            if (event->Triggers.empty()) TriggerSpawnEvent(*event, s.spawnEventDataDict.back());
        }
    }
}

const std::vector<std::shared_ptr<SpawnEvent>>& SpawnEventSystem::WatchedSpawnEvents() { return S().spawnEvents; }

// Returns null for an index outside the list. The pointer holds only until the list is next
// rebuilt.
SpawnEventData* SpawnEventSystem::GetSpawnEventData(int idx) {
    State& s = S();
    if (idx < 0 || static_cast<std::size_t>(idx) >= s.spawnEventDataDict.size()) return nullptr;
    return &s.spawnEventDataDict[static_cast<std::size_t>(idx)];
}

// Says whether the event is running now, so a finished event gives false. An event without state
// counts as triggered here and as finished in IsSpawnEventFinished. The lookup goes by Idx alone,
// so the event must belong to the current list.
bool SpawnEventSystem::IsSpawnEventTriggered(const SpawnEvent& event) {
    const SpawnEventData* data = GetSpawnEventData(event.Idx);
    return !data || data->EventState == SpawnEventState::Doing;
}

bool SpawnEventSystem::IsSpawnEventFinished(const SpawnEvent& event) {
    const SpawnEventData* data = GetSpawnEventData(event.Idx);
    return !data || data->EventState == SpawnEventState::Finished;
}

void SpawnEventSystem::TriggerSpawnEvent(const SpawnEvent& event, SpawnEventData& data) {
    if (data.EventState != SpawnEventState::Waiting) return;
    // Set before any action runs, so a count raised by an action can't start the event a second
    // time.
    data.EventState = SpawnEventState::Doing;
    // The completions are watched before the actions run, so a count the actions raise meets lists
    // of the right length (and may already finish the event).
    if (!event.Completions.empty()) {
        data.ProgressList.assign(event.Completions.size(), 0.0f);
        // Cleared before resizing, because resizing alone would keep the triggers' trackers and
        // their time windows for the completions.
        data.Trackers.clear();
        data.Trackers.resize(event.Completions.size());
    }
    if (event.Actions.empty()) return;
    if (!data.ActionDatas) data.ActionDatas.emplace();
    // Room for all the entries is made first, so data handed to one action stays in place while
    // those for later actions are appended.
    data.ActionDatas->reserve(data.ActionDatas->size() + event.Actions.size());
    for (const SpawnActionInfo& action : event.Actions) {
        // The entry exists before its action runs, so if that action's count finishes the event at
        // once, CompleteSpawnEvent finds the data at the same index.
        data.ActionDatas->emplace_back();
        SpawnActionSystem::Instance().ExecuteTrigger(action, data.ActionDatas->back());
    }
}

void SpawnEventSystem::CompleteSpawnEvent(const SpawnEvent& event, SpawnEventData& data) {
    // Only a running event can finish: a waiting one is left alone, and a finished one doesn't run
    // its finish actions twice.
    if (data.EventState != SpawnEventState::Doing) return;
    data.EventState = SpawnEventState::Finished;
    for (std::size_t i = 0; i < event.Actions.size(); ++i) {
        if (data.ActionDatas && i < data.ActionDatas->size()) {
            SpawnActionSystem::Instance().ExecuteComplete(event.Actions[i], (*data.ActionDatas)[i]);
        } else {
            // Serves actions that have no stored data. If the first of three actions raises the
            // count that finishes the event, one entry exists, and the second and third finish
            // with empty data.
            SpawnActionData fresh;
            SpawnActionSystem::Instance().ExecuteComplete(event.Actions[i], fresh);
        }
    }
}

// Finishes an event without a condition being met, which is how one with no completions can end.
// An unknown index is logged; an event that isn't running is ignored silently.
void SpawnEventSystem::TriggerCompleteEvent(const SpawnEvent& event) {
    SpawnEventData* data = GetSpawnEventData(event.Idx);
    if (!data) {
        engine::Debug::LogError(Format("TriggerCompleteEvent Error: {0} not found", event.Idx));
        return;
    }
    CompleteSpawnEvent(event, *data);
}

// ---- Actors ----

bool SpawnEventSystem::IsActorDead(int uniqueId) { return S().deadActorUniqueDict.Contains(uniqueId); }

// The list is created with the first actor, so an absent list differs from an empty one. An id
// already present isn't added again.
void SpawnEventSystem::AddActorUniqueIdToData(int uniqueId, SpawnEventData& data) {
    if (!data.AliveActorUniqueIds) data.AliveActorUniqueIds.emplace();
    std::vector<int>& ids = *data.AliveActorUniqueIds;
    if (std::find(ids.begin(), ids.end(), uniqueId) == ids.end()) ids.push_back(uniqueId);
}

// A defense boss shows its bar from the start, while a building gets one only when it is hurt or
// revived.
void SpawnEventSystem::OnActorSpawned(Agent* actor) {
    if (engine::IsAlive(actor) && IsDefenseBoss(*actor)) ShowHPBar(actor);
}

void SpawnEventSystem::OnActorHurt(Agent* actor) {
    if (!engine::IsAlive(actor)) return;
    if (actor->IsBuilding() || IsDefenseBoss(*actor)) ShowHPBar(actor);
}

// The death is filed for every actor, but wrecks and the destroyed list concern buildings alone.
// With fromDestroy set, a building leaves no wreck yet still counts as destroyed.
void SpawnEventSystem::OnActorDied(Agent* actor, bool fromDestroy) {
    if (!engine::IsAlive(actor)) return;
    // Every death and every clear's actor comes here: held, as in Check.
    static State& s = S();
    s.deadActorUniqueDict.Set(actor->UniqueId, actor->TroopType());
    // Bars are few (buildings, defense bosses): with none shown there is nothing to look up.
    if (!s.hpBars.empty()) RemoveHPBar(actor->UniqueId);
    if (!actor->IsBuilding()) return;
    if (!fromDestroy) {
        // The base camp has a wreck of its own and all other buildings share one. For the base
        // camp the path is the prefix followed by "1001_destroyed".
        const int wreck = actor->TroopType() == TroopType::BaseCamp ? 1001 : 50001;
        const std::string path = Format("{0}{1}_destroyed", Texts::DefenseBuildingDestroyedPath, wreck);
        // If the template can't be loaded, the building simply has no wreck; it is still recorded
        // below.
        if (engine::GameObject* prefab = engine::Resources::LoadTemplate(path)) {
            engine::Transform* body = actor->transform();
            if (engine::Transform* made =
                    GamePoolManager::instance.Spawn(prefab, body->position(), body->rotation(), true)) {
                s.destroyedBuildingGOs[actor->UniqueId] = engine::Ref<engine::GameObject>(made->gameObject());
            }
        }
    }
    s.destroyedBuildings[actor->UniqueId] = engine::Ref<Agent>(actor);
}

void SpawnEventSystem::OnActorRelive(Agent* actor) {
    if (!engine::IsAlive(actor)) return;
    // The death is erased so IsActorDead turns false. The call after it brings back the bar,
    // removed at death, for buildings and defense bosses.
    S().deadActorUniqueDict.Erase(actor->UniqueId);
    OnActorHurt(actor);
}

// ---- Health bars, wrecks and markers ----

void SpawnEventSystem::ShowHPBar(Agent* actor) {
    State& s = S();
    if (!engine::IsAlive(actor)) return;
    // The lookup inserts an empty entry for a new actor, which is why it is erased again when no
    // bar can be made; otherwise HasHPBar would report one. An entry whose object is gone gets a
    // new bar here.
    engine::Ref<engine::GameObject>& bar = s.hpBars[actor->UniqueId];
    if (!bar.Get()) {
        engine::GameObject* made = links.NewHPBar ? links.NewHPBar(s.hpBarTemplate.Get()) : nullptr;
        if (!made) {
            s.hpBars.erase(actor->UniqueId);
            return;
        }
        bar = engine::Ref<engine::GameObject>(made);
    }
    if (links.SetHP) links.SetHP(*bar.Get(), actor, actor->Health, actor->MaxHealth());
}

void SpawnEventSystem::RemoveHPBar(int uniqueId) {
    State& s = S();
    const auto found = s.hpBars.find(uniqueId);
    if (found == s.hpBars.end()) return;
    DestroyObject(found->second);
    s.hpBars.erase(found);
}

bool SpawnEventSystem::HasHPBar(int uniqueId) { return S().hpBars.count(uniqueId) > 0; }

// Null means either that no wreck was recorded or that its object no longer exists.
engine::GameObject* SpawnEventSystem::GetDestroyedBuildingObject(int uniqueId) {
    const auto found = S().destroyedBuildingGOs.find(uniqueId);
    return found == S().destroyedBuildingGOs.end() ? nullptr : found->second.Get();
}

bool SpawnEventSystem::IsBuildingDestroyed(int uniqueId) { return S().destroyedBuildings.count(uniqueId) > 0; }

engine::GameObject* SpawnEventSystem::AddCursor(engine::GameObject* prefab, engine::Vector3 position) {
    if (!prefab) return nullptr;
    engine::GameObject* marker = engine::Object::Instantiate(prefab);
    engine::Transform* body = marker->transform();
    body->SetPosition(position);
    // The spin replaces only the y angle; the prefab's x and z tilt is written back at each step.
    // One turn takes 3 seconds.
    const engine::Vector3 angles = prefab->transform()->localEulerAngles();
    const engine::Ref<engine::Transform> turned(body);
    engine::Sequence turn;
    turn.AppendFloat(0, 360, 3.0f,
                     [turned, angles](float y) {
                         if (engine::Transform* t = turned.Get()) t->SetLocalEulerAngles({angles.x, y, angles.z});
                     })
        .SetLoops(-1)
        .SetLink(marker);
    // Read after the marker is placed, since the bob returns to this point. It rises half a unit
    // in 0.6 seconds and sinks in another 0.6.
    const engine::Vector3 rest = body->localPosition();
    engine::Sequence bob;
    bob.AppendLocalMove(body, rest + engine::Vector3(0, 0.5f, 0), 0.6f, engine::Ease::OutQuad)
        .AppendLocalMove(body, rest, 0.6f, engine::Ease::InQuad)
        .SetLoops(-1)
        .SetLink(marker);
    S().activeCursorAnimations.push_back({engine::Ref<engine::GameObject>(marker), CursorAnimData(turn.Play(), bob.Play())});
    return marker;
}

// The tweens are killed before the object they move is destroyed. An object that isn't in the list
// is destroyed all the same, so pass only markers.
void SpawnEventSystem::RemoveCursor(engine::GameObject* cursor) {
    if (!engine::IsAlive(cursor)) return;
    auto& cursors = S().activeCursorAnimations;
    const auto found = std::find_if(cursors.begin(), cursors.end(),
                                    [&](const Cursor& c) { return c.marker.Get() == cursor; });
    if (found != cursors.end()) {
        found->animations.Kill();
        cursors.erase(found);
    }
    engine::Object::Destroy(cursor);
}

int SpawnEventSystem::ActiveCursorCount() { return static_cast<int>(S().activeCursorAnimations.size()); }

// ---- Doors ----

void SpawnEventSystem::CloseDoors() {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    for (const auto& [key, ref] : world->currentUnitDoors) {
        Unit* door = ref.Get();
        if (!door) continue;
        // The place is noted under the door's key, so GetDoorPosition can still answer while the
        // door is hidden.
        S().currentUnitDoorPositions[key] = door->transform()->position();
        door->gameObject()->SetActive(false);
    }
}

// When the key is unknown, the result is false and position keeps the caller's value.
bool SpawnEventSystem::GetDoorPosition(int key, engine::Vector3& position) {
    const auto found = S().currentUnitDoorPositions.find(key);
    if (found == S().currentUnitDoorPositions.end()) return false;
    position = found->second;
    return true;
}

// ---- Waves ----

namespace {

// The counter is shown only when both the total and the current wave are above 0, so a map without
// a wave total shows none.
void ShowWaveCounter() {
    GameWorld* world = GameWorld::Instance();
    if (!world || !world->BigMapInfo || !SpawnEventSystem::ShowCurrentWave) return;
    if (world->BigMapInfo->TotalWave > 0 && world->CurrentWaveCount > 0) {
        SpawnEventSystem::ShowCurrentWave(world->CurrentWaveCount, world->BigMapInfo->TotalWave);
    }
}

}  // namespace

void SpawnEventSystem::OnWaveStart() {
    S().isWaveStart = true;
    S().waveDuration = 0;
    ShowWaveCounter();
}

// The duration isn't reset here: DoUpdate stops adding to it, so the length of the last wave stays
// readable until the next one starts.
void SpawnEventSystem::OnWaveEnd() {
    S().isWaveStart = false;
    ShowWaveCounter();
}

bool SpawnEventSystem::IsWaveStart() { return S().isWaveStart; }

engine::Routine SpawnEventSystem::DoWaveSkillRewards(std::shared_ptr<const AgentSpawnInfo>) { co_return; }

// A missing group gives false and an empty one gives true, so a map that never had a base camp
// isn't taken as having lost it. Before the first wave the answer is false.
bool SpawnEventSystem::IsBaseCampDestroyed() {
    GameWorld* world = GameWorld::Instance();
    if (!world || world->CurrentWaveCount <= 0) return false;
    const auto group = world->currentTroopGroupDic.find(static_cast<int>(TroopType::BaseCamp));
    return group != world->currentTroopGroupDic.end() && group->second.empty();
}

void SpawnEventSystem::SpawnCoinChest(engine::Vector3 position, int minCoins, int maxCoins) {
    if (!GameDataManager::PropInfoDict) return;
    const auto found = GameDataManager::PropInfoDict->find(CoinBagPropId);
    if (found == GameDataManager::PropInfoDict->end() || !found->second) return;
    // A copy again, so the random amount doesn't end up in the shared table row.
    PropInfo bag = found->second->Clone();
    const int coins = engine::Random::Range(minCoins, maxCoins + 1);
    if (!bag.Params || bag.Params->empty()) bag.Params = std::vector<int>{coins};
    else bag.Params->front() = coins;
    // The chest lands one unit along world z with up to half a unit of jitter, so between 0.5 and
    // 1.5 units away on that axis.
    const engine::Vector3 at = position + engine::Vector3(0, 0, 1) +
                               engine::Vector3(engine::Random::Range(-0.5f, 0.5f), 0, engine::Random::Range(-0.5f, 0.5f));
    GameWorld::DoDropProp(at, bag, true, nullptr);
}

// ---- Steps ----

void SpawnEventSystem::DoUpdate() {
    State& s = S();
    if (s.isWaveStart) s.waveDuration += GameHelper::deltaTime();
}

void SpawnEventSystem::DoLateUpdate() {
    State& s = S();
    // Ids are collected first and removed afterwards, because RemoveHPBar erases from the map
    // being walked and would invalidate the iterator.
    s.cachedHPBars.clear();
    for (auto& [id, bar] : s.hpBars) {
        engine::GameObject* object = bar.Get();
        // A bar goes when its object is gone, when no update hook is set, or when the hook returns
        // false.
        if (!object || !links.UpdateHPBar || !links.UpdateHPBar(*object)) s.cachedHPBars.push_back(id);
    }
    for (const int id : s.cachedHPBars) RemoveHPBar(id);
}

// ---- Resources of bullet triggers ----

engine::Transform* SpawnEventSystem::CoinPickTarget() {
    engine::GameObject* target = S().coinPickTarget.Get();
    return target ? target->transform() : nullptr;
}

// Reverses what OnActorDied recorded for a building: it is revived at full health, its wreck
// returns to the pool, and both records are erased.
void SpawnEventSystem::DoBuildingRepair(Agent* building, engine::Vector3 position) {
    if (!engine::IsAlive(building)) return;
    State& s = S();
    GameWorld::SpawnEffect(Texts::DefenseUnlockableEffectPath, position, engine::Quaternion::identity, 2);
    building->OnBuffRelive(static_cast<float>(building->MaxHealth()), true, 0);
    if (auto wreck = s.destroyedBuildingGOs.find(building->UniqueId); wreck != s.destroyedBuildingGOs.end()) {
        // The wreck's object may already be gone, so it is tested before going back to the pool;
        // the entry is erased either way.
        if (engine::GameObject* object = wreck->second.Get()) GamePoolManager::instance.Despawn(object, 0, false);
        s.destroyedBuildingGOs.erase(wreck);
    }
    // From here on IsBuildingDestroyed gives false for this building. OnActorRelive doesn't clear
    // this record itself.
    s.destroyedBuildings.erase(building->UniqueId);
}
