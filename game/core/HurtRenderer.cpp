/*
 * Writes a damage number into a text and colours it by size; DrawHurtNumber picks the style and
 * RenderNumber does the drawing.
 */
#include "game/core/HurtRenderer.h"

#include "engine/base/Debug.h"
#include "engine/object/CloneMap.h"
#include "game/core/MathUtils.h"

void HurtRenderer::Awake() {
    if (!Text) Text = engine::Ref<engine::ui::Text>(GetComponentInChildren<engine::ui::Text>(true));
}

void HurtRenderer::OnAfterClone(const engine::Component&, const engine::CloneMap& map) { Text = map.Remap(Text); }

// The limits are exclusive: 80 gives style 1 and 30 gives style 0.
void HurtRenderer::DrawHurtNumber(float number) { RenderNumber(number, number > 80 ? 2 : number > 30 ? 1 : 0); }

void HurtRenderer::RenderNumber(float aNum, int styleIdx) {
    if (aNum < 0) {
        engine::Debug::LogError("Can not submit negative numbers! yet!");
        return;
    }
    engine::ui::Text* text = Text.Get();
    if (!text) return;
    text->text = MathUtils::GetSpecialUnitNumber(aNum, 4);
    // An index outside StyleColors leaves the text's previous colour.
    if (styleIdx >= 0 && styleIdx < static_cast<int>(StyleColors.size())) text->color = StyleColors[styleIdx];
}
