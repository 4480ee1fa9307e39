/*
 * Keeps no particles, but the spans of its own clock during which it emitted, and works out the
 * live count from them. Play opens a span, Update and Simulate move the clock through Advance, and
 * a stop or the end of the duration closes the span. Settle then drops the spans too old to matter
 * and, once emission is off and none remain, hands over to Rest, which runs the stop action. The
 * public calls reach one system or a whole branch through ForEach.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"

namespace engine {
namespace {

// The end of a span still emitting; taking the minimum with the clock or a closing time yields the
// real end.
constexpr double kOpen = std::numeric_limits<double>::infinity();

}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : MonoBehaviour(other), main(other.main), emission(other.emission) {}

// The copied reference still names the source's transform, so it goes through the clone map.
void ParticleSystem::OnAfterClone(const Component&, const CloneMap& map) {
    main.customSimulationSpace = map.Remap(main.customSimulationSpace);
}

template <class Action>
void ParticleSystem::ForEach(bool withChildren, Action action) {
    // The whole list is gathered before the first action runs, so an action that changes the
    // hierarchy does not disturb the loop.
    std::vector<Ref<ParticleSystem>> systems;
    if (withChildren && gameObject()) {
        std::vector<ParticleSystem*> found;
        gameObject()->GetComponentsInChildren(found);
        systems.assign(found.begin(), found.end());
    }
    // An inactive object has no active systems below it, but the call still concerns this one.
    if (std::find(systems.begin(), systems.end(), Ref<ParticleSystem>(this)) == systems.end()) {
        systems.insert(systems.begin(), Ref<ParticleSystem>(this));
    }
    // A stop action or callback may end any of them along the way.
    for (const Ref<ParticleSystem>& system : systems) {
        if (ParticleSystem* live = system.Get()) action(*live);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.PlayOne(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& system) { system.StopOne(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) {
        if (system.state_ == State::Playing) system.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& system) { system.ClearOne(); });
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEach(withChildren, [t, restart](ParticleSystem& system) {
        if (restart) system.StartFresh();
        if (system.state_ == State::Stopped) return;
        // Advance may bring the system to rest, so it runs as Playing; one still Playing
        // afterwards is paused, one that ended stays Stopped.
        system.state_ = State::Playing;
        system.Advance(std::max(0.0f, t));
        if (system.state_ == State::Playing) system.state_ = State::Paused;
    });
}

float ParticleSystem::time() const {
    if (state_ == State::Stopped) return 0.0f;
    const double age = clock_ - cycleStart_;
    const double duration = main.duration;
    if (duration <= 0.0) return 0.0f;
    // Looping does not move cycleStart_: with a duration of 5, an age of 12 reads as 2.
    if (main.loop) return static_cast<float>(std::fmod(age, duration));
    return static_cast<float>(std::min(age, duration));
}

int ParticleSystem::particleCount() const {
    if (state_ == State::Stopped || !emission.enabled || emission.rateOverTime <= 0.0f) return 0;
    const double bornAfter = clock_ - Lifetime();
    double emitting = 0.0;
    for (const Span& span : spans_) {
        // Takes the part of the span within the last lifetime. With rate 10, lifetime 5 and a span
        // from 0 to 5, a clock of 7 leaves 2 to 5, so 30 particles.
        emitting += std::max(0.0, std::min(span.end, clock_) - std::max(span.start, bornAfter));
    }
    // The small allowance keeps 10/s over 0.3 s at 3 despite the float clock.
    const double count = std::floor(emission.rateOverTime * emitting + 1e-4);
    // Capped while still a double, so that a huge count does not overflow the int.
    return static_cast<int>(std::min(count, static_cast<double>(std::max(0, main.maxParticles))));
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) PlayOne();
}

void ParticleSystem::OnDisable() {
    // Going out of the scene ends the particles without a stop action; playOnAwake replays later.
    state_ = State::Stopped;
    emitting_ = false;
    spans_.clear();
}

void ParticleSystem::Update() {
    if (state_ != State::Playing) return;
    const float delta = main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(static_cast<double>(delta) * main.simulationSpeed);
}

void ParticleSystem::StartFresh() {
    state_ = State::Playing;
    emitting_ = true;
    clock_ = 0.0;
    cycleStart_ = 0.0;
    spans_.assign(1, Span{0.0, kOpen});
}

void ParticleSystem::PlayOne() {
    switch (state_) {
        case State::Stopped:
            StartFresh();
            break;
        case State::Paused:
            state_ = State::Playing;
            break;
        case State::Playing:
            if (!emitting_) {
                // The clock runs on and the older spans stay, so earlier particles still count
                // beside those of the new cycle.
                emitting_ = true;
                cycleStart_ = clock_;
                spans_.push_back(Span{clock_, kOpen});
            }
            break;
    }
}

void ParticleSystem::StopOne(ParticleSystemStopBehavior behavior) {
    if (state_ == State::Stopped) return;
    // Update skips a paused system, so its remaining particles would not age unless it runs again.
    state_ = State::Playing;
    EndEmission(clock_);
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) spans_.clear();
    Settle();
}

void ParticleSystem::ClearOne() {
    if (state_ == State::Stopped) return;
    spans_.clear();
    // cycleStart_ is left alone, so time() and the remaining duration are unaffected.
    if (emitting_) spans_.push_back(Span{clock_, kOpen});
    Settle();
}

void ParticleSystem::Advance(double seconds) {
    clock_ += seconds;
    if (emitting_ && !main.loop && clock_ - cycleStart_ >= main.duration) {
        // Closed at the end of the cycle, not at the clock: one step of 7 s with a duration of 5
        // must not add 2 s of emission.
        EndEmission(cycleStart_ + std::max(0.0f, main.duration));
    }
    Settle();
}

void ParticleSystem::EndEmission(double at) {
    emitting_ = false;
    for (Span& span : spans_) span.end = std::min(span.end, at);
}

void ParticleSystem::Settle() {
    const double bornAfter = clock_ - Lifetime();
    std::erase_if(spans_, [bornAfter](const Span& span) { return span.end <= bornAfter; });
    if (!emitting_ && spans_.empty()) Rest();
}

void ParticleSystem::Rest() {
    // Set before the stop action, so a callback sees a stopped system and can start it again with
    // Play.
    state_ = State::Stopped;
    emitting_ = false;
    ApplyStopAction();
}

void ParticleSystem::ApplyStopAction() {
    switch (main.stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            if (gameObject()) gameObject()->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            if (gameObject()) Object::Destroy(gameObject());
            break;
        case ParticleSystemStopAction::Callback:
            if (onStopped) onStopped(*this);
            break;
    }
}

double ParticleSystem::Lifetime() const {
    const MinMaxCurve& lifetime = main.startLifetime;
    // The longer bound decides, so a span is kept until even its longest-lived particles are gone.
    const float longest = lifetime.mode == ParticleSystemCurveMode::TwoConstants
                              ? std::max(lifetime.constantMin, lifetime.constantMax)
                              : lifetime.constant();
    return std::max(0.0f, longest);
}

}  // namespace engine
