#pragma once
// The account level-up pop-up: claims the levels gained ("LevelUpReward") and reveals their rewards
// one by one on real time, then offers its close button `BtnClosePanel`. A refused claim shows no
// reward and offers the close button at once.

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

class GroupRewardItem;

class LevelUpUI : public engine::MonoBehaviour {
public:
    static constexpr float FirstRevealDelay = 0.5f;
    static constexpr float RevealGap = 0.1f;

    void Init();
    void OnClickBtnClosePanel();

    engine::Ref<engine::GameObject> BtnClosePanel, GroupRewardParent;
    engine::Ref<engine::ui::Text> TextDesc, TextLevel;
    std::vector<engine::Ref<GroupRewardItem>> rewardItems;

protected:
    void Awake() override;

private:
    void OnClaimed(bool success, int levels);
    engine::Routine Reveal();
    engine::RoutineHandle reveal_{};
};
