#pragma once
// A damage text thrown upwards by a physics push; it pops, shrinks and goes back to the pool.

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"

class HitEnemyNumberHandler : public engine::MonoBehaviour {
public:
    HitEnemyNumberHandler() = default;
    HitEnemyNumberHandler(const HitEnemyNumberHandler& other) = default;

    // Settings of the template; the text and body are found on the object when not set.
    engine::Ref<engine::ui::Text> TextDamage;
    engine::Color headKillColor = engine::Color::red;
    engine::Ref<engine::Rigidbody> rb;
    // The push; its z stays as set.
    engine::Vector3 forceTemp;

    // Shows the damage, throws the text (a head kill 1.2 times as hard, larger and in its colour)
    // and starts the pop: up to 1.2 (x 1.2 for a head kill) in 0.1 s, down to 0.001 in 0.6 s, despawn.
    void Init(bool isHeadKill, float damage);

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    engine::Routine PopAndShrink(float peak);
    engine::Routine ScaleTo(engine::Vector3 target, float seconds);
};
