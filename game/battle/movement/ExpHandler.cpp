/*
 * Turns surplus experience into at most one level an update, then redraws the bar and the label
 * from the result. The level and the surplus live in GameWorld and are changed there; this
 * component keeps just the threshold being filled. It listens from Awake until OnDestroy.
 */
#include "game/battle/movement/ExpHandler.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/EventDispatcher.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"

void ExpHandler::Awake() { EventDispatcher::AddEventListener(Texts::EventUpdateExp, this, &ExpHandler::UpdateExp); }

void ExpHandler::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventUpdateExp, this, &ExpHandler::UpdateExp);
}

void ExpHandler::UpdateExp() {
    GameWorld* world = GameWorld::Instance();
    if (!world) return;
    const std::vector<int>& thresholds = StaticDatas::ChallengeExpPerLevels;
    const int count = static_cast<int>(thresholds.size());
    if (count == 0) {
        // Nothing to fill or complete; the level shown still follows the battle.
        engine::Debug::LogError("ExpHandler: no experience thresholds (ChallengeExpPerLevels is empty)");
        currentMaxExp = 0;
        if (auto* bar = ExpProgress.Get()) bar->SetFillAmount(0);
        if (auto* label = TextExpLevel.Get()) label->text = std::to_string(world->ExpLevel + 1);
        return;
    }
    // A level index below 0 would read before the list.
    world->ExpLevel = std::max(world->ExpLevel, 0);
    int level = world->ExpLevel;
    if (level < count && world->SurplusExp >= thresholds[static_cast<std::size_t>(level)]) {
        // Raised before the surplus and the level change, so code that reads the world during this
        // call still sees the old level.
        EventDispatcher::TriggerEvent(Texts::EventShowLevelUpRewardPanel);
        // With thresholds 10 and 20, level index 0 and a surplus of 35, this leaves 25 at index 1;
        // the second level waits for the next update.
        world->SurplusExp -= thresholds[static_cast<std::size_t>(level)];
        world->ExpLevel = ++level;
    }
    int filling = level;
    if (level >= count) {
        // Past the last threshold the bar stays full.
        filling = count - 1;
        // Experience earned after the last level is not piled up: the surplus is set back to
        // exactly the last threshold.
        world->SurplusExp = thresholds[static_cast<std::size_t>(filling)];
    }
    currentMaxExp = thresholds[static_cast<std::size_t>(filling)];
    // A threshold of 0 counts as full, which also avoids dividing by zero.
    const float fill = currentMaxExp > 0 ? static_cast<float>(world->SurplusExp) / static_cast<float>(currentMaxExp) : 1;
    if (auto* bar = ExpProgress.Get()) bar->SetFillAmount(fill);
    if (auto* label = TextExpLevel.Get()) label->text = std::to_string(world->ExpLevel + 1);
}
