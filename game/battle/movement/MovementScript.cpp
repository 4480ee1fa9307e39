/*
 * Spins the object each frame and, when a move axis is switched on, starts one back-and-forth
 * tween that then runs without Update. The two parts are independent, and each follows just one
 * axis.
 */
#include "game/battle/movement/MovementScript.h"

#include "engine/math/Random.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"
#include "engine/tween/PingPongMove.h"

void MovementScript::Start() {
    // Drawn once, so the speed stays constant for the object's life unless other code changes it.
    rot = engine::Random::Range(rotVal.x, rotVal.y);
    // The first axis switched on moves; the others are not looked at.
    engine::Vector3 offset;
    if (X) {
        offset = {moveXVal, 0, 0};
    } else if (Y) {
        offset = {0, moveYVal, 0};
    } else if (Z) {
        offset = {0, 0, moveZVal};
    } else {
        // Without a move axis no tween is made; the spin still runs.
        return;
    }
    move_ = engine::MovePingPong(transform(), offset, moveTime, engine::Ease::Linear, false, GetInstanceID());
}

void MovementScript::Update() {
    // The speed is in degrees per second: 90 over a frame of 0.02 s turns 1.8 degrees.
    const float degrees = rot * engine::Time::deltaTime();
    // The first flag set wins, here in the order Z, X, Y, unlike the X, Y, Z of the movement.
    if (rotateZ) {
        transform()->Rotate(engine::Vector3::forward, degrees);
    } else if (rotateX) {
        transform()->Rotate(engine::Vector3::right, degrees);
    } else if (rotateY) {
        transform()->Rotate(engine::Vector3::up, degrees);
    }
}
