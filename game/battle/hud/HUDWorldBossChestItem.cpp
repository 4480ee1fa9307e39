/*
 * Flies a clone of the chest marker to the counter, so the marker itself stays on the bar, and
 * writes the count when the flight is over.
 */
#include "game/battle/hud/HUDWorldBossChestItem.h"

#include <string>

#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

void HUDWorldBossChestItem::PlayGetRewardAnim(engine::Transform* target, engine::ui::Text* countText, int count) {
    rewarded = true;
    engine::Ref<engine::ui::Text> counter(countText);
    const std::string shown = std::to_string(count);
    // With nowhere to fly, the count is written at once.
    if (!target) {
        if (counter) counter->text = shown;
        return;
    }
    engine::GameObject* flying = engine::Object::Instantiate(gameObject(), transform()->parent());
    engine::Ref<engine::GameObject> held(flying);
    engine::Tween::MoveTo(flying->transform(), target, 0.5f, engine::Ease::InBack, true);
    // The wait equals the 0.5 of the move, so change both together. Both references are tested
    // again in the callback because either object may be gone by then.
    engine::Sequence()
        .AppendInterval(0.5f)
        .AppendCallback([held, counter, shown] {
            if (counter) counter->text = shown;
            if (held) engine::Object::Destroy(held.Get());
        })
        .SetIgnoreTimeScale(true)
        .Play();
}
