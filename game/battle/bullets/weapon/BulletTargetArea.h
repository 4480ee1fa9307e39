#pragma once
// A marker that circles an actor and serves an area weapon as a random aim point. The enabled areas of
// all weapons share one division of the circle.

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class Agent;

class BulletTargetArea : public engine::MonoBehaviour {
public:
    BulletTargetArea() = default;
    BulletTargetArea(const BulletTargetArea& other) = default;

    engine::Ref<Agent> origin;
    // From the origin's feet, turned by the orbit angle.
    engine::Vector3 offset;
    // Degrees per second, signed.
    float speed = 0;
    // Degrees, kept within 0 to 360.
    float angle = 0;
    int areaIdx = 0;
    // Enabled target areas in the whole game.
    static inline int arenaCount = 0;

    float AreaRadius() const { return areaRadius_; }
    void Init(Agent* originAgent, float orbitSpeed, engine::Vector3 orbitOffset, float radius);
    void OnInfoChanged(float orbitSpeed, engine::Vector3 orbitOffset);
    // The look of the areas is an asset; fading has no behaviour.
    void FadeIn() {}
    void FadeOut() {}

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float areaRadius_ = 0;
};
