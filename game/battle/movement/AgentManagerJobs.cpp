/*
 * Steps moving bodies against ray hits and tests flat shapes for overlap, one array index per
 * call. PrepareRaycastCommands writes the rays that IntegratePhysics and
 * CalculateCollisionResponse later read as hits at the same index, so the casts must run in
 * between. CalculateAgentCollisionResponse stands apart and works on AgentShape values.
 */
#include "game/battle/movement/AgentManagerJobs.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace {

using engine::Vector3;

// A zero normal marks a miss, since a real contact carries a unit normal.
bool NoHit(const engine::RaycastHit& hit) { return hit.normal.sqrMagnitude() == 0; }

}  // namespace

void PrepareRaycastCommands::Execute(int i) {
    const Vector3 velocity = Velocities[i];
    const Vector3 step = velocity * DeltaTime;
    // Built before the position is moved, so the ray covers the whole step; the radius lengthens
    // it to reach the body's front.
    Raycasts[i] = engine::RaycastCommand(Positions[i], velocity.normalized(), step.magnitude() + Radius[i], LayerMask, 1);
    Positions[i] = Positions[i] + step;
    Velocities[i] = Vector3::Lerp(velocity, Vector3::zero, 10 * DeltaTime);
}

void IntegratePhysics::Execute(int i) {
    const engine::RaycastHit& hit = Hits[i];
    if (NoHit(hit)) {
        Positions[i] = Positions[i] + Velocities[i] * DeltaTime;
    } else {
        Positions[i] = hit.point + Vector3(0, 0.1f, 0);
    }
}

void CalculateCollisionResponse::Execute(int i) {
    const engine::RaycastHit& hit = Hits[i];
    if (NoHit(hit)) return;
    const Vector3 velocity = Velocities[i];
    if (velocity.magnitude() <= 2) {
        Velocities[i] = Vector3::zero;
        return;
    }
    const Vector3 normal = hit.normal;
    // Mirrors the velocity about the surface, which needs a unit normal: (3, -4, 0) on a floor has
    // dot -4 and becomes (3, 4, 0).
    const Vector3 reflected = velocity - normal * (2 * Vector3::Dot(velocity, normal));
    const float alpha = Vector3::Angle(normal, Vector3::up);
    // Keeps half the speed off a floor (0 degrees), three quarters off a wall (90) and all of it
    // off a ceiling (180).
    Velocities[i] = reflected * engine::Mathf::Lerp(0.5f, 1.0f, alpha / 180.0f);
}

AgentShape AgentShape::CalculatePathShape(float dt) const {
    const Vector3 displacement = velocity * dt;
    AgentShape swept = *this;
    swept.pos = pos + displacement / 2;
    swept.height = displacement.magnitude();
    swept.width = shade == Shape::Box ? width : radius;
    return swept;
}

bool AgentShape::Intersects(const AgentShape& other) const {
    auto axes = [](const AgentShape& shape, Vector3& u, Vector3& w) {
        const float a = -shape.angle * engine::Mathf::Deg2Rad;
        u = {std::cos(a), 0, std::sin(a)};
        w = {-std::sin(a), 0, std::cos(a)};
    };
    auto boxCircle = [&axes](const AgentShape& box, const AgentShape& circle) {
        Vector3 u, w;
        axes(box, u, w);
        const Vector3 o = box.pos - circle.pos;
        // The box is grown by the radius along its own axes: width 2 and radius 1 meet up to an
        // offset of 2 along u.
        return std::abs(Vector3::Dot(o, u)) <= box.width / 2 + circle.radius &&
               std::abs(Vector3::Dot(o, w)) <= box.height / 2 + circle.radius;
    };
    if (shade == Shape::Circle && other.shade == Shape::Circle) {
        return Vector3::Distance(pos, other.pos) < radius + other.radius;
    }
    if (shade == Shape::Box && other.shade == Shape::Box) {
        Vector3 u1, w1, u2, w2;
        axes(*this, u1, w1);
        axes(other, u2, w2);
        const float p1 = Vector3::Dot(pos, u1), q1 = Vector3::Dot(pos, w1);
        const float p2 = Vector3::Dot(other.pos, u2), q2 = Vector3::Dot(other.pos, w2);
        return p1 < p2 + other.width && p2 < p1 + width && q1 < q2 + other.height && q2 < q1 + height;
    }
    if (shade == Shape::Box && other.shade == Shape::Circle) return boxCircle(*this, other);
    if (shade == Shape::Circle && other.shade == Shape::Box) return boxCircle(other, *this);
    return false;
}

void CalculateAgentCollisionResponse::Execute(int i) {
    const AgentShape swept = DynamicAgents[i].CalculatePathShape(deltaTime);
    int count = 0;
    for (int j = 0; j < Agents.Length() && count < maxHitCount; ++j) {
        const AgentShape& other = Agents[j];
        if (other.id == swept.id || !swept.Intersects(other)) continue;
        // Shape i owns the slots from i * maxHitCount on: with 4 per shape, shape 2 has 8 to 11.
        // Slots past its HitCounts entry are not written, so readers must stop there.
        HitResults[i * maxHitCount + count] = other;
        ++count;
    }
    HitCounts[i] = count;
}
