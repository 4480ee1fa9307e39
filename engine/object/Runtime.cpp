/*
 * Runs the engine's frame and keeps the lists of scripts it calls. Step moves the clock, then goes
 * through posted work, operations, starts, fixed steps, updates, routines and late updates, and
 * leaves destruction to the end. Each script stores its own index in every list it is on, and
 * leaving a list only blanks the entry, so passes that walk by index are not disturbed;
 * CompactLive closes the gaps once the frame's passes are over. Destroys are queued with a due
 * time and carried out by FlushDestroys.
 */
#include "engine/object/Runtime.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/MainThread.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/RuntimeState.h"
#include "engine/object/Scene.h"

namespace engine {
namespace {

// Live runtimes, oldest first; the last is current.
std::vector<Runtime*>& LiveRuntimes() {
    // Made on first use, so it is ready even for a Runtime built during static initialization.
    static std::vector<Runtime*> runtimes;
    return runtimes;
}

// Absorbs float noise when frame deltas are summed against the fixed step or a destroy delay.
constexpr double kTimeSlack = 1e-6;

}  // namespace

// The newest runtime becomes the current one. time_ points into the state, so state_ has to be
// initialized before it.
Runtime::Runtime(RuntimeOptions options)
    : state_(std::make_unique<RuntimeState>(*this, std::move(options))), time_(&state_->time) {
    LiveRuntimes().push_back(this);
    current_ = this;
    mainthread::Record();
}

Runtime::~Runtime() {
    // Runs while this runtime is still listed, so if it is the current one, OnDestroy code still
    // finds it current.
    state_->TearDown();
    auto& runtimes = LiveRuntimes();
    std::erase(runtimes, this);
    // With A made before B, ending B makes A current again, while ending A leaves B current.
    current_ = runtimes.empty() ? nullptr : runtimes.back();
    if (runtimes.empty()) mainthread::Forget();
}

RoutineScheduler& Runtime::routines() {
    // Synced first, so that a routine started by the caller counts from the present time.
    state_->SyncClock();
    return state_->routines;
}

RuntimeOptions& Runtime::options() { return state_->options; }

const std::shared_ptr<MainThreadQueue>& Runtime::mainThreadQueue() { return state_->posted; }

void Runtime::Step(float realDeltaSeconds) {
    RuntimeState& s = *state_;
    if (s.stepping) {
        Debug::LogError("Runtime::Step was called from inside a frame");
        return;
    }
    s.stepping = true;
    TimeState& t = s.time;
    // A negative, infinite or NaN delta counts as zero; the frame still runs and is counted.
    const float real = std::isfinite(realDeltaSeconds) && realDeltaSeconds > 0.0f ? realDeltaSeconds : 0.0f;
    ++t.frameCount;
    t.realtimeSinceStartup += real;
    // With a maximum of 0.1, a delta of 0.5 moves the real time by 0.5 but the unscaled time by
    // 0.1. The time scale applies to the capped value.
    const float capped = std::min(real, t.maximumDeltaTime);
    t.unscaledDeltaTime = capped;
    t.unscaledTime += capped;
    const float scaled = capped * t.timeScale;
    t.deltaTime = scaled;
    t.time += scaled;
    s.SyncClock();

    // Posted work and operations come before the starts, so scripts they bring to life can start
    // and update in this same frame.
    s.posted->Drain();
    s.AdvanceOperations();
    s.RunStarts();
    s.RunFixedSteps(scaled);
    // Scripts that went live during the fixed steps start here, ahead of this frame's Update.
    s.RunStarts();
    s.CallLive<MonoBehaviour::kUpdateCall>();
    s.SyncClock();
    s.routines.Tick(RoutinePhase::AfterUpdate);
    s.CallLive<MonoBehaviour::kLateUpdateCall>();
    s.inEndOfFrame = true;
    // The scheduler sees inEndOfFrame only through its copied clock, so each change of the flag
    // needs a sync.
    s.SyncClock();
    s.routines.Tick(RoutinePhase::EndOfFrame);
    s.inEndOfFrame = false;
    s.SyncClock();
    s.FlushDestroys();
    s.FlushDyingScenes();
    // Entries move here, so it must come after every pass that walks by index.
    s.CompactLive();
    s.stepping = false;
}

void Runtime::StepFrames(int frames, float realDeltaSeconds) {
    for (int i = 0; i < frames; ++i) Step(realDeltaSeconds);
}

void Runtime::SetPaused(bool paused) {
    // Only a change is told to the scripts; setting the same value again does nothing.
    if (state_->paused == paused) return;
    state_->paused = paused;
    state_->Broadcast([paused](MonoBehaviour& script) { script.OnApplicationPause(paused); });
}

void Runtime::SetFocused(bool focused) {
    if (state_->focused == focused) return;
    state_->focused = focused;
    state_->Broadcast([focused](MonoBehaviour& script) { script.OnApplicationFocus(focused); });
}

void Runtime::Quit() {
    if (state_->quitRequested) return;
    // Set before the broadcast, so a Quit called from OnApplicationQuit returns at once.
    state_->quitRequested = true;
    state_->Broadcast([](MonoBehaviour& script) { script.OnApplicationQuit(); });
}

bool Runtime::quitRequested() const { return state_->quitRequested; }

// Makes room in one go for the scripts of the loaded and kept scenes, inactive ones included, so
// that the lists need not grow step by step as they go live. Templates are not counted.
void Runtime::ReserveLiveForMadeScripts() {
    std::size_t count = 0;
    std::vector<GameObject*> roots;
    std::vector<MonoBehaviour*> scripts;
    const auto countIn = [&](const Scene* scene) {
        if (!scene) return;
        scene->GetRootGameObjects(roots);
        for (const GameObject* root : roots) {
            root->GetComponentsInChildren(scripts, true);
            count += scripts.size();
        }
    };
    for (const std::unique_ptr<Scene>& scene : state_->scenes) countIn(scene.get());
    countIn(state_->keptScene.get());
    state_->ReserveLive(count);
}

RuntimeState::RuntimeState(Runtime& owner, RuntimeOptions startOptions)
    : runtime(owner), options(std::move(startOptions)) {
    auto first = std::make_unique<Scene>("Untitled", nextSceneHandle++);
    first->loaded_ = true;
    first->live_ = true;
    activeScene = first.get();
    scenes.push_back(std::move(first));
    // Held apart from the scenes list, so neither FindLoaded nor an unload reaches it.
    templates = std::make_unique<Scene>("Templates", nextSceneHandle++);
    templates->templateStore_ = true;
}

RuntimeState::~RuntimeState() = default;

// The scheduler works on a copy, so this must follow any change to the time, the step count or the
// end-of-frame flag that the next Tick should see.
void RuntimeState::SyncClock() {
    routines.clock = {time.frameCount, fixedSteps, time.time, time.realtimeSinceStartup, inEndOfFrame};
}

namespace {

// A MonoBehaviour call bit and the index of its list.
int CallSlot(unsigned char call) { return std::countr_zero(call); }
// The inverse of CallSlot: slot 2 gives bit 4, and bit 4 gives slot 2.
unsigned char CallBit(int slot) { return static_cast<unsigned char>(1u << slot); }

}  // namespace

// May be called again for a script already listed: a negative index means "not on that list", and
// only then is an entry added. A script that goes live again after its Start is not queued for
// another.
void RuntimeState::Register(MonoBehaviour* script) {
    static_assert(MonoBehaviour::kUpdateCall == 1 && MonoBehaviour::kFixedUpdateCall == 2 &&
                  MonoBehaviour::kLateUpdateCall == 4 && MonoBehaviour::kCallKinds == 3);
    if (script->liveIndex_ < 0) {
        script->liveIndex_ = static_cast<int>(live.size());
        live.push_back(script);
        for (int k = 0; k < MonoBehaviour::kCallKinds; ++k) {
            // A set bit keeps the script off that list, so its pass never spends time on it.
            if (script->unusedCalls_ & CallBit(k)) continue;
            CallList& list = calls[k];
            script->callIndex_[k] = static_cast<int>(list.scripts.size());
            list.scripts.push_back(script);
            // scripts and ready run in parallel: entry i of one belongs to entry i of the other,
            // so they must grow and shrink together.
            list.ready.push_back(script->ReadyMark(script->started_));
        }
    }
    if (!script->started_ && script->startIndex_ < 0) {
        script->startIndex_ = static_cast<int>(waitingStart.size());
        waitingStart.push_back(script);
    }
}

// Blanks the entries instead of erasing them, because this may run inside a pass: erasing would
// shift later scripts and make the pass skip one.
void RuntimeState::Unregister(MonoBehaviour* script) {
    if (script->liveIndex_ >= 0) {
        live[static_cast<std::size_t>(script->liveIndex_)] = nullptr;
        script->liveIndex_ = -1;
        liveHasHoles = true;
    }
    // DropCall's steps for each of the three lists (Register checks there are three), written out.
    auto drop = [&](int k) {
        int& index = script->callIndex_[k];
        if (index < 0) return;
        CallList& list = calls[k];
        list.scripts[static_cast<std::size_t>(index)] = nullptr;
        // The zero mark is what stops CallLive from reading the null script beside it.
        list.ready[static_cast<std::size_t>(index)] = 0;
        list.hasHoles = true;
        index = -1;
    };
    drop(0);
    drop(1);
    drop(2);
    if (script->startIndex_ >= 0) {
        waitingStart[static_cast<std::size_t>(script->startIndex_)] = nullptr;
        script->startIndex_ = -1;
    }
}

// Takes the script off one call list while it stays live and on the others. A second drop finds a
// negative index and returns.
void RuntimeState::DropCall(MonoBehaviour* script, unsigned char call) {
    const int k = CallSlot(call);
    int& index = script->callIndex_[k];
    if (index < 0) return;
    calls[k].scripts[static_cast<std::size_t>(index)] = nullptr;
    calls[k].ready[static_cast<std::size_t>(index)] = 0;
    calls[k].hasHoles = true;
    index = -1;
}

// Must follow a change of started_, as the passes go by the stored marks and do not look at the
// script's state.
void RuntimeState::MarkReady(MonoBehaviour* script) {
    for (int k = 0; k < MonoBehaviour::kCallKinds; ++k) {
        const int index = script->callIndex_[k];
        if (index >= 0) calls[k].ready[static_cast<std::size_t>(index)] = script->ReadyMark(script->started_);
    }
}

void RuntimeState::SetAwake(MonoBehaviour* script, unsigned char call, bool awake) {
    const int k = CallSlot(call);
    const int index = script->callIndex_[k];
    // Waking a script that has not started leaves it unready; RunStarts marks it when its turn
    // comes.
    if (index >= 0) calls[k].ready[static_cast<std::size_t>(index)] = script->ReadyMark(awake && script->started_);
}

void RuntimeState::RunStarts() {
    // Scripts that go live during a Start are started in the same pass.
    for (std::size_t i = 0; i < waitingStart.size(); ++i) {
        // Read by index with the size checked anew each time, as a Start may add scripts and move
        // the vector's storage.
        MonoBehaviour* script = waitingStart[i];
        if (!script) continue;
        // Entry and index are cleared before Start runs, so if the script is unregistered inside
        // it, no stale slot is touched.
        waitingStart[i] = nullptr;
        script->startIndex_ = -1;
        if (script->started_) continue;
        // Set before the call, so a Start that throws is not tried again.
        script->started_ = true;
        MarkReady(script);
        SafeCall([&] { script->Start(); });
    }
    waitingStart.clear();
}

void RuntimeState::RunFixedSteps(float scaledDelta) {
    // Read once, so a step length changed by a FixedUpdate holds from the next frame.
    const float step = time.fixedDeltaTime;
    // Written as a negation so that NaN also returns; a step of zero would never let the loop
    // below end.
    if (!(step > 0.0f)) return;
    fixedAccumulator += scaledDelta;
    // With a step of 0.02 and 0.05 gathered, two steps run and 0.01 is carried over. The slack
    // lets a sum of 0.0199999 count as a full step, which leaves a tiny negative remainder for the
    // next frame to absorb.
    while (fixedAccumulator + kTimeSlack >= step) {
        fixedAccumulator -= step;
        ++fixedSteps;
        time.fixedTime += step;
        time.inFixedTimeStep = true;
        // Scripts read the step length as their delta during fixed calls; the frame's own delta is
        // put back afterwards.
        time.deltaTime = step;
        SyncClock();
        CallLive<MonoBehaviour::kFixedUpdateCall>();
        routines.Tick(RoutinePhase::FixedStep);
        time.inFixedTimeStep = false;
        time.deltaTime = scaledDelta;
    }
    SyncClock();
}

template <unsigned char Call>
void RuntimeState::CallLive() {
    // Scripts that go live during this pass wait for the next one (they have not started yet).
    // One try per pass, not per script: a throw is logged and the pass goes on after the thrower.
    // The ready marks say which entries to call and how; a script passed over costs its mark, and
    // one with direct calls is not read before its own call reads it.
    CallList& list = calls[CallSlot(Call)];
    // Taken once, so entries added during the pass lie beyond it. The vectors are indexed afresh
    // each time, since such additions may move them.
    const std::size_t count = list.scripts.size();
    // Scripts lie apart in memory; asking a few steps ahead hides most of the wait for each.
    constexpr std::size_t kAhead = 6;
    // Kept outside the try, so that the pass can resume where it stopped.
    std::size_t i = 0;
    while (i < count) {
        try {
            for (; i < count; ++i) {
                if (i + kAhead < count) {
                    if (const std::uint8_t ahead = list.ready[i + kAhead]) {
                        const MonoBehaviour* script = list.scripts[i + kAhead];
                        if (ahead == 1) {
                            __builtin_prefetch(script);
                            __builtin_prefetch(&script->started_);
                        } else {
                            // Fetches the part of the object at the offset named by its direct
                            // calls, rather than its start.
                            __builtin_prefetch(reinterpret_cast<const char*>(script) +
                                               MonoBehaviour::directCalls_[ahead - 1].hot);
                        }
                    }
                }
                // Read at the moment of the call, so a script dropped or put to sleep earlier in
                // the pass is skipped. 0 means skip, 1 a virtual call, and a higher mark the
                // direct calls at mark - 1: mark 3 uses entry 2.
                const std::uint8_t mark = list.ready[i];
                if (!mark) continue;
                MonoBehaviour* script = list.scripts[i];
                if (mark == 1) {
                    if constexpr (Call == MonoBehaviour::kUpdateCall) {
                        script->Update();
                    } else if constexpr (Call == MonoBehaviour::kFixedUpdateCall) {
                        script->FixedUpdate();
                    } else {
                        script->LateUpdate();
                    }
                    continue;
                }
                const MonoBehaviour::DirectCalls& direct = MonoBehaviour::directCalls_[mark - 1];
                if constexpr (Call == MonoBehaviour::kUpdateCall) {
                    direct.update(*script);
                } else if constexpr (Call == MonoBehaviour::kFixedUpdateCall) {
                    direct.fixedUpdate(*script);
                } else {
                    direct.lateUpdate(*script);
                }
            }
        } catch (...) {
            Debug::LogCurrentException();
            // Steps past the thrower; without this the same script would be called and throw again
            // without end.
            ++i;
        }
    }
}

// Works from Refs taken beforehand, as a callback may destroy scripts or add new ones. Those added
// are not told, and each target's active state is checked only when its turn comes.
void RuntimeState::Broadcast(const std::function<void(MonoBehaviour&)>& callback) {
    std::vector<Ref<MonoBehaviour>> targets;
    for (MonoBehaviour* script : live) {
        if (script) targets.emplace_back(script);
    }
    for (auto& target : targets) {
        MonoBehaviour* script = target.Get();
        if (script && script->isActiveAndEnabled()) SafeCall([&] { callback(*script); });
    }
}

void RuntimeState::ReserveLive(std::size_t count) {
    live.reserve(count);
    waitingStart.reserve(count);
    for (CallList& list : calls) {
        list.scripts.reserve(count);
        list.ready.reserve(count);
    }
}

// Must not run during a pass, since it changes indices. Order is kept: A, null, C becomes A, C,
// and C's index goes from 2 to 1.
void RuntimeState::CompactLive() {
    if (liveHasHoles) {
        std::erase(live, nullptr);
        for (std::size_t i = 0; i < live.size(); ++i) live[i]->liveIndex_ = static_cast<int>(i);
        liveHasHoles = false;
    }
    for (int k = 0; k < MonoBehaviour::kCallKinds; ++k) {
        CallList& list = calls[k];
        if (!list.hasHoles) continue;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < list.scripts.size(); ++i) {
            MonoBehaviour* script = list.scripts[i];
            if (!script) continue;
            // kept never runs ahead of i, so no entry is overwritten before it has been read.
            list.scripts[kept] = script;
            list.ready[kept] = list.ready[i];
            script->callIndex_[k] = static_cast<int>(kept);
            ++kept;
        }
        list.scripts.resize(kept);
        list.ready.resize(kept);
        list.hasHoles = false;
    }
}

void RuntimeState::QueueDestroy(Object* object, float delay) {
    if (object->IsDestroyed()) return;
    // Zero, negative and NaN delays all mean now. Such an object is marked destroyed at once,
    // while a delayed one stays untouched until it is due.
    const bool now = !(delay > 0.0f);
    if (now) {
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            gameObject->MarkDestroyedRecursive();
        } else {
            object->destroyed_ = true;
        }
    }
    // The delay counts in scaled time: queued at 10 with a delay of 2, it falls due at 12. The -1
    // lies before any frame time, so the next flush takes it.
    destroyQueue.push_back({Ref<Object>(object), now ? -1.0 : time.time + delay});
}

void RuntimeState::DestroyNow(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        gameObject->DestroyNow();
    } else if (auto* component = dynamic_cast<Component*>(object); component && !dynamic_cast<Transform*>(object)) {
        component->DestroyNow();
    }
}

void RuntimeState::FlushDestroys() {
    // OnDestroy may destroy more; those go in the same flush, within reason.
    for (int round = 0; round < 16 && !destroyQueue.empty(); ++round) {
        // The kept list, held here: a flush from inside an OnDestroy would find none and make its own.
        std::vector<Ref<Object>> due = std::move(dueDestroys);
        due.clear();
        // Due entries leave the queue before the first is destroyed, because an OnDestroy may add
        // to the queue.
        std::erase_if(destroyQueue, [&](const PendingDestroy& entry) {
            if (entry.due > time.time + kTimeSlack) return false;
            due.push_back(entry.object);
            return true;
        });
        for (auto& ref : due) {
            // Null when the object already went with an earlier one, such as its parent.
            if (Object* object = ref.Get()) DestroyNow(object);
        }
        // Only delayed entries are left, so more rounds would find nothing.
        const bool none = due.empty();
        due.clear();
        // Hands the emptied vector back, so that later flushes reuse its storage.
        dueDestroys = std::move(due);
        if (none) return;
    }
}

void RuntimeState::TearDown() {
    tearingDown = true;
    // Work still waiting is dropped rather than run against a runtime that is ending.
    posted->Clear();
    stepping = false;
    auto destroyRoots = [&](Scene* scene) {
        for (int round = 0; scene && round < 8 && !scene->roots_.empty(); ++round) {
            std::vector<Ref<GameObject>> roots;
            for (GameObject* root : scene->roots_) roots.emplace_back(root);
            for (auto& root : roots) {
                if (GameObject* object = root.Get()) object->DestroyNow();
            }
        }
    };
    // Gathered anew each round, since an OnDestroy may put objects into a scene already emptied or
    // bring up another scene.
    for (int round = 0; round < 4; ++round) {
        std::vector<Scene*> all;
        for (auto& scene : scenes) all.push_back(scene.get());
        for (auto& scene : dyingScenes) all.push_back(scene.get());
        if (keptScene) all.push_back(keptScene.get());
        for (Scene* scene : all) destroyRoots(scene);
    }
    destroyRoots(templates.get());
    routines.Clear();
    operations.clear();
    destroyQueue.clear();
    // Points into scenes, so it is cleared before they are freed.
    activeScene = nullptr;
    dyingScenes.clear();
    scenes.clear();
    keptScene.reset();
    templates.reset();
}

}  // namespace engine
