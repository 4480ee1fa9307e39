/*
 * Circles an area around an agent's feet. OnEnable gives the area its index, Init its agent and
 * orbit, and Update then advances the angle and places it each frame.
 */
#include "game/battle/bullets/weapon/BulletTargetArea.h"

#include "engine/math/Quaternion.h"
#include "game/battle/actor/Agent.h"
#include "game/server/GameHelper.h"

void BulletTargetArea::Init(Agent* originAgent, float orbitSpeed, engine::Vector3 orbitOffset, float radius) {
    origin = originAgent;
    speed = orbitSpeed;
    offset = orbitOffset;
    areaRadius_ = radius;
    // The scale is the diameter, so radius 3 gives 6.
    transform()->SetLocalScale(engine::Vector3::one * (2 * radius));
    angle = 0;
}

void BulletTargetArea::OnInfoChanged(float orbitSpeed, engine::Vector3 orbitOffset) {
    speed = orbitSpeed;
    offset = orbitOffset;
}

void BulletTargetArea::OnEnable() { areaIdx = arenaCount++; }

void BulletTargetArea::OnDisable() {
    if (arenaCount > 0) --arenaCount;
}

void BulletTargetArea::Update() {
    angle += speed * GameHelper::deltaTime();
    if (angle > 360) angle -= 360;
    if (angle < 0) angle += 360;
    const Agent* agent = origin.Get();
    if (!agent) return;
    // With three areas counted, indices 0, 1 and 2 sit 0, 120 and 240 degrees past the angle; the
    // shares change as the count does.
    const float share = arenaCount > 0 ? 360.0f / static_cast<float>(arenaCount) * static_cast<float>(areaIdx) : 0.0f;
    transform()->SetPosition(agent->FeetPosition() +
                             engine::Quaternion::AngleAxis(angle + share, engine::Vector3::up) * offset);
}
