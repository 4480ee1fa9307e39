#pragma once
// The small info box: Texts::EventOnShowSmallInfoBox (title, description, world position) opens it
// there; the next press of the pointer anywhere closes it. A box that would stick out of the panel
// stays where it was put, and its layout's inner margin shifts the content back inside by the
// overflow plus 10.

#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class SmallInfoBoxController : public engine::MonoBehaviour {
public:
    SmallInfoBoxController() = default;
    SmallInfoBoxController(const SmallInfoBoxController& other) = default;

    // Built from the layout "SmallInfoBoxController" under `parent`; nullptr (logged) when it fails.
    static SmallInfoBoxController* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::ui::RectTransform> PanelCanvas;
    engine::Ref<engine::ui::RectTransform> GroupBox;
    engine::Ref<engine::ui::VerticalLayoutGroup> VLGBox;
    engine::Ref<engine::ui::Text> TextTitle, TextDesc;

    void OnShowSmallInfoBox(std::string title, std::string desc, engine::Vector3 position);
    bool isShow = false;
    // The padding that shifts a box sticking out of the panel back inside (the box and the panel
    // measured in the panel's local frame); both paddings 0 inside.
    static void HoldInsidePanel(const engine::ui::RectTransform& box, const engine::ui::RectTransform& panel,
                                engine::ui::VerticalLayoutGroup& layout);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
