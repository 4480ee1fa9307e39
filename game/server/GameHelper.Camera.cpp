// Camera fitting, facing the camera, ground placement, the tile index of a map piece's object and
// the joints of a jointed body.
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/battle/flow/GameWorld.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "game/server/GameHelper.h"

// Scales the half-angle's tangent by height over width. On a 1080 x 1920 screen the aspect is
// 1.78, so 60 degrees becomes 2 * atan(1.78 * tan 30), about 91.5. Landscape screens and screens
// without a valid size return fov unchanged.
float GameHelper::AdaptiveFov(float fov) {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    if (width <= 0 || height <= 0) return fov;
    const float aspect = static_cast<float>(height) / static_cast<float>(width);
    if (aspect < 1.0f) return fov;
    // The portrait screen keeps the horizontal view that `fov` has as a vertical one.
    constexpr float toRad = 0.017453292f;
    constexpr float toDeg = 57.29578f;
    return 2.0f * std::atan(aspect * std::tan(fov * toRad / 2.0f)) * toDeg;
}

// Casts one line downwards through the position and returns where it first meets the ground layer,
// ignoring triggers. With y = 5, up = 2 and down = 10 it runs from 7 to -5, so ground slightly
// above the position is found too. A miss returns the position as it was.
engine::Vector3 GameHelper::AlignToGround(engine::Vector3 position, float up, float down) {
    engine::RaycastHit hit;
    if (engine::Physics::Linecast(position + engine::Vector3(0, up, 0), position - engine::Vector3(0, down, 0), hit,
                                  GroundLayerMask, engine::QueryTriggerInteraction::Ignore))
        return hit.point;
    return position;
}

// Reads the number after the colon in the object's name or in that of its nearest ancestor with a
// colon: "piece:12" gives 12. INT_MAX stands for no tile, so callers must test for it before using
// the result as an index.
int GameHelper::GetTileIdxFromObject(const engine::GameObject* object) {
    if (!object) return INT_MAX;
    const engine::Transform* at = object->transform();
    std::string_view name = object->name;
    // Stops at the first name with a colon, even if its number turns out to be unusable; higher
    // ancestors are not tried then.
    while (at && name.find(':') == std::string_view::npos && at->parent()) {
        at = at->parent();
        name = at->gameObject()->name;
    }
    const std::size_t colon = name.find(':');
    // No colon or a second one, as in "a:1:2", means no tile and is not logged.
    if (colon == std::string_view::npos || name.find(':', colon + 1) != std::string_view::npos) return INT_MAX;
    const std::string_view digits = name.substr(colon + 1);
    // The 16-bit type sets the accepted range: 32767 passes, while 40000 makes from_chars report
    // an error and ends in INT_MAX.
    std::int16_t index = 0;
    const char* first = digits.data();
    const char* last = digits.data() + digits.size();
    // from_chars does not accept a leading plus, so "+5" needs it skipped.
    if (!digits.empty() && *first == '+') ++first;
    auto [end, error] = std::from_chars(first, last, index);
    // The end check refuses trailing text such as "12b", which from_chars alone would read as 12.
    if (error != std::errc{} || end != last || first == last) {
        // A piece named by hand may carry anything after its colon; it then has no tile.
        engine::Debug::LogWarning("GetTileIdxFromObject: no tile index in " + std::string(name));
        return INT_MAX;
    }
    return index;
}

// Gives the same lean as SlopeToCamera but without any yaw, and identity both when there is no
// camera and when it is straight above or below.
engine::Quaternion GameHelper::GetWorldSlopeToCamera(engine::Vector3 position, float angle) {
    GameWorld* world = GameWorld::Instance();
    const engine::Camera* camera = world ? world->MainCamera() : nullptr;
    if (!camera) return engine::Quaternion::identity;
    engine::Vector3 toCamera = camera->transform()->position() - position;
    toCamera.y = 0;
    if (toCamera == engine::Vector3::zero) return engine::Quaternion::identity;
    return engine::Quaternion::AngleAxis(angle, engine::Vector3::Cross(engine::Vector3::up, toCamera.normalized()));
}

// ---- Joints ----

const std::map<std::string, engine::Vector3, std::less<>>& GameHelper::nodeRayNormals() {
    // Keys are two body names joined by an underscore, and each pair is listed in one order only,
    // so callers try both. The directions are used as world axes, not turned with the bodies.
    static const std::map<std::string, engine::Vector3, std::less<>> normals = {
        {"Chest_Head", engine::Vector3::up},
        {"Chest_Left_Upper_Arm", engine::Vector3::left},
        {"Chest_Right_Upper_Arm", engine::Vector3::right},
        {"Right_Upper_Leg_Hips", engine::Vector3::up},
        {"Left_Upper_Leg_Hips", engine::Vector3::up},
        {"Hips_Chest", engine::Vector3::down},
        {"Right_Lower_Leg_Right_Foot", engine::Vector3::down},
        {"Left_Lower_Leg_Left_Foot", engine::Vector3::down},
    };
    return normals;
}

namespace {

// The pointer leads into the static map and stays valid; null means the pair is not listed in this
// order.
const engine::Vector3* NodeDirection(const std::string& key) {
    const auto& normals = GameHelper::nodeRayNormals();
    auto found = normals.find(key);
    return found == normals.end() ? nullptr : &found->second;
}

std::string Text(engine::Vector3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

std::string BodyName(const engine::Component* component) { return component ? std::string(component->gameObject()->name) : ""; }

// The hit point of a ray against one collider, or the fallback (logged either way).
engine::Vector3 CastOrFallback(const engine::Collider* target, engine::Vector3 from, engine::Vector3 direction, float length,
                               engine::Vector3 fallback, const std::string& key) {
    engine::RaycastHit hit;
    // A null target counts as a miss and gives the fallback.
    if (target && target->Raycast(engine::Ray(from, direction), hit, length)) {
        engine::Debug::Log("Joint anchor " + key + " hit at " + Text(hit.point));
        return hit.point;
    }
    engine::Debug::Log("failed: " + key + " falls back to " + Text(fallback));
    return fallback;
}

// Up from one centre against the other collider, then down from the other's; the fallback when both miss.
engine::Vector3 CastBetween(const engine::Collider* upTarget, engine::Vector3 upFrom, const engine::Collider* downTarget,
                            engine::Vector3 downFrom, engine::Vector3 fallback, const std::string& key,
                            bool downFirst) {
    // Both casts write to this one hit. The short circuit below ends at the first success, so it
    // holds the hit that is returned.
    engine::RaycastHit hit;
    const auto up = [&] { return upTarget && upTarget->Raycast(engine::Ray(upFrom, engine::Vector3::up), hit, 10.0f); };
    const auto down = [&] {
        return downTarget && downTarget->Raycast(engine::Ray(downFrom, engine::Vector3::down), hit, 10.0f);
    };
    // downFirst decides only which ray is tried first. If both would hit, the first one wins and
    // the second is never cast.
    if (downFirst ? (down() || up()) : (up() || down())) {
        engine::Debug::Log("Joint anchor " + key + " hit at " + Text(hit.point));
        return hit.point;
    }
    engine::Debug::Log("Joint anchor " + key + " falls back to " + Text(fallback));
    return fallback;
}

}  // namespace

// Finds a world point for the joint between two boxes. A Chest joint connected to Hips has no
// "Chest_Hips" entry, but "Hips_Chest" exists, so a ray goes down from the parent's centre against
// the joint's own box. An unlisted pair tries up, then down. The fallback is the parent box's
// point nearest to the own centre. The joint and both boxes must not be null; UpdateAnchor checks
// this before calling.
engine::Vector3 GameHelper::GenerateJointParentAnchor(engine::ConfigurableJoint* joint, engine::BoxCollider* parentBox,
                                                      engine::BoxCollider* ownBox) {
    const engine::Vector3 ownCenter = ownBox->bounds().center;
    const engine::Vector3 parentCenter = parentBox->bounds().center;
    const engine::Vector3 fallback = parentBox->ClosestPoint(ownCenter);
    const std::string self = BodyName(joint);
    const std::string other = BodyName(joint->connectedBody.Get());
    const std::string forward = self + "_" + other;
    if (const engine::Vector3* direction = NodeDirection(forward))
        return CastOrFallback(parentBox, ownCenter, *direction, 100.0f, fallback, forward);
    const std::string backward = other + "_" + self;
    if (const engine::Vector3* direction = NodeDirection(backward))
        return CastOrFallback(ownBox, parentCenter, *direction, 10.0f, fallback, backward);
    return CastBetween(parentBox, ownCenter, ownBox, parentCenter, fallback, forward, false);
}

// Follows the same search as GenerateJointParentAnchor, but starts its rays from the body and
// joint positions instead of the box centres, falls back to the nearest point on the own collider,
// and tries down before up for unlisted pairs. Without a connected body the origin stands in for
// its position. The joint and ownCollider must not be null.
engine::Vector3 GameHelper::GenerateJointAnchor(engine::ConfigurableJoint* joint, engine::Collider* parentCollider,
                                                engine::Collider* ownCollider) {
    engine::Rigidbody* body = joint->connectedBody.Get();
    const engine::Vector3 bodyPosition = body ? body->position() : engine::Vector3::zero;
    const engine::Vector3 jointPosition = joint->transform()->position();
    const engine::Vector3 fallback = ownCollider->ClosestPoint(bodyPosition);
    const std::string self = BodyName(joint);
    const std::string other = BodyName(body);
    const std::string forward = self + "_" + other;
    if (const engine::Vector3* direction = NodeDirection(forward))
        return CastOrFallback(parentCollider, jointPosition, *direction, 100.0f, fallback, forward);
    engine::Debug::Log(forward + " not exists");
    const std::string backward = other + "_" + self;
    if (const engine::Vector3* direction = NodeDirection(backward))
        return CastOrFallback(ownCollider, bodyPosition, *direction, 100.0f, fallback, backward);
    engine::Debug::Log(backward + " not exists");
    return CastBetween(parentCollider, jointPosition, ownCollider, bodyPosition, fallback, forward, true);
}

void GameHelper::UpdateAnchor(engine::ConfigurableJoint* joint) {
    if (!joint) return;
    engine::Debug::Log(std::string(joint->gameObject()->name));
    using Motion = engine::ConfigurableJointMotion;
    engine::Transform* self = joint->transform();
    engine::Vector3 point;
    if (engine::Rigidbody* body = joint->connectedBody.Get()) {
        joint->xMotion = joint->yMotion = joint->zMotion = Motion::Locked;
        // The body's position is the answer when either side lacks a box collider; the search
        // needs both.
        point = body->position();
        auto* parentBox = body->GetComponent<engine::BoxCollider>();
        auto* ownBox = joint->GetComponent<engine::BoxCollider>();
        if (parentBox && ownBox) point = GenerateJointParentAnchor(joint, parentBox, ownBox);
        joint->connectedAnchor = body->transform()->InverseTransformPoint(point);
    } else {
        joint->xMotion = joint->yMotion = joint->zMotion = Motion::Free;
        point = self->position();
        // Without a body the anchor is raised by half the collider's height: y = 1.5 with an
        // extent of 0.5 gives 2.0.
        if (auto* collider = joint->GetComponent<engine::Collider>()) point.y += collider->bounds().extents.y;
        joint->connectedAnchor = self->InverseTransformPoint(point);
    }
    // With a connected body, both anchors come from the same world point, each in its own object's
    // space. The locked joint therefore starts with no gap to pull shut.
    joint->anchor = self->InverseTransformPoint(point);
}

// Brings the joint to a fully known state, so it can be called again on a joint that was changed
// since. With a connected body every linear and angular motion ends up locked; without one the
// linear motions are free.
void GameHelper::ToDefault(engine::ConfigurableJoint* joint) {
    if (!joint) return;
    engine::Transform* self = joint->transform();
    // Has to be off before UpdateAnchor runs, or the engine would work out connectedAnchor itself
    // in place of the value written there.
    joint->autoConfigureConnectedAnchor = false;
    joint->configuredInWorldSpace = false;
    joint->enablePreprocessing = false;
    joint->rotationDriveMode = engine::RotationDriveMode::Slerp;
    // Turning the object's own right and up back into its local space gives (1, 0, 0) and (0, 1,
    // 0) whatever its rotation, so the joint axes follow the object.
    joint->axis = self->InverseTransformDirection(self->right());
    joint->secondaryAxis = self->InverseTransformDirection(self->up());
    UpdateAnchor(joint);
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = engine::ConfigurableJointMotion::Locked;
    joint->projectionMode = engine::JointProjectionMode::PositionAndRotation;
}

// Starts from ToDefault, which locks all three angular motions, and then opens only X to 45
// degrees either way. The call must stay first, or it would lock X again.
void GameHelper::ToDynamic(engine::ConfigurableJoint* joint) {
    if (!joint) return;
    ToDefault(joint);
    joint->angularXMotion = engine::ConfigurableJointMotion::Limited;
    joint->lowAngularXLimit.limit = -45.0f;
    joint->highAngularXLimit.limit = 45.0f;
}
