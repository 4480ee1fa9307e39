#pragma once
// The experience bar of the battle screen: the battle's experience level and the progress towards
// the next, updated on each EventUpdateExp; completing a level raises EventShowLevelUpRewardPanel
// (one level an update). Thresholds are StaticDatas::ChallengeExpPerLevels: entry k takes level
// index k to k + 1.

#include <string>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ExpHandler : public engine::MonoBehaviour {
public:
    ExpHandler() = default;
    ExpHandler(const ExpHandler& other) = default;

    engine::Ref<engine::ui::Image> ExpProgress;
    engine::Ref<engine::ui::Text> TextExpLevel;
    // Experience needed for the level being filled; 0 while there are no thresholds.
    int currentMaxExp = 0;

    void UpdateExp();

protected:
    void Awake() override;
    void OnDestroy() override;
};
