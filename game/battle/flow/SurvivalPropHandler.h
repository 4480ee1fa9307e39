#pragma once
// The ordinary pickable prop: a pick flies it to the picker (rising to the goal's height, then
// following the goal, then shrinking), and the effect lands through the main-thread task queue, once.

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "game/battle/flow/SurvivalPropBase.h"

class SurvivalPropHandler : public SurvivalPropBase {
public:
    SurvivalPropHandler() = default;
    // A copy starts without a flight of its own.
    SurvivalPropHandler(const SurvivalPropHandler& other) : SurvivalPropBase(other) {}

    // Longest flight, seconds.
    static constexpr float MaxFlightTime = 2;

    // Scaled engine time at Init.
    float startTime = 0;
    engine::TweenHandle seq;

    void Init(const PropInfo& info, IPropMaster* master) override;
    // Starts the flight; a prop already flying ignores it.
    void DoPick(Agent* agent, engine::Transform* target) override;
    // Ends a flight under way, then back to the pool.
    void ForceDespawn() override;

    // Seconds a flight of that length takes at the hero's speed: half the distance over the speed, at
    // most MaxFlightTime (also when the speed is 0 or either is not a number).
    static float FlightTime(float distance, float speed);
    // Frames for this many flights at once, made ahead into the routines' store (kept from earlier
    // calls count), so that a pick at a new peak of flights allocates none.
    static void KeepFlightFrames(int count);

private:
    // Where the current flight step starts and heads.
    engine::Vector3 flightFrom;
    engine::Vector3 flightTo;
    // Who picked the prop, while the pick's effect waits for the task queue.
    engine::Ref<Agent> pickedBy_;
    void PickOver(Agent* agent);
    static engine::Routine Fly(engine::Ref<SurvivalPropHandler> self, engine::Ref<engine::Transform> to,
                               engine::Ref<Agent> picker, bool buff, float height, float time,
                               engine::Ref<engine::Transform> body, engine::Vector3 shrinkTo);
};
