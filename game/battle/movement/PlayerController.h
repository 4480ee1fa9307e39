#pragma once
// The battle screen's aiming by touch. Aiming by hand exists only on hopeless maps with automatic
// aiming switched off: there, dragging while the fire control is held turns an invisible eye at the
// battle camera (and the camera a little), and the line 100 units along the eye gives the aim point
// for the hero's main weapon and the cross hair. Everywhere else the eye and camera ease back to
// their rest angles and the aim point follows the view. Moving the hero is not done here.

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Canvas.h"

class Agent;

class PlayerController : public engine::MonoBehaviour {
public:
    static constexpr float AimDistance = 100;
    static constexpr const char* CrossHairPath = "UIPrefab/CrossHair/1001";

    PlayerController() = default;
    PlayerController(const PlayerController& other) = default;

    // The camera that draws the cross hair canvas; none for an overlay canvas.
    engine::Ref<engine::Camera> UICamera;
    engine::Ref<engine::GameObject> CrossHairGroup;
    engine::Ref<engine::GameObject> CrossHairParent;
    // The battle camera.
    engine::Ref<engine::Camera> camera;
    engine::Vector3 DefaultCameraAngles;
    engine::Vector3 AimCameraAngles;
    engine::Vector3 defaultCameraAngles;
    engine::Vector3 defaultWeaponAngles;
    engine::Ref<engine::ui::Canvas> CrossHairCanvas;
    engine::Ref<engine::GameObject> VirtualEye;
    engine::Ref<Agent> CurrentAvatar;
    // The player's aim offset in degrees: x pitch, y yaw.
    engine::Vector3 FireAngles;
    engine::Vector3 MinFireAngles{-30, -30, 0};
    engine::Vector3 MaxFireAngles{30, 30, 0};
    engine::Vector3 CameraOffsetScale{0.2f, 0.25f, 0};
    float AvatarRotationFactor = 10;
    float CameraRotationFactor = 1;
    bool IsFiring = false;
    bool isFoundTarget = false;
    engine::Ref<engine::GameObject> lastAimObject;
    engine::Vector3 _previousMousePosition;
    float aimSpeed = 6.5f;
    float AimModeLerpSpeed = 10;
    engine::Ref<engine::GameObject> GroupAutoAimActive;
    // Where the aim line ended in the last update.
    engine::Vector3 AimPoint;

    // When the battle panel starts a battle.
    void Init();
    void LoadAvatar();
    void OnFireTouchDown();
    void OnFireTouchUp();
    void OnClickBtnAUTOAim();
    // Adds a pointer drag (pixels) to FireAngles within the limits.
    void UpdateAim(engine::Vector2 deltaMove);
    static engine::Quaternion GetTargetRotation(engine::Vector3 origin, engine::Vector3 offset) {
        return engine::Quaternion::Euler(origin + offset);
    }
    void UpdateCrossHair(engine::Vector3 aimPosition);

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine SetupAvatar();
    void UpdateAimLine(engine::Vector3 from, engine::Vector3 to);
    void LeaveTarget();
};
