#pragma once
// A particle emitter as recorded state: its playback (playing, paused, stopped, time) and a logical
// count of live particles (emission rate x the emitting time within one particle lifetime, capped by
// the maximum). The frame advances it by scaled time, or unscaled when asked; a non-looping system
// stops emitting after its duration, stops once its last particle has lived out, and then takes its
// stop action. Draws go through a ParticleSystemRenderer on the same object, added separately.

#include <functional>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

namespace engine {

enum class ParticleSystemStopAction { None, Disable, Destroy, Callback };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemSimulationSpace { Local, World, Custom };
enum class ParticleSystemCurveMode { Constant, TwoConstants };

class ParticleSystem final : public MonoBehaviour {
public:
    // A value drawn per particle: one constant, or between two.
    struct MinMaxCurve {
        ParticleSystemCurveMode mode = ParticleSystemCurveMode::Constant;
        float constantMin = 0.0f;
        float constantMax = 0.0f;

        MinMaxCurve() = default;
        MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
        MinMaxCurve(float min, float max) : mode(ParticleSystemCurveMode::TwoConstants), constantMin(min), constantMax(max) {}
        float constant() const { return constantMax; }
    };

    struct MainModule {
        float duration = 5.0f;  // seconds of one emission cycle
        bool loop = true;
        MinMaxCurve startLifetime{5.0f};
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
        bool playOnAwake = true;  // plays each time the object goes live
        ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
        int maxParticles = 1000;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        Ref<Transform> customSimulationSpace;  // read when simulationSpace is Custom
    };

    struct EmissionModule {
        bool enabled = true;
        float rateOverTime = 10.0f;  // particles per second
    };

    ParticleSystem() = default;
    // A copy takes the settings, not the playback nor the stop callback.
    ParticleSystem(const ParticleSystem& other);

    MainModule main;
    EmissionModule emission;
    // Called when the system stops with the stop action Callback.
    std::function<void(ParticleSystem&)> onStopped;

    // "withChildren" takes in the active particle systems below this object as well.
    // Starts a stopped system from its beginning, resumes a paused one, and starts a new emission
    // cycle on one that stopped emitting while its particles still live.
    void Play(bool withChildren = true);
    // StopEmitting lets the live particles live out; StopEmittingAndClear ends them at once. Either
    // way the stop action follows when the system comes to rest. A paused system resumes to do so.
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes the live particles; emission goes on.
    void Clear(bool withChildren = true);
    // Advances by `t` seconds at once and leaves the system paused. `restart` starts it from its
    // beginning first; without it a stopped system stays stopped.
    void Simulate(float t, bool withChildren = true, bool restart = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ != State::Stopped && emitting_; }
    // Seconds into the current cycle; 0 when stopped.
    float time() const;
    int particleCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnAfterClone(const Component& source, const CloneMap& map) override;

private:
    enum class State { Stopped, Playing, Paused };
    // Seconds of the system's own clock during which it emitted; an open span has no end yet.
    struct Span {
        double start = 0.0;
        double end = 0.0;
    };

    template <class Action>
    void ForEach(bool withChildren, Action action);
    void StartFresh();
    void PlayOne();
    void StopOne(ParticleSystemStopBehavior behavior);
    void ClearOne();
    void Advance(double seconds);
    void EndEmission(double at);
    // Drops the spans whose particles have all died; comes to rest when nothing is left.
    void Settle();
    void Rest();
    void ApplyStopAction();
    double Lifetime() const;

    State state_ = State::Stopped;
    bool emitting_ = false;
    double clock_ = 0.0;       // simulated seconds since the system last started from its beginning
    double cycleStart_ = 0.0;  // clock_ at the start of the current emission cycle
    std::vector<Span> spans_;
};

}  // namespace engine
