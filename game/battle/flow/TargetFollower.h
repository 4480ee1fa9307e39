#pragma once
// A chaser for scene content: looks at its target each frame and walks forward while it is at least
// `_minDist` away.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"

class TargetFollower : public engine::MonoBehaviour {
public:
    TargetFollower() = default;
    TargetFollower(const TargetFollower& other) = default;

    engine::Ref<engine::Transform> Target;
    int _minDist = 2;
    int _speed = 3;

protected:
    void Update() override {
        const engine::Transform* target = Target.Get();
        if (!target) return;
        transform()->LookAt(target);
        if ((target->position() - transform()->position()).magnitude() >= static_cast<float>(_minDist)) {
            transform()->Translate(engine::Vector3::forward * (static_cast<float>(_speed) * engine::Time::deltaTime()));
        }
    }
};
