/*
 * Moves the camera rig after its target once a frame. Follow picks the setting for the aim mode
 * and screen orientation, works out a wanted height, sideways position and depth, then moves the
 * rig a clamped share of the way there. It changes only the rig's position, never its rotation.
 */
#include "game/battle/flow/Cam_Follow.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "engine/render/Screen.h"
#include "game/battle/flow/GameWorld.h"
#include "game/server/GameHelper.h"

void Cam_Follow::Awake() {
    instance_ = this;
    currentCamera = gameObject()->GetComponentInChildren<engine::Camera>(true);
    // Adapts the camera's own field of view, so this must run once per camera: a second pass would
    // start from the adapted value.
    if (engine::Camera* camera = currentCamera.Get()) camera->fieldOfView = GameHelper::SurvivalAdaptiveFov(camera->fieldOfView);
}

void Cam_Follow::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void Cam_Follow::LateUpdate() { Follow(engine::Time::deltaTime()); }

const std::array<CameraSetting, 2>& Cam_Follow::CurrentSettings() const {
    return GameWorld::IsAUTOAim() ? settings : HopelessAimSettings;
}

void Cam_Follow::Follow(float deltaTime) {
    const engine::Transform* followed = target.Get();
    if (b_Pause || !followed) return;
    const bool portrait = engine::Screen::width() < engine::Screen::height();
    // Index 0 holds the portrait setting, 1 the landscape one.
    const CameraSetting& setting = CurrentSettings()[portrait ? 0 : 1];

    engine::Transform& rig = *transform();
    const engine::Vector3 current = rig.position();
    const engine::Vector3 at = followed->position();
    const float yaw = engine::Mathf::LerpAngle(rig.eulerAngles().y, followed->eulerAngles().y + desiredVector.x,
                                               followSpeed * rotationDamping * deltaTime);

    float wantedHeight = targeOffset.y + setting.height + at.y;
    // Scales the whole sum, the target's own height included; 0 or less leaves it unscaled.
    if (CameraDistanceMul > 0) wantedHeight *= CameraDistanceMul;
    float speed = followSpeed;
    float height = current.y;
    if (portrait != lastPortrait) {
        // A turned screen: straight to the new height, and faster this frame.
        lastPortrait = portrait;
        speed = 5 * followSpeed;
        height = wantedHeight;
    } else if (std::abs(wantedHeight - current.y) > maxHeightDiff) {
        // Within maxHeightDiff the height holds still, so small bumps of the target do not shake
        // the view. The sideways position below has the same kind of dead band.
        height = current.y + (wantedHeight - current.y) * engine::Mathf::Clamp01(heightDamping * deltaTime);
    }

    const float wantedX = targeOffset.x + setting.center + at.x;
    float x = current.x;
    if (std::abs(wantedX - current.x) > maxCenterDiff) {
        x = current.x + (wantedX - current.x) * engine::Mathf::Clamp01(centerDamping * deltaTime);
    }
    // Only the depth of the point behind the target is used. With no offset, a target at z 10,
    // distance 8 and yaw 0 give 2; yaw 180 gives 18.
    const float z = (at + targeOffset - (engine::Quaternion::Euler(0, yaw, 0) * engine::Vector3(0, 0, 1)) * setting.distance).z;

    const engine::Vector3 wanted(x, height, z);
    // A followSpeed of 10 and a frame of 0.02 s cover 0.2 of the way, or all of it in the frame
    // the screen turns. The clamp keeps a long frame from overshooting.
    rig.SetPosition(current + (wanted - current) * engine::Mathf::Clamp01(speed * deltaTime));
}
