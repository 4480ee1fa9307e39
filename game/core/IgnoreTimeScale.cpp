/*
 * Start gathers the legacy animations, animators and particle systems of the object's tree, and
 * LateUpdate then keeps them on the unscaled clock. Only the legacy animations are posed by hand
 * from progressTime; the other two just have a mode set. ReserveForStart does the same search
 * early, to size the lists without filling them.
 */
#include "game/core/IgnoreTimeScale.h"

#include "engine/object/Time.h"

namespace {

// Kept between starts (main thread only), so that a start allocates no list of its own to look in.
template <class T>
std::vector<T*>& Found() {
    static std::vector<T*> found;
    return found;
}

template <class T>
void Collect(const engine::Component& self, std::vector<engine::Ref<T>>& into) {
    std::vector<T*>& found = Found<T>();
    self.GetComponentsInChildren(found, true);
    into.assign(found.begin(), found.end());
}

template <class T>
void Reserve(const engine::Component& self, std::vector<engine::Ref<T>>& into) {
    std::vector<T*>& found = Found<T>();
    self.GetComponentsInChildren(found, true);
    // Only capacity is taken, so the later assign needs no new storage unless the tree has gained
    // components.
    into.reserve(found.size());
}

}  // namespace

void IgnoreTimeScale::Pose(engine::Animation& animation, float time) {
    // The times are set first because Sample applies the states as they stand.
    for (int i = 0; i < animation.GetClipCount(); ++i) animation.GetState(i)->time = time;
    animation.Sample();
}

void IgnoreTimeScale::Start() {
    Collect(*this, animationList);
    Collect(*this, animatorList);
    Collect(*this, particleSystemList);
}

void IgnoreTimeScale::ReserveForStart() {
    Reserve(*this, animationList);
    Reserve(*this, animatorList);
    Reserve(*this, particleSystemList);
}

void IgnoreTimeScale::OnEnable() { progressTime = 0.0f; }

void IgnoreTimeScale::LateUpdate() {
    // With IsAutoIgnore set, progressTime also stands still here, so it counts only frames at
    // another scale.
    if (IsAutoIgnore && engine::Time::timeScale() == 1.0f) return;
    progressTime += engine::Time::unscaledDeltaTime();
    for (const auto& ref : animationList) {
        if (engine::Animation* animation = ref.Get()) Pose(*animation, progressTime);
    }
    for (const auto& ref : animatorList) {
        if (engine::Animator* animator = ref.Get()) animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    }
    for (const auto& ref : particleSystemList) {
        if (engine::ParticleSystem* particles = ref.Get()) particles->main.useUnscaledTime = true;
    }
}
