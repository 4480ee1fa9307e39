/*
 * Keeps the camera found at Start and moves the object to the pointer's hit point; with no camera
 * or no hit, it stays where it is.
 */
#include "game/battle/flow/TargetMovement.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Input.h"

void TargetMovement::Start() { _cam = engine::Ref<engine::Camera>(engine::Camera::main()); }

void TargetMovement::Update() {
    const engine::Camera* camera = _cam.Get();
    if (!camera) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::ui::Input::mousePosition()), hit)) return;
    if (hit.point != transform()->position()) transform()->SetPosition(hit.point);
}
