/*
 * Each component here works alone through the engine's own callbacks; none of them calls another.
 * Most look up what they drive once, in Awake, Start or OnEnable, and then write to it every
 * frame, while the two rigid-body ones look up their body again at each physics step. A missing
 * renderer, body, image or material makes a component do nothing rather than fail. The animation
 * cycler is the one that runs as a coroutine, started from Start and holding its component through
 * a Ref.
 */
#include "game/ui/hub/components/SmallComponents.h"

#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Image.h"

void DestroySelf::Start() { engine::Object::Destroy(gameObject(), lifeLine); }

void ScrollUV::Start() {
    if (auto* renderer = GetComponent<engine::Renderer>()) material_ = renderer->material();
}

void ScrollUV::Update() {
    const float t = engine::Time::time();
    // The offset is worked out from the total game time, not added up, so it does not depend on
    // the frame rate: at speed 0.5 and time 3 it is 1.5.
    if (material_) material_->SetMainTextureOffset({t * scrollSpeed_X, t * scrollSpeed_Y});
}

// Runs at each enable and can be called from outside; renderers added to the children later keep
// their own sorting until the next call.
void SetRenderSortingOrder::Refresh() {
    std::vector<engine::Renderer*> renderers;
    gameObject()->GetComponentsInChildren(renderers, true);
    for (engine::Renderer* renderer : renderers) {
        renderer->sortingLayerID = Layer;
        renderer->sortingOrder = SortingOrder;
    }
}

void ChangeSortingLayerAndOrder::Start() {
    if (auto* renderer = GetComponent<engine::Renderer>()) {
        renderer->sortingLayerID = Layer;
        renderer->sortingOrder = Order;
    }
}

void ParticleLateUpdate::Record() {
    const engine::GameObject* followed = target.Get();
    // Once the target is gone the last recorded pose stays, and Update goes on applying it.
    if (!followed) return;
    position_ = followed->transform()->position();
    rotation_ = followed->transform()->rotation();
    recorded_ = true;
}

// Records a pose before the first Update, so the object does not wait a frame for its place.
void ParticleLateUpdate::Start() { Record(); }

void ParticleLateUpdate::Update() {
    if (!recorded_) return;
    transform()->SetPosition(position_);
    transform()->SetRotation(rotation_);
}

void ParticleLateUpdate::LateUpdate() { Record(); }

// The trails are collected only once, here; a trail added to the children later is not cleared.
void ClearTrailRenderOnDisable::Awake() {
    std::vector<engine::TrailRenderer*> found;
    gameObject()->GetComponentsInChildren(found, true);
    for (engine::TrailRenderer* trail : found) trails_.emplace_back(trail);
    last_ = transform()->position();
}

void ClearTrailRenderOnDisable::ClearAll() {
    for (auto& trail : trails_) {
        // A trail may be destroyed before this component, so each reference is resolved again at
        // every clearing.
        if (engine::TrailRenderer* live = trail.Get()) live->Clear();
    }
}

void ClearTrailRenderOnDisable::OnEnable() { ClearAll(); }
void ClearTrailRenderOnDisable::OnDisable() { ClearAll(); }

void ClearTrailRenderOnDisable::Update() {
    const engine::Vector3 now = transform()->position();
    if (ClearOverDistance > 0 && engine::Vector3::Distance(now, last_) >= ClearOverDistance) ClearAll();
    // Moves on every frame, so the distance is that of a single frame: with ClearOverDistance 5,
    // steady steps of 2 never clear, while one jump of 5 does.
    last_ = now;
}

void FireMotion::Start() { prePos = curPos = transform()->position(); }

void FireMotion::Update() {
    curPos = transform()->position();
    // The earlier point closes a share of the gap each frame: at revelspeed 3 and a frame of 0.02
    // s, 6 percent of it.
    prePos = engine::Vector3::Lerp(prePos, curPos, engine::Time::deltaTime() * revelspeed);
    // While the gap is SafeDistance or more, the material keeps the last pair it was given.
    if (material && engine::Vector3::Distance(prePos, curPos) < SafeDistance) {
        material->SetVector("_PrePos", transform()->InverseTransformPoint(prePos));
        material->SetVector("_CurPos", transform()->InverseTransformPoint(curPos));
    }
}

void RotateHandler::Update() { transform()->Rotate(RotateSpeed); }

void SetRigidbodyVelocity::FixedUpdate() {
    // Overwrites the velocity, so whatever other forces added since the last step is dropped.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->velocity = Force;
}

void AddsustainingForce::FixedUpdate() {
    if (auto* body = GetComponent<engine::Rigidbody>()) body->AddForce(Force);
}

void ImageMaterialController::OnEnable() {
    auto* image = GetComponent<engine::ui::Image>();
    if (!image) return;
    const std::shared_ptr<engine::Material> shared = image->materialForRendering();
    // A copy, so that the values written in Update do not reach other images that share the
    // material; every enable makes a new one.
    material_ = shared ? std::make_shared<engine::Material>(*shared) : std::make_shared<engine::Material>();
    image->material = material_;
}

void ImageMaterialController::Update() {
    if (!material_) return;
    if (material_->HasProperty("_Dissolve")) material_->SetFloat("_Dissolve", _Dissolve);
    if (material_->HasProperty("_Edge")) material_->SetFloat("_Edge", _Edge);
    if (material_->HasProperty("_FlowOffset")) material_->SetVector("_FlowOffset", engine::Vector4(_FlowOffset.x, _FlowOffset.y, 0, 0));
}

namespace {

engine::Routine Cycle(engine::Ref<AnimationInterval> self) {
    while (AnimationInterval* cycler = self.Get()) {
        engine::Animator* animator = cycler->animator.Get();
        if (!animator || cycler->animationNames.empty()) co_return;
        // The modulo brings a start index beyond the list back into it: with three names, 5 plays
        // the name at 2, and the next index is (5 + 1) % 3 = 0.
        const std::size_t at = static_cast<std::size_t>(cycler->currentAnimationIndex) % cycler->animationNames.size();
        animator->Play(cycler->animationNames[at], -1, 0);
        co_await engine::WaitForSeconds(animator->GetCurrentAnimatorStateInfo(0).length + cycler->interval);
        // The component may have been destroyed during the wait, so it is resolved again before
        // its index is touched; the loop condition then ends the routine.
        if (AnimationInterval* again = self.Get()) {
            again->currentAnimationIndex = (again->currentAnimationIndex + 1) % static_cast<int>(again->animationNames.size());
        }
    }
}

}  // namespace

void AnimationInterval::Start() {
    if (animationNames.empty()) {
        engine::Debug::LogError("未设置动画名称!");
        return;
    }
    // An animator that was set beforehand wins over the one on this object; with neither, the
    // routine ends at its first check.
    if (!animator) animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    StartRoutine(Cycle(engine::Ref<AnimationInterval>(this)));
}
