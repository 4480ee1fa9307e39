/*
 * Moves the cursor by speed times the curve's value each frame, clamps and turns it at the bar's
 * ends, then looks up the zone under it. The label is rewritten only when the index changes.
 */
#include "game/battle/hud/CursorHandler.h"

#include <cmath>
#include <cstdio>

#include "engine/object/Time.h"

void CursorHandler::Update() {
    engine::ui::RectTransform* bar = barRect.Get();
    if (!bar || IsStopped) return;
    const float dt = engine::Time::deltaTime();
    duration += dt;
    // A loop of no length runs the curve at its start.
    const float a = speepCurve.Evaluate(loopDuration > 0.0f ? duration / loopDuration : 0.0f);
    engine::Transform* cursor = transform();
    float x = cursor->localPosition().x + speed * a * dt * step;
    const engine::Rect area = bar->rect();
    const float left = area.x;
    const float right = left + area.width;
    if (x >= right) {
        step = -1.0f;
        duration = 0.0f;
        x = right;
    } else if (x <= left) {
        step = 1.0f;
        duration = 0.0f;
        x = left;
    }
    // For a bar centred on its pivot this counts from the left end: width 400 and x -150 give 50.
    // Both zone bounds are inclusive, the first match wins, and between zones the previous index
    // stays.
    const int k = static_cast<int>(std::floor(x + area.width * 0.5f));
    for (const CursorInfo& zone : cursorInfos) {
        if (zone.start <= k && k <= zone.end) {
            index = zone.index;
            break;
        }
    }
    cursor->SetLocalPosition(engine::Vector3(x, cursor->localPosition().y, 0.0f));
    if (engine::ui::Text* label = power.Get(); label && index != shownIndex) {
        shownIndex = index;
        char digits[16];
        std::snprintf(digits, sizeof digits, "%d", index);
        label->text.assign(digits);
    }
}
