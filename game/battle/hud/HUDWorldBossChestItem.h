#pragma once
// A duration-chest marker on the world-boss time bar. Earning it flies the chest to the counter and
// sets the count; the chest's looks come with its art.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Transform.h"
#include "engine/ui/Text.h"

class HUDWorldBossChestItem : public engine::MonoBehaviour {
public:
    bool IsRewarded() const { return rewarded; }
    // Moves a copy of the marker onto `target`, then the counter reads `count`.
    void PlayGetRewardAnim(engine::Transform* target, engine::ui::Text* countText, int count);

private:
    bool rewarded = false;
};
