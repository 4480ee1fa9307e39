#pragma once
// The tutorial's screen layer: the darkening mask of the shown step with its hole over the target
// (Guide), the catcher that lets touches through to that target only (PassEvent), and the skip button.

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventForwarding.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GuideObjectEventType.h"
#include "game/data/GuideStaticData.h"
#include "game/player/GuideInfo.h"

// The mask: a hole that closes from the whole screen onto the target on real time.
class Guide : public engine::MonoBehaviour {
public:
    static constexpr float SmoothTime = 0.3f;
    static constexpr float MaxSpeed = 4000.0f;

    Guide() = default;
    Guide(const Guide& other)
        : MonoBehaviour(other), target(other.target), scale(other.scale), autoSync(other.autoSync),
          inlineRadius(other.inlineRadius), material(other.material) {}

    // The image placed over the highlighted object.
    engine::Ref<engine::ui::RectTransform> target;
    engine::Vector2 scale{1, 1};
    bool autoSync = false;
    // The hole's radius from the width instead of the diagonal.
    bool inlineRadius = false;
    engine::Ref<engine::GameObject> syncTarget;
    std::shared_ptr<engine::Material> material;
    float diameter = 0;
    float current = 0;
    std::array<engine::Vector3, 4> corners{};
    engine::Ref<engine::ui::Canvas> canvas;
    float yVelocity = 0;

    void UpdateTarget();
    void UpdateTargetCenter();
    // The canvas point of a world position, the interface being drawn over the screen in pixels.
    static engine::Vector2 WordToCanvasPos(const engine::ui::Canvas* canvas, engine::Vector3 position);

protected:
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
    void Start() override { UpdateTarget(); }
    void Update() override;

private:
    engine::Vector2 Center();
};

// The touch catcher of the mask: passes the kind of touch it is bound to on to the target.
class PassEvent : public engine::MonoBehaviour,
                  public engine::ui::IPointerClickHandler,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler {
public:
    PassEvent() = default;
    PassEvent(const PassEvent& other) : MonoBehaviour(other) {}

    GuideObjectEventType currentPassType = GuideObjectEventType::None;
    engine::Ref<engine::GameObject> currentGuideObject;

    void Bind(GuideObjectEventType type, engine::GameObject* target);

    void OnPointerClick(const engine::ui::PointerEventData& eventData) override;
    void OnBeginDrag(const engine::ui::PointerEventData& eventData) override;
    void OnDrag(const engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(const engine::ui::PointerEventData& eventData) override;
    void OnPointerDown(const engine::ui::PointerEventData& eventData) override;
    void OnPointerUp(const engine::ui::PointerEventData& eventData) override;
};

class GuidePanel : public engine::MonoBehaviour {
public:
    GuidePanel() = default;
    GuidePanel(const GuidePanel& other) : MonoBehaviour(other), BtnCloseGuide(other.BtnCloseGuide) {}

    // The skip button's object.
    engine::Ref<engine::GameObject> BtnCloseGuide;
    engine::Ref<engine::GameObject> guideGameObject;
    // The id of the step last triggered; 0 for none.
    int cachedGuideInfo = 0;
    // Where mask templates come from.
    std::function<engine::GameObject*(std::string_view)> loadTemplate;

    void TriggerGuide(const GuideInfo& info);
    void FinishedGuide();
    static engine::GameObject* GetGuideTargetObject(const GuideStaticData& row);
    void OnClickBtnCloseGuide();

private:
    void Retarget(const GuideStaticData& row, bool madeNow);
};
