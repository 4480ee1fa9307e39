/*
 * Plays an actor's animations on the first backend it has: clip player, then vertex animator, then
 * plain animator. On the first two, a non-looping animation started while the actor lives hooks
 * its end, and the finish handler moves the actor on to walk or idle. Both handlers check again
 * that it is alive, since it may die in between.
 */
#include <string>

#include "engine/base/Debug.h"
#include "game/battle/actor/Agent.h"

namespace {

bool IsNavigating(const std::shared_ptr<MoveAgent>& moveAgent) { return moveAgent && moveAgent->navigationEnabled(); }

}  // namespace

// Falls back to the idle group when the key is missing or its group is null. The result points
// into Animations, and is null only when there is no idle entry either.
const AnimGroup* Agent::FindAnimGroup(const std::string& key) const {
    auto found = Animations.find(key);
    if (found == Animations.end() || found->second.IsNull()) found = Animations.find(idleAnim);
    return found == Animations.end() ? nullptr : &found->second;
}

void Agent::PlayAnim(const std::string& key, int index) {
    // A request made while frozen is dropped, not queued.
    if (freezeDuration > 0) return;

    if (engine::ClipPlayer* player = clipPlayer.Get()) {
        const AnimGroup* group = FindAnimGroup(key);
        if (!group) return;
        // The group's own clip, read in place: the animation table outlives this call.
        const engine::AnimationClipPtr* chosen = nullptr;
        if (!group->clips.empty()) {
            // With three clips, index 3 chooses nothing and the call returns, leaving the current
            // animation running. A group without a list answers only to index 0.
            if (index >= 0 && index < static_cast<int>(group->clips.size())) chosen = &group->clips[index];
        } else if (index == 0) {
            chosen = &group->clip;
        }
        if (!chosen || !*chosen) return;
        const engine::AnimationClipPtr& clip = *chosen;
        // Asking again for the clip already playing must not restart it, so callers may repeat a
        // request.
        if (player->IsPlaying(clip) && clipPlayerState && clipPlayerState->clip() == clip) return;
        if (!player->isGraphPlaying()) player->UnpauseGraph();
        player->speed = SpeedMul;
        clipPlayerState = player->Play(clip, 0.1f, engine::FadeMode::FixedSpeed);
        if (clipPlayerState && !clip->isLooping && IsAliving()) {
            // The callback can outlive the actor, so it holds a Ref and checks it instead of
            // capturing a raw pointer.
            clipPlayerState->onEnd = [self = engine::Ref<Agent>(this)] {
                if (Agent* agent = self.Get(); engine::IsAlive(agent)) agent->OnClipPlayerFinished();
            };
        }
        return;
    }

    if (engine::VertexAnimator* vertex = vertexAnimator.Get()) {
        auto found = Animations.find(key);
        // Only a missing key falls back to idle here; a group without a name plays nothing.
        if (found == Animations.end()) found = Animations.find(idleAnim);
        if (found == Animations.end()) return;
        const AnimGroup& group = found->second;
        std::string name;
        if (!group.clipNames.empty()) {
            if (index >= 0 && index < static_cast<int>(group.clipNames.size())) name = group.clipNames[index];
        } else if (index == 0) {
            name = group.clipName;
        }
        if (name.empty()) return;
        const engine::VertexAnimation* current = vertex->currentAnimation();
        if (vertex->IsPlaying() && current && current->name == name) return;
        if (!vertex->IsPlaying()) vertex->Restart();
        vertex->Play(name);
        current = vertex->currentAnimation();
        // Token 0 means not subscribed, so several one-shots in a row share one subscription. The
        // loop flag is read after Play, from the new animation.
        if (IsAliving() && current && !current->loop && vertexFinishedToken_ == 0) {
            vertexFinishedToken_ = vertex->onAnimationFinished.Add([self = engine::Ref<Agent>(this)](const std::string&) {
                if (Agent* agent = self.Get(); engine::IsAlive(agent)) agent->OnVertexAnimationFinished();
            });
        }
        return;
    }

    if (engine::Animator* anim = animator.Get()) anim->Play(key);
}

void Agent::OnClipPlayerFinished() {
    if (!IsAliving()) return;
    engine::ClipPlayer* player = clipPlayer.Get();
    if (!player) return;
    const auto found = Animations.find(IsNavigating(MoveAgent) ? GetCurrentWalkAnim() : idleAnim);
    if (found == Animations.end() || found->second.IsNull()) return;
    clipPlayerState = player->Play(found->second.clip);
}

void Agent::OnVertexAnimationFinished() {
    engine::VertexAnimator* vertex = vertexAnimator.Get();
    if (!vertex) return;
    // Unsubscribing comes before the alive check, so the token is reset on either path and a later
    // one-shot can subscribe again.
    vertex->onAnimationFinished.Remove(vertexFinishedToken_);
    vertexFinishedToken_ = 0;
    if (!IsAliving()) return;
    const auto found = Animations.find(IsNavigating(MoveAgent) ? GetCurrentWalkAnim() : idleAnim);
    if (found == Animations.end() || found->second.clipName.empty()) return;
    vertex->Play(found->second.clipName);
}

void Agent::StopAnim() {
    if (engine::ClipPlayer* player = clipPlayer.Get()) {
        // The graph stays paused until PlayAnim starts another clip and unpauses it.
        player->PauseGraph();
        engine::Debug::Log(std::to_string(UniqueId) + " StopAnim");
    } else if (engine::VertexAnimator* vertex = vertexAnimator.Get()) {
        vertex->Pause();
    } else if (engine::Animator* anim = animator.Get()) {
        anim->StopPlayback();
    }
}

bool Agent::IsAnimAvailable(std::string_view key) const {
    return _info && _info->Animations.contains(std::string(key));
}

float Agent::GetAnimDuration(std::string_view key) const {
    if (!_info) return 0;
    const auto found = _info->AnimDurations.find(std::string(key));
    return found == _info->AnimDurations.end() ? 0 : found->second;
}

float Agent::PlayAnimReturnDuration(const std::string& key, int index) {
    PlayAnim(key, index);
    // The length is looked up by key alone, whatever the index and even if PlayAnim returned
    // early; an unknown key gives 0.
    return GetAnimDuration(key);
}
