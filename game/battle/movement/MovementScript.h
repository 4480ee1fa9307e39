#pragma once
// Scenery that spins and rocks: spins about one of its own axes at a speed drawn once between
// rotVal.x and rotVal.y degrees a second, and moves back and forth along one world axis by the
// set distance, a leg taking moveTime seconds. Its values are set on the scene object.

#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/tween/Sequence.h"

class MovementScript : public engine::MonoBehaviour {
public:
    bool rotateX = false, rotateY = false, rotateZ = false;
    bool X = false, Y = false, Z = false;
    engine::Vector2 rotVal;
    float moveXVal = 0, moveYVal = 0, moveZVal = 0;
    float moveTime = 1;
    // The spin speed drawn at start.
    float rot = 0;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override { move_.Kill(); }

private:
    engine::TweenHandle move_;
};
