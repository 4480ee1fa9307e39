/*
 * Turns drags into a clamped pitch and yaw offset, FireAngles, and each frame derives the eye's
 * rotation, the camera's rotation, the aim point and the cross hair from it. Init has to come
 * first: it fetches the camera from which SetupAvatar places the eye. The touch handlers only set
 * flags and the pointer's last position; Update reads the pointer itself and does the moving.
 * Within Update the order matters, since the aim line is cast along the eye after it has turned,
 * and the weapon and cross hair use the AimPoint that cast leaves.
 */
#include "game/battle/movement/PlayerController.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/platform/Resources.h"
#include "engine/ui/CanvasPoint.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletAgent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/movement/AgentController.h"
#include "game/core/BattleContext.h"
#include "game/core/EventDispatcher.h"
#include "game/core/SettingUtils.h"
#include "game/core/Singleton.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

bool Playing() { return MenuContext::GetState() == GameState::Playing; }

// Update calls this each frame, so SetActive is reached only when the state really changes. A null
// object is passed over.
void Show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

void PlayerController::Init() {
    if (GameWorld* world = GameWorld::Instance()) camera = world->MainCamera();
    // The two names differ only in case: DefaultCameraAngles is the fixed rest pose,
    // defaultCameraAngles the working value Update eases towards a rest pose.
    defaultCameraAngles = DefaultCameraAngles;
    LoadAvatar();
    Show(GroupAutoAimActive.Get(), UserData::IsAUTOAimInHopeless);
    // Hidden until the first running Update decides by the aiming mode.
    Show(CrossHairGroup.Get(), false);
}

void PlayerController::LoadAvatar() {
    // The setup runs as a routine on this object. When refused here, CurrentAvatar, the eye and
    // the cross hair stay as they were.
    if (!gameObject()->activeInHierarchy()) {
        engine::Debug::LogWarning("PlayerController: an inactive battle screen cannot set up the hero's aim");
        return;
    }
    StartRoutine(SetupAvatar());
}

engine::Routine PlayerController::SetupAvatar() {
    if (engine::ui::Canvas* canvas = CrossHairCanvas.Get(); canvas && UICamera) canvas->worldCamera = UICamera;
    CurrentAvatar = GameWorld::CurrentPlayer;
    const engine::Camera* view = camera.Get();
    // Without a battle camera the eye starts at the origin, unrotated, instead of failing.
    const Vector3 at = view ? view->transform()->position() : Vector3::zero;
    const Quaternion facing = view ? view->transform()->rotation() : Quaternion::identity;
    // One eye however often the battle panel starts: a second Init would leave the first behind.
    engine::GameObject* eye = VirtualEye.Get();
    if (!eye) {
        eye = engine::GameObject::Create("VirtualEye");
        VirtualEye = eye;
    }
    eye->transform()->SetPositionAndRotation(at, facing);
    // The eased weapon angles begin at the camera's present facing, so the eye starts out looking
    // where the camera looks.
    defaultWeaponAngles = facing.eulerAngles();

    if (engine::GameObject* parent = CrossHairParent.Get()) {
        if (const engine::GameObject* widget = engine::Resources::LoadTemplate(CrossHairPath)) {
            engine::Transform* holder = parent->transform();
            // Old cross hairs go before the new one is made, so a repeated setup leaves one.
            // Counting down keeps the remaining indices valid even if a child leaves the holder at
            // once.
            for (int i = holder->childCount() - 1; i >= 0; --i) engine::Object::Destroy(holder->GetChild(i)->gameObject());
            engine::GameObject* made = engine::Object::Instantiate(widget, holder);
            made->transform()->SetLocalPosition(Vector3::zero);
            made->transform()->SetLocalEulerAngles(Vector3::zero);
            made->transform()->SetLocalScale(Vector3::one);
        } else {
            engine::Debug::LogWarning(std::string("PlayerController: no cross hair at ") + CrossHairPath);
        }
    }
    isFoundTarget = false;
    // Raised without asking isFoundTarget, unlike LeaveTarget, so listeners start a battle in the
    // no-target state.
    EventDispatcher::TriggerEvent(Texts::EventOnExitAim);
    co_await engine::WaitForNextFrame();
}

void PlayerController::OnDestroy() {
    if (engine::GameObject* eye = VirtualEye.Get()) engine::Object::Destroy(eye);
}

// ---- Fire control ----

void PlayerController::OnFireTouchDown() {
    if (!Playing() || GameWorld::IsAUTOAim()) return;
    // Drags are measured from the press. Pressing at x 500 and moving to 510 gives 10; measured
    // from a zeroed position it would give 510 and throw the aim to its limit.
    _previousMousePosition = engine::ui::Input::mousePosition();
    IsFiring = true;
    if (GameWorld* world = GameWorld::Instance()) world->IsPlayerCtrlAiming = true;
}

// Has no check of the game state, so a release during a pause or after the battle still ends the
// firing.
void PlayerController::OnFireTouchUp() {
    IsFiring = false;
    _previousMousePosition = Vector3::zero;
    if (GameWorld* world = GameWorld::Instance()) world->IsPlayerCtrlAiming = false;
}

void PlayerController::OnClickBtnAUTOAim() {
    UserData::IsAUTOAimInHopeless = !UserData::IsAUTOAimInHopeless;
    Show(GroupAutoAimActive.Get(), UserData::IsAUTOAimInHopeless);
    // Ends a hold in progress, so a drag begun in one aiming mode does not run on into the other.
    OnFireTouchUp();
}

void PlayerController::UpdateAim(engine::Vector2 deltaMove) {
    const engine::Vector2 drag = SettingUtils::GetDragDelta(deltaMove);
    const engine::Vector2 angles = Singleton<SettingUtils>::getInstance().Delta2Angle(drag);
    // The offset adds up over drags and is not reset on release. With the default limits, a pitch
    // of -28 less 5 would be -33 and is held at -30.
    FireAngles.x = std::clamp(FireAngles.x - angles.x, MinFireAngles.x, MaxFireAngles.x);
    FireAngles.y = std::clamp(FireAngles.y + angles.y, MinFireAngles.y, MaxFireAngles.y);
    FireAngles.z = 0;
}

// ---- Once a frame ----

void PlayerController::Update() {
    GameWorld* world = GameWorld::Instance();
    if (!world || world->IsSuspended || !Playing()) return;
    const float dt = engine::Time::deltaTime();
    const bool autoAim = GameWorld::IsAUTOAim();

    // Fades the camera shake by a share of what is left each frame: at dt 0.02 and aimSpeed 6.5
    // that share is 0.13. The z angle alone decides whether the fade runs.
    if (!engine::Mathf::Approximately(world->CurrentShakeAngles.z, 0)) {
        world->CurrentShakeAngles =
            Quaternion::Slerp(Quaternion::Euler(world->CurrentShakeAngles), Quaternion::identity, dt * aimSpeed)
                .eulerAngles();
    }
    engine::Camera* view = camera.Get();
    engine::GameObject* eye = VirtualEye.Get();
    // The eye takes the camera's position but not its rotation, which lags behind the aim.
    if (view && eye) eye->transform()->SetPosition(view->transform()->position());
    Show(CrossHairGroup.Get(), !autoAim);

    if (IsFiring) {
        const Vector3 pointer = engine::ui::Input::mousePosition();
        if (pointer.x != _previousMousePosition.x || pointer.y != _previousMousePosition.y) {
            UpdateAim({pointer.x - _previousMousePosition.x, pointer.y - _previousMousePosition.y});
            _previousMousePosition = pointer;
        }
    }
    // Under automatic aiming the player's offset melts away: at dt 0.02 and speed 10 a fifth goes
    // each frame, so 30 becomes 24, then 19.2.
    if (autoAim) FireAngles = Vector3::Lerp(FireAngles, Vector3::zero, dt * AimModeLerpSpeed);
    const Vector3 rest = autoAim ? DefaultCameraAngles : AimCameraAngles;

    if (eye) {
        defaultWeaponAngles = Vector3::Lerp(defaultWeaponAngles, rest, dt * AimModeLerpSpeed);
        engine::Transform* eyeTransform = eye->transform();
        // With the default factors the eye turns ten times as fast as the camera: at dt 0.01 the
        // shares are 0.65 and 0.065. The aim therefore answers quickly while the view trails.
        eyeTransform->SetRotation(Quaternion::Slerp(eyeTransform->rotation(),
                                                    GetTargetRotation(defaultWeaponAngles, FireAngles),
                                                    aimSpeed * AvatarRotationFactor * dt));
    }
    if (view) {
        defaultCameraAngles = Vector3::Lerp(defaultCameraAngles, rest, dt * AimModeLerpSpeed);
        // The camera follows just part of the aim: with the default scale, 30 degrees of pitch and
        // yaw move it 6 and 7.5. The shake is added here and left out of the eye's rotation, so it
        // does not turn the aim line.
        const Vector3 offset = Vector3::Scale(FireAngles, CameraOffsetScale) + world->CurrentShakeAngles;
        engine::Transform* viewTransform = view->transform();
        viewTransform->SetLocalRotation(Quaternion::Slerp(viewTransform->localRotation(),
                                                          GetTargetRotation(defaultCameraAngles, offset),
                                                          aimSpeed * CameraRotationFactor * dt));
    }
    if (!eye) return;
    const Vector3 from = eye->transform()->position();
    UpdateAimLine(from, from + eye->transform()->forward() * AimDistance);

    Agent* hero = CurrentAvatar.Get();
    AgentController* controller = hero ? hero->Controller() : nullptr;
    // By hand the weapon follows the aim point each frame; under automatic aiming it does so only
    // while IsFiring is still set.
    if (controller && hero->MainWeapon && (!autoAim || IsFiring)) {
        controller->AimToPosition(hero->MainWeapon.Get(), AimPoint, false);
    }
    UpdateCrossHair(AimPoint);
}

// Casts twice. The first line, against scenery and fire objects, shortens AimPoint to the nearest
// hit; the second, against fire objects alone, picks the target to announce while firing.
void PlayerController::UpdateAimLine(Vector3 from, Vector3 to) {
    AimPoint = to;
    engine::RaycastHit hit;
    if (engine::Physics::Linecast(from, to, hit, GameHelper::SceneLayerMasks | GameHelper::FireObjectsLayerMasks,
                                  engine::QueryTriggerInteraction::Ignore)) {
        AimPoint = hit.point;
    }
    if (!IsFiring) {
        LeaveTarget();
        return;
    }
    engine::RaycastHit target;
    engine::Collider* found =
        engine::Physics::Linecast(from, to, target, GameHelper::FireObjectsLayerMasks, engine::QueryTriggerInteraction::Ignore)
            ? target.collider()
            : nullptr;
    if (!found) {
        LeaveTarget();
        return;
    }
    engine::GameObject* object = found->gameObject();
    // Announces an object once, not on each frame it stays under the aim. Going straight from one
    // object to another raises a second enter with no exit between, so listeners must accept that.
    if (!isFoundTarget || lastAimObject.Get() != object) {
        lastAimObject = object;
        isFoundTarget = true;
        EventDispatcher::TriggerEvent(Texts::EventOnEnterAim, object);
    }
}

// May be called each frame: the flag lets the exit event out once per found target. lastAimObject
// keeps its value, and the cleared flag makes the same object count as new next time.
void PlayerController::LeaveTarget() {
    if (!isFoundTarget) return;
    isFoundTarget = false;
    EventDispatcher::TriggerEvent(Texts::EventOnExitAim);
}

void PlayerController::UpdateCrossHair(Vector3 aimPosition) {
    const engine::Camera* view = camera.Get();
    engine::GameObject* crossHair = CrossHairGroup.Get();
    engine::ui::Canvas* canvas = CrossHairCanvas.Get();
    if (!view || !crossHair || !canvas) return;
    const engine::ui::RectTransform* rect = canvas->gameObject()->GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    // The aim point goes from the battle camera's world to the screen, then from the screen onto
    // the canvas plane through the UI camera. When the second step fails, the cross hair keeps its
    // last place.
    const Vector3 screen = view->WorldToScreenPoint(aimPosition);
    Vector3 world;
    if (engine::ui::ScreenPointToPlaneOfRect(*rect, {screen.x, screen.y}, UICamera.Get(), world)) {
        crossHair->transform()->SetPosition(world);
    }
}
