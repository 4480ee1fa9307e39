#pragma once
// Puts the parts of a pooled effect back where they were when the effect was first created, each
// time it is enabled again.

#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"

class HeadShotEffectHandler : public engine::MonoBehaviour {
public:
    HeadShotEffectHandler() = default;
    HeadShotEffectHandler(const HeadShotEffectHandler& other) : MonoBehaviour(other), ResetObjects(other.ResetObjects) {}

    // A setting: the parts to put back.
    std::vector<engine::Ref<engine::Transform>> ResetObjects;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    std::vector<engine::Vector3> objectPos;
};
