/*
 * Pairs arrow i with entry i of the world's OutOfViewPosList each frame and hides the arrows left
 * over. A point is snapped to a side in viewport space, turned into screen pixels, then into the
 * local space of RectTransform, where the arrow is placed.
 */
#include "game/battle/hud/EnemyPosTipsManager.h"

#include "engine/math/Mathf.h"
#include "engine/object/CloneMap.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/battle/flow/GameWorld.h"
#include "game/ui/hub/root/GameMenu.h"

void EnemyPosTipsManager::Update() {
    GameWorld* world = GameWorld::Instance();
    const engine::Camera* camera = world ? world->MainCamera() : nullptr;
    const engine::Camera* uiCamera = GameMenu::Instance ? GameMenu::Instance->UICamera.Get() : nullptr;
    engine::ui::RectTransform* rect = RectTransform.Get();
    const std::size_t points = world ? world->OutOfViewPosList.size() : 0;
    for (std::size_t i = 0; i < Tips.size(); ++i) {
        engine::Transform* arrow = Tips[i].Get();
        if (!arrow) continue;
        if (i >= points || !camera || !rect) {
            arrow->gameObject()->SetActive(false);
            continue;
        }
        const engine::Vector3 point = world->OutOfViewPosList[i];
        // Viewport coordinates run from 0 to 1, so (0.7, 0.9) becomes (1, 0.6) and (0.3, 0.5)
        // becomes (0, 0.5).
        viewPointTemp = engine::Vector3(point.x >= 0.5f ? 1.0f : 0.0f, engine::Mathf::Clamp(point.y, 0.4f, 0.6f), 0);
        screenPosTemp = camera->ViewportToScreenPoint(viewPointTemp);
        // If the conversion fails, the arrow keeps its last position but is still turned and
        // shown.
        if (const auto local = engine::ui::ScreenPointToLocalPointInRectangle(
                *rect, engine::Vector2(screenPosTemp.x, screenPosTemp.y), uiCamera)) {
            arrow->SetLocalPosition(engine::Vector3(local->x, local->y, 0));
        }
        arrow->SetUp(viewPointTemp.x > 0 ? engine::Vector3::right : engine::Vector3::left);
        arrow->gameObject()->SetActive(true);
    }
}

void EnemyPosTipsManager::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // A copied panel must move its own arrows, not those of its source.
    RectTransform = map.Remap(RectTransform);
    for (auto& tip : Tips) tip = map.Remap(tip);
}
