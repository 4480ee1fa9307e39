#pragma once
// The older hit tip: a text showing the damage in the short unit form, coloured by its size.

#include <vector>

#include "engine/math/Color.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class HurtRenderer : public engine::MonoBehaviour {
public:
    HurtRenderer() = default;
    HurtRenderer(const HurtRenderer& other) = default;

    // Settings of the template; found on the object when not set.
    engine::Ref<engine::ui::Text> Text;
    // Three styles: small, middle, large hits.
    std::vector<engine::Color> StyleColors;

    // Style 2 above 80, 1 above 30, else 0.
    void DrawHurtNumber(float number);
    // Negative numbers are refused with an error.
    void RenderNumber(float aNum, int styleIdx);

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
