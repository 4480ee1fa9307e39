/*
 * Keeps an engine obstacle on the object in step with stored settings, and a hidden child beside
 * it as its twin. A setter writes the field, passes it to the engine obstacle and then notifies
 * subscribers. Enabling switches both on, making the child if none is found; disabling puts both
 * to sleep and renames the child, so that a later enable can take it up again.
 */
#include "game/battle/movement/navigation/CustomNavMeshObstacle.h"

#include "engine/object/GameObject.h"
#include "game/battle/movement/navigation/ComponentExtensions.h"
#include "game/battle/movement/navigation/HiddenNavMeshObstacle.h"

namespace {
const std::string kHidden = "(Hidden) ";
const std::string kUnused = "(Unused) ";
}  // namespace

// Returns the kept component if there is one. A component already on the object is first brought
// into line with the stored settings, so they win over whatever it held before.
engine::NavMeshObstacle* CustomNavMeshObstacle::Obstacle() {
    if (engine::NavMeshObstacle* cached = obstacle_.Get()) return cached;
    engine::NavMeshObstacle* found = GetComponent<engine::NavMeshObstacle>();
    if (found) {
        TransferObstacleValues(*this, *found);
    } else {
        found = gameObject()->AddComponent<engine::NavMeshObstacle>();
    }
    obstacle_ = found;
    return found;
}

// Copies one way; the engine obstacle's velocity is not a stored setting and stays untouched.
void CustomNavMeshObstacle::TransferObstacleValues(const CustomNavMeshObstacle& sourceObs,
                                                   engine::NavMeshObstacle& destObs) {
    destObs.SetCarveOnlyStationary(sourceObs.m_CarveOnlyStationary);
    destObs.SetCarving(sourceObs.m_Carve);
    destObs.SetCarvingMoveThreshold(sourceObs.m_MoveThreshold);
    destObs.SetCarvingTimeToStationary(sourceObs.m_TimeToStationary);
    destObs.SetCenter(sourceObs.m_Center);
    destObs.SetShape(sourceObs.m_Shape);
    destObs.SetSize(sourceObs.m_Size);
}

void CustomNavMeshObstacle::SetShape(engine::NavMeshObstacleShape value) {
    // The field is written before Obstacle() is called: a first call may copy the stored settings
    // to the component, and the new value must be among them. The other setters keep the same
    // order.
    m_Shape = value;
    Obstacle()->SetShape(value);
    onChange.Invoke();
    // The shape decides how the size is read, so a new shape is announced as a change of size too.
    onSizeChange.Invoke();
}

void CustomNavMeshObstacle::SetCenter(engine::Vector3 value) {
    m_Center = value;
    Obstacle()->SetCenter(value);
    onChange.Invoke();
    onCenterChange.Invoke();
}

void CustomNavMeshObstacle::SetSize(engine::Vector3 value) {
    m_Size = value;
    Obstacle()->SetSize(value);
    onChange.Invoke();
    onSizeChange.Invoke();
}

void CustomNavMeshObstacle::SetCarving(bool value) {
    m_Carve = value;
    Obstacle()->SetCarving(value);
    onChange.Invoke();
}

void CustomNavMeshObstacle::SetCarvingMoveThreshold(float value) {
    m_MoveThreshold = value;
    Obstacle()->SetCarvingMoveThreshold(value);
    onChange.Invoke();
}

void CustomNavMeshObstacle::SetCarvingTimeToStationary(float value) {
    m_TimeToStationary = value;
    Obstacle()->SetCarvingTimeToStationary(value);
    onChange.Invoke();
}

void CustomNavMeshObstacle::SetCarveOnlyStationary(bool value) {
    m_CarveOnlyStationary = value;
    Obstacle()->SetCarveOnlyStationary(value);
    onChange.Invoke();
}

engine::Vector3 CustomNavMeshObstacle::Velocity() { return Obstacle()->velocity(); }
// Goes straight to the engine obstacle: nothing is stored here and no subscriber is told.
void CustomNavMeshObstacle::SetVelocity(engine::Vector3 value) { Obstacle()->SetVelocity(value); }

// Looks among the direct children when the reference is empty, which lets an existing twin be
// picked up instead of making a second one.
HiddenNavMeshObstacle* CustomNavMeshObstacle::HiddenObstacle() {
    if (HiddenNavMeshObstacle* cached = hiddenObstacle.Get()) return cached;
    HiddenNavMeshObstacle* found = ComponentExtensions::GetComponentInImmediateChildren<HiddenNavMeshObstacle>(*this);
    hiddenObstacle = found;
    return found;
}

void CustomNavMeshObstacle::SetHiddenObstacle(HiddenNavMeshObstacle* value) { hiddenObstacle = value; }

void CustomNavMeshObstacle::OnCustomEnable() {
    Obstacle()->SetEnabled(true);
    TryCreatingHiddenObstacle();
}

void CustomNavMeshObstacle::OnCustomDisable() {
    // Uses the stored reference, since Obstacle() would add a component just to switch it off.
    if (engine::NavMeshObstacle* own = obstacle_.Get()) own->SetEnabled(false);
    TryDisablingHiddenObstacle();
}

void CustomNavMeshObstacle::OnCustomDestroy() {
    // The engine obstacle is removed by hand while the object is still active. The twin needs no
    // call here when the whole object goes, because a child is destroyed with its parent.
    if (!gameObject()->activeInHierarchy()) return;
    if (engine::NavMeshObstacle* own = obstacle_.Get()) engine::Object::DestroyImmediate(own);
}

void CustomNavMeshObstacle::TryCreatingHiddenObstacle() {
    if (HiddenNavMeshObstacle* twin = HiddenObstacle()) {
        // Takes off the unused mark that disabling left and follows a rename of the owner since
        // then.
        twin->gameObject()->name = kHidden + gameObject()->name;
        twin->gameObject()->SetActive(true);
        twin->SetEnabled(true);
        return;
    }
    // Made as a child, so the twin follows the obstacle's transform without being placed again.
    engine::GameObject* object = engine::GameObject::Create(kHidden + gameObject()->name, transform());
    // With zero offset, no rotation and unit scale, the twin takes its pose and scale from the
    // obstacle alone.
    object->transform()->SetLocalPositionAndRotation(engine::Vector3::zero, engine::Quaternion::identity);
    object->transform()->SetLocalScale(engine::Vector3::one);
    object->isStatic = gameObject()->isStatic;
    hiddenObstacle = object->AddComponent<HiddenNavMeshObstacle>();
}

void CustomNavMeshObstacle::TryDisablingHiddenObstacle() {
    HiddenNavMeshObstacle* twin = HiddenObstacle();
    if (!twin) return;
    // The changed prefix shows in the hierarchy that this child is asleep, waiting for the next
    // enable.
    twin->gameObject()->name = kUnused + gameObject()->name;
    twin->gameObject()->SetActive(false);
    twin->SetEnabled(false);
}
