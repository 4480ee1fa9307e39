/*
 * Moves the current state of each layer, and the state it blends into, through time and reports
 * what happened as notices. Play and CrossFade change a layer at once but queue their Enter and
 * Exit notices. The next Update takes that queue, lets Step append clip events, finished blends
 * and state updates, applies the pose and then delivers the notices in order. State look-ups are
 * cached per layer and checked against the controllers' edit count. Handlers run last because one
 * of them may destroy the animator, so members are touched afterwards only once a Ref shows it is
 * still there.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/base/Debug.h"
#include "engine/object/Ref.h"
#include "engine/object/Time.h"

namespace engine {
namespace {

// Negative infinity is the mark for "no time given": keep the state's own time if it already
// plays, otherwise start at 0.
bool IsKeepTime(float normalizedTime) { return std::isinf(normalizedTime) && normalizedTime < 0.0f; }

}  // namespace

Animator::Animator(RuntimeAnimatorControllerPtr controller) { SetRuntimeAnimatorController(std::move(controller)); }

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorControllerPtr controller) {
    if (controller == controller_) return;
    // The Exit notices must be queued before controller_ changes, because a notice copies the
    // state's name and length from the controller set at that moment.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const int layer = static_cast<int>(i);
        if (layers_[i].current >= 0) Queue(NoticeKind::Exit, layer, layers_[i].current, layers_[i].time);
        if (layers_[i].next >= 0) Queue(NoticeKind::Exit, layer, layers_[i].next, layers_[i].nextTime);
    }
    controller_ = std::move(controller);
    layers_.clear();
    // Forces the next sync even if the edit count has not moved, as assigning another controller
    // is not itself an edit.
    layersSynced_ = false;
    AddDeclaredParameters();
    SyncLayers();
}

void Animator::SyncLayers() {
    if (!controller_) return;
    // Layers come only with an edit of some controller.
    const std::uint64_t edits = RuntimeAnimatorController::EditCount();
    if (layersSynced_ && layersSyncedAt_ == edits) return;
    AddNewLayers(edits);
}

// Starts at the number of layers already held, so those keep their state, time and weight, and the
// new ones begin with the controller's default weight.
[[gnu::noinline]] void Animator::AddNewLayers(std::uint64_t edits) {
    layersSynced_ = true;
    layersSyncedAt_ = edits;
    const auto& defined = controller_->layers();
    // Only layers the animator has not seen yet: a controller may grow after it was assigned.
    for (std::size_t i = layers_.size(); i < defined.size(); ++i) {
        LayerPlay play;
        play.weight = defined[i].defaultWeight;
        // A default index outside the layer's states is not taken over, so it can neither be
        // played nor reported as entered.
        if (defined[i].defaultState >= 0 && defined[i].defaultState < static_cast<int>(defined[i].states.size())) {
            play.current = defined[i].defaultState;
        }
        layers_.push_back(play);
        if (play.current >= 0) Queue(NoticeKind::Enter, static_cast<int>(i), play.current, 0.0f);
    }
}

// Null for a missing controller or an index out of range, including the -1 that means no state.
// The pointer leads into the controller's own list, so an edit may make it stale.
const AnimatorState* Animator::StateAt(int layer, int index) const {
    if (!controller_ || layer < 0 || index < 0) return nullptr;
    const auto& defined = controller_->layers();
    if (layer >= static_cast<int>(defined.size())) return nullptr;
    const auto& states = defined[static_cast<std::size_t>(layer)].states;
    return index < static_cast<int>(states.size()) ? &states[static_cast<std::size_t>(index)] : nullptr;
}

// Inline for the kept state of a steady frame; a new look-up is not.
[[gnu::always_inline]] inline const Animator::LookedUp& Animator::LookUp(int layer, int index, LookedUp& kept) const {
    // The edit count is compared before the kept state is followed, since an edit may have moved
    // the states. The motion is compared as well, so a motion replaced on the state is noticed
    // without an edit. The layer is not part of the test: a cache must serve one layer.
    const std::uint64_t edits = RuntimeAnimatorController::EditCount();
    if (kept.index == index && kept.edits == edits && kept.state && kept.state->motion == kept.motion) [[likely]] {
        return kept;
    }
    return LookUpAgain(layer, index, kept, edits);
}

[[gnu::noinline]] const Animator::LookedUp& Animator::LookUpAgain(int layer, int index, LookedUp& kept,
                                                                  std::uint64_t edits) const {
    if (kept.index != index || kept.edits != edits || !kept.state) {
        kept.index = index;
        kept.edits = edits;
        kept.state = StateAt(layer, index);
        if (!kept.state) {
            // Clears what the previous state left, so a missing state does not keep an old clip.
            // With a null state the next call looks again.
            kept.motion = nullptr;
            kept.clip = nullptr;
            return kept;
        }
        kept.motion = kept.state->motion;
        kept.clip = controller_->ResolveClip(kept.motion);
    } else if (kept.state->motion != kept.motion) {
        // The state is still the right one and just its motion was replaced, so the clip alone is
        // resolved again.
        kept.motion = kept.state->motion;
        kept.clip = controller_->ResolveClip(kept.motion);
    }
    return kept;
}

AnimatorStateInfo Animator::Info(int layer, int index, float time) const {
    AnimatorStateInfo info;
    InfoInto(info, layer, index, time);
    return info;
}

// Fills an existing info in place, so the storage of its name can be reused when notices are
// written frame after frame. A missing state gives an empty name, zeros and a speed of 1.
void Animator::InfoInto(AnimatorStateInfo& info, int layer, int index, float time) const {
    const AnimatorState* state = StateAt(layer, index);
    if (!state) {
        info.name.clear();
        info.nameHash = 0;
        info.normalizedTime = 0.0f;
        info.length = 0.0f;
        info.speed = 1.0f;
        info.loop = false;
        return;
    }
    const AnimationClipPtr clip = controller_->ResolveClip(state->motion);
    info.name.assign(state->name);
    info.nameHash = state->nameHash;
    info.normalizedTime = time;
    // A resolved clip decides the length and looping; the state's own values serve when there is
    // none.
    info.length = clip ? clip->length : state->length;
    info.loop = clip ? clip->isLooping : state->loop;
    info.speed = state->speed;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return {};
    const LayerPlay& play = layers_[static_cast<std::size_t>(layerIndex)];
    return Info(layerIndex, play.current, play.time);
}

// Outside a blend `next` is negative, so the result is the info of a missing state.
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return {};
    const LayerPlay& play = layers_[static_cast<std::size_t>(layerIndex)];
    return Info(layerIndex, play.next, play.nextTime);
}

bool Animator::IsInTransition(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= static_cast<int>(layers_.size())) return false;
    return layers_[static_cast<std::size_t>(layerIndex)].next >= 0;
}

// Asks the controller directly, so a layer added since the last sync is found too.
bool Animator::HasState(int layerIndex, int stateNameHash) const {
    if (!controller_ || layerIndex < 0 || layerIndex >= static_cast<int>(controller_->layers().size())) return false;
    return controller_->layers()[static_cast<std::size_t>(layerIndex)].FindState(stateNameHash) >= 0;
}

// Finds the layer and state a call means. Layer -1 searches them all and the first match wins;
// another index searches that layer alone. On failure it warns and leaves both outputs untouched.
bool Animator::Resolve(int stateNameHash, std::string_view label, int layer, const char* call, int& outLayer,
                       int& outState) {
    // Described only for a warning: a call that finds its state allocates nothing.
    const auto what = [&] { return std::string(call) + " '" + std::string(label) + "'"; };
    if (!controller_) {
        Debug::LogWarning(Describe() + ": " + what() + " without a controller");
        return false;
    }
    // JumpTo and BlendTo index layers_ with the layer found here without checking it, so every
    // layer of the controller must have its entry first.
    SyncLayers();
    const auto& defined = controller_->layers();
    if (layer >= static_cast<int>(defined.size()) || layer < -1) {
        Debug::LogWarning(Describe() + ": " + what() + " on missing layer " + std::to_string(layer));
        return false;
    }
    const int first = layer < 0 ? 0 : layer;
    const int last = layer < 0 ? static_cast<int>(defined.size()) - 1 : layer;
    for (int i = first; i <= last; ++i) {
        const int found = defined[static_cast<std::size_t>(i)].FindState(stateNameHash);
        if (found >= 0) {
            outLayer = i;
            outState = found;
            return true;
        }
    }
    Debug::LogWarning(Describe() + ": " + what() + ": no such state");
    return false;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    int target = 0;
    int state = 0;
    if (!Resolve(StringToHash(stateName), stateName, layer, "Play", target, state)) return;
    // Cleared after the state is found, so a Play that fails leaves a stopped animator stopped.
    stopped_ = false;
    JumpTo(target, state, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    int target = 0;
    int state = 0;
    if (!Resolve(stateNameHash, std::to_string(stateNameHash), layer, "Play", target, state)) return;
    stopped_ = false;
    JumpTo(target, state, normalizedTime);
}

// Makes `state` the layer's current state at once and ends any blend. Unless a kept time applies,
// a state that already plays is restarted, with both an Exit and an Enter.
void Animator::JumpTo(int layer, int state, float normalizedTime) {
    LayerPlay& play = layers_[static_cast<std::size_t>(layer)];
    if (IsKeepTime(normalizedTime)) {
        // Already playing: it goes on at its time without a new Enter, and just the blend away
        // from it is dropped.
        if (play.current == state) {
            if (play.next >= 0) Queue(NoticeKind::Exit, layer, play.next, play.nextTime);
            play.next = -1;
            return;
        }
        // The blend's target takes over at the time it has reached. Its Enter was queued when the
        // blend began, so only the old state's Exit is due.
        if (play.next == state) {
            Queue(NoticeKind::Exit, layer, play.current, play.time);
            play.current = state;
            play.time = play.nextTime;
            play.next = -1;
            return;
        }
    }
    if (play.current >= 0) Queue(NoticeKind::Exit, layer, play.current, play.time);
    if (play.next >= 0) Queue(NoticeKind::Exit, layer, play.next, play.nextTime);
    play.next = -1;
    play.current = state;
    // The keep mark must not be stored as a time: adding to negative infinity would never move it.
    play.time = IsKeepTime(normalizedTime) ? 0.0f : normalizedTime;
    Queue(NoticeKind::Enter, layer, state, play.time);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int target = 0;
    int state = 0;
    if (!Resolve(StringToHash(stateName), stateName, layer, "CrossFade", target, state)) return;
    stopped_ = false;
    BlendTo(target, state, normalizedTransitionDuration, normalizedTimeOffset);
}

void Animator::CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset) {
    int target = 0;
    int state = 0;
    if (!Resolve(stateNameHash, std::to_string(stateNameHash), layer, "CrossFade", target, state)) return;
    stopped_ = false;
    BlendTo(target, state, normalizedTransitionDuration, normalizedTimeOffset);
}

// Starts a blend, or jumps when there is nothing to blend from or over. During a blend both states
// advance, and Step makes the target current once the duration has passed.
void Animator::BlendTo(int layer, int state, float normalizedDuration, float normalizedTimeOffset) {
    LayerPlay& play = layers_[static_cast<std::size_t>(layer)];
    const bool keep = IsKeepTime(normalizedTimeOffset);
    if (keep && play.next == state) return;  // already blending into it
    // The negated test also sends a NaN duration to the jump.
    if (!(normalizedDuration > 0.0f) || play.current < 0 || play.current == state) {
        JumpTo(layer, state, normalizedTimeOffset);
        return;
    }
    if (play.next >= 0) {
        // An interrupted blend lands on its target before the new one starts.
        Queue(NoticeKind::Exit, layer, play.current, play.time);
        // If A was blending into B and C is now wanted, A exits, B becomes current at its own
        // time, and the new blend runs from B to C.
        play.current = play.next;
        play.time = play.nextTime;
        play.next = -1;
        // The target was already being blended into and a time was given (the keep case returned
        // above), so it restarts at that time.
        if (play.current == state) {
            JumpTo(layer, state, normalizedTimeOffset);
            return;
        }
    }
    // The duration is a share of the current state's length, so it is read after an interrupted
    // blend has landed: 0.25 of a 2 second state is 0.5 seconds. A state without length gives 0
    // and jumps.
    const float seconds = normalizedDuration * Info(layer, play.current, play.time).length;
    if (!(seconds > 0.0f)) {
        JumpTo(layer, state, normalizedTimeOffset);
        return;
    }
    play.next = state;
    play.nextTime = keep ? 0.0f : normalizedTimeOffset;
    play.blendDuration = seconds;
    play.blendElapsed = 0.0f;
    // The target is entered when the blend starts; the old state's Exit follows when it ends, so
    // both count as active in between.
    Queue(NoticeKind::Enter, layer, state, play.nextTime);
}

// Halts stepping and posing, but Update still delivers notices already queued. A Play or CrossFade
// that finds its state starts playback again.
void Animator::StopPlayback() { stopped_ = true; }

void Animator::AddNotice(NoticeList& notices, NoticeKind kind, int layer, int state, float time) const {
    Notice& notice = notices.Add();
    notice.kind = kind;
    notice.layer = layer;
    // Copies the state's info as it is now, so handlers see the time of the change even if the
    // layer has moved on by delivery.
    InfoInto(notice.state, layer, state, time);
    // Stored with the raw state pointer below, which leads into this controller and is still
    // needed if another one is assigned before delivery.
    notice.owner = controller_;
    notice.source = StateAt(layer, state);
    // The event is read for event notices alone.
}

void Animator::Queue(NoticeKind kind, int layer, int state, float time) { AddNotice(pending_, kind, layer, state, time); }

// Inline in the step, its one caller: the steady frame makes no call for it.
[[gnu::always_inline]] inline bool Animator::Advance(int layer, int state, LookedUp& kept, float& time, float delta,
                                                     NoticeList& out) {
    // Moves one state's time forward and appends the clip events it passed. Returns whether the
    // state has behaviours, which Step uses to skip its second pass.
    const LookedUp& found = LookUp(layer, state, kept);
    const AnimatorState* defined = found.state;
    if (!defined) return false;
    const bool behaves = !defined->behaviours.empty();
    const AnimationClip* clip = found.clip.get();
    const float length = clip ? clip->length : defined->length;
    // Without a positive length the division below has no meaning, so the time stands still.
    if (!(length > 0.0f)) return behaves;
    const float from = time;
    // Time is counted in clip lengths and not wrapped: 0.1 seconds at speed 1 in a 2 second clip
    // adds 0.05, and a looping clip runs on past 1. CollectEvents needs the unwrapped value to
    // tell the passes apart.
    time += delta * defined->speed / length;
    // A layer without weight keeps its time running but fires no clip events.
    if (!clip || !(layers_[static_cast<std::size_t>(layer)].weight > 0.0f)) return behaves;
    scratchEvents_.clear();
    clip->CollectEvents(from, time, scratchEvents_);
    for (AnimationEvent& event : scratchEvents_) {
        // Its state is never read.
        Notice& notice = out.Add();
        notice.kind = NoticeKind::Event;
        notice.layer = layer;
        notice.owner.reset();
        notice.source = nullptr;
        // The scratch list holds copies and is cleared before its next use, so its events can be
        // moved from.
        notice.event = std::move(event);
    }
    return behaves;
}

void Animator::Update() {
    Update(updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Step(float deltaTime, NoticeList& notices) {
    SyncLayers();
    const float delta = deltaTime * speed;
    // Every state the update notices below look at is one advanced here: without behaviours on
    // any of them there are none to add.
    bool behaves = false;
    // First pass: time, events and finished blends for all layers. Update notices wait for the
    // second pass, so they follow these and describe the states left after blends have ended.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const int layer = static_cast<int>(i);
        LayerPlay& play = layers_[i];
        if (play.current < 0) continue;
        behaves |= Advance(layer, play.current, play.currentState, play.time, delta, notices);
        if (play.next < 0) continue;
        behaves |= Advance(layer, play.next, play.nextState, play.nextTime, delta, notices);
        // The size of the step counts, so a blend also completes when the animator runs backwards;
        // at speed 0 it stands still. With a duration of 0.5 and a delta of 0.2, it ends on the
        // third step, at 0.6.
        play.blendElapsed += std::fabs(delta);
        if (play.blendElapsed >= play.blendDuration) {
            // The Exit is noted before current is overwritten, as it needs the old state and its
            // final time.
            AddNotice(notices, NoticeKind::Exit, layer, play.current, play.time);
            play.current = play.next;
            play.time = play.nextTime;
            play.next = -1;
        }
    }
    if (!behaves) return;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        const int layer = static_cast<int>(i);
        LayerPlay& play = layers_[i];
        for (const bool current : {true, false}) {
            const int state = current ? play.current : play.next;
            if (state < 0) continue;
            // After a finished blend the current cache still holds the old state; its index no
            // longer matches, so the look-up fetches the new one.
            const AnimatorState* defined = LookUp(layer, state, current ? play.currentState : play.nextState).state;
            if (defined && !defined->behaviours.empty()) {
                // Comparing with current is enough to choose the time, because BlendTo does not
                // start a blend into the state that is already current.
                AddNotice(notices, NoticeKind::Update, layer, state, state == play.current ? play.time : play.nextTime);
            }
        }
    }
}

// Runs one update: step, pose, then delivery. While stopped or without a controller there is no
// step or pose, but queued notices still go out.
void Animator::Update(float deltaTime) {
    const bool playing = controller_ && !stopped_;
    bool stepped = false;
    if (pending_.empty() && spare_.empty()) {
        // Nothing queued: the step writes into the spare storage in place, as no script runs before the
        // pose, and an update that makes no notice ends there. The two storages trade places as they
        // do below, so that each keeps the room it would have there.
        pending_.swap(spare_);
        if (playing) Step(deltaTime, spare_);
        if (spare_.empty()) {
            if (playing) Evaluate();
            return;
        }
        // The notices of this step are already in spare_, which is moved out below; a second step
        // would advance time twice.
        stepped = true;
    }
    // The storage of an earlier frame, held locally: a handler may destroy the animator.
    NoticeList notices = std::move(spare_);
    if (!stepped) {
        notices.clear();
        // Takes what was queued since the last update, so it is delivered before this step's
        // notices, and leaves pending_ empty. What handlers queue by calling Play goes there and
        // waits for the next update.
        notices.swap(pending_);
        if (playing) Step(deltaTime, notices);
    }
    // The pose of this update, so that after-frame scripts start from it.
    if (playing) Evaluate();
    if (notices.empty()) {
        // No handler runs, so none can destroy the animator.
        spare_ = std::move(notices);
        return;
    }
    // Set up before any handler runs; if one destroys the animator, the test after delivery
    // returns without touching a member.
    const Ref<Animator> self(this);
    Deliver(notices);
    if (!self) return;
    // Emptied before it is handed back, because Update takes its short path only when spare_ is
    // empty.
    notices.clear();
    spare_ = std::move(notices);
}

// Hands out the notices in order, a state's behaviours first and then the animator's own
// callbacks. The animator is checked before each call, since the previous one may have destroyed
// it.
void Animator::Deliver(const NoticeList& notices) {
    if (notices.empty()) return;
    const Ref<Animator> self(this);
    for (const Notice& notice : notices) {
        if (notice.kind == NoticeKind::Event) {
            if (!self) return;
            onAnimationEvent.Invoke(notice.event);
            continue;
        }
        if (notice.source) {
            for (const auto& behaviour : notice.source->behaviours) {
                if (!self) return;
                // An exception from a behaviour is logged here, so the remaining behaviours and
                // notices still get their turn.
                try {
                    switch (notice.kind) {
                        case NoticeKind::Enter: behaviour->OnStateEnter(*this, notice.state, notice.layer); break;
                        case NoticeKind::Update: behaviour->OnStateUpdate(*this, notice.state, notice.layer); break;
                        case NoticeKind::Exit: behaviour->OnStateExit(*this, notice.state, notice.layer); break;
                        // Event notices were dealt with above; the case keeps the switch complete.
                        case NoticeKind::Event: break;
                    }
                } catch (...) {
                    Debug::LogCurrentException();
                }
            }
        }
        if (!self) return;
        // Update notices have no callback here: they reach the behaviours alone.
        if (notice.kind == NoticeKind::Enter) onStateEnter.Invoke(notice.state, notice.layer);
        if (notice.kind == NoticeKind::Exit) onStateExit.Invoke(notice.state, notice.layer);
    }
}

// Names the animator in warnings by its game object, or by its own name when it is not attached to
// one.
std::string Animator::Describe() const {
    return "Animator '" + (gameObject() ? gameObject()->name : name) + "'";
}

}  // namespace engine
