#pragma once
// The small components designers attach to interface and battle objects, each run by itself once its
// object lives: timed self-destruction, scrolling and sorting of renderers, following a target a frame
// behind, trails cleared on jumps, the fire shader's motion, pointer forwarding, spinning and the two
// rigid-body pushes, the image material driver and the animation cycler.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/PointerEvents.h"

// Destroys its object `lifeLine` seconds after it starts.
class DestroySelf : public engine::MonoBehaviour {
public:
    float lifeLine = 1;

protected:
    void Start() override;
};

// Scrolls its renderer's main texture with the game time.
class ScrollUV : public engine::MonoBehaviour {
public:
    float scrollSpeed_X = 0.5f;
    float scrollSpeed_Y = 0.5f;

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> material_;
};

// Puts every renderer of its object and children on one sorting layer and order.
class SetRenderSortingOrder : public engine::MonoBehaviour {
public:
    int Layer = 0;
    int SortingOrder = 0;
    void Refresh();

protected:
    void OnEnable() override { Refresh(); }
};

// Puts its own renderer on one sorting layer and order when it starts.
class ChangeSortingLayerAndOrder : public engine::MonoBehaviour {
public:
    int Layer = 0;
    int Order = 0;

protected:
    void Start() override;
};

// Follows a target one frame behind: the pose recorded after each frame is applied in the next.
class ParticleLateUpdate : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> target;

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Record();
    engine::Vector3 position_;
    engine::Quaternion rotation_;
    bool recorded_ = false;
};

// Clears the trails of its object and children when enabled or disabled, and when the object jumped
// at least ClearOverDistance since the previous frame (0: never).
class ClearTrailRenderOnDisable : public engine::MonoBehaviour {
public:
    float ClearOverDistance = 0;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ClearAll();
    std::vector<engine::Ref<engine::TrailRenderer>> trails_;
    engine::Vector3 last_;
};

// Feeds the fire shader where the flame was and where it is, the first easing after the second.
class FireMotion : public engine::MonoBehaviour {
public:
    std::shared_ptr<engine::Material> material;
    float revelspeed = 3;
    float SafeDistance = 1;
    engine::Vector3 prePos, curPos;

protected:
    void Start() override;
    void Update() override;
};

// Forwards pointer down, up and drag on its object to the actions that are set.
class PointerHandler : public engine::MonoBehaviour,
                       public engine::ui::IPointerDownHandler,
                       public engine::ui::IPointerUpHandler,
                       public engine::ui::IDragHandler {
public:
    using Action = std::function<void(const engine::ui::PointerEventData&)>;
    Action OnPointerDownAction, OnPointerUpAction, OnDragAction;
    void OnPointerDown(const engine::ui::PointerEventData& e) override {
        if (OnPointerDownAction) OnPointerDownAction(e);
    }
    void OnPointerUp(const engine::ui::PointerEventData& e) override {
        if (OnPointerUpAction) OnPointerUpAction(e);
    }
    void OnDrag(const engine::ui::PointerEventData& e) override {
        if (OnDragAction) OnDragAction(e);
    }
};

// Turns its object by RotateSpeed degrees about its own axes every frame (per frame, not per second).
class RotateHandler : public engine::MonoBehaviour {
public:
    engine::Vector3 RotateSpeed;

protected:
    void Update() override;
};

// Each physics step its rigid body moves at Force.
class SetRigidbodyVelocity : public engine::MonoBehaviour {
public:
    engine::Vector3 Force;

protected:
    void FixedUpdate() override;
};

// Each physics step its rigid body is pushed by Force.
class AddsustainingForce : public engine::MonoBehaviour {
public:
    engine::Vector3 Force;

protected:
    void FixedUpdate() override;
};

// Drives the dissolve, edge and flow of its image's own copy of the material, every frame.
class ImageMaterialController : public engine::MonoBehaviour {
public:
    float _Dissolve = 0;
    float _Edge = 0;
    engine::Vector2 _FlowOffset;

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::shared_ptr<engine::Material> material_;
};

// Plays its animator's states one after the other, each followed by a pause of `interval` seconds.
class AnimationInterval : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Animator> animator;
    std::vector<std::string> animationNames{"Anvanced_MBT"};
    float interval = 10;
    int currentAnimationIndex = 0;

protected:
    void Start() override;
};

// Components that only carry settings: the image type of the inverted mask (its material does the
// masking), and four aids whose work belongs to the editor.
class InvertedMaskImage : public engine::MonoBehaviour {};
class Shrink : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> bc;
};
class SceneCombine : public engine::MonoBehaviour {};
class Visual : public engine::MonoBehaviour {
public:
    float DontChangeThis = 1;
};
class UIBreakFindChild : public engine::MonoBehaviour {
public:
    std::string moduleName = "TestUI";
};
class UIAddComponent : public engine::MonoBehaviour {
public:
    std::string ComponentName;
};

// Lets layout descriptions attach these components, each with its settings.
void RegisterHubComponents();
