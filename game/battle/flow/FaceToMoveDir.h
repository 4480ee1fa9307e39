#pragma once
// Turns an object along its own movement, each frame it has moved.

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"

class FaceToMoveDir : public engine::MonoBehaviour {
public:
    FaceToMoveDir() = default;
    FaceToMoveDir(const FaceToMoveDir& other) = default;

    engine::Vector3 lastPosition;

protected:
    void Start() override { lastPosition = transform()->position(); }
    void Update() override {
        const engine::Vector3 now = transform()->position();
        if (now == lastPosition) return;
        transform()->SetForward((now - lastPosition).normalized());
        lastPosition = now;
    }
};
