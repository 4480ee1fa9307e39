#pragma once
// The account level-up pop-up: claims the levels gained ("LevelUpReward") and reveals their rewards
// one by one on real time, then offers its close button `BtnClosePanel`.

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

class GroupRewardItem;

class LevelUpUI : public engine::MonoBehaviour {
public:
    void Init();
    void OnClickBtnClosePanel();

    engine::Ref<engine::GameObject> BtnClosePanel, GroupRewardParent;
    engine::Ref<engine::ui::Text> TextDesc, TextLevel;
    std::vector<engine::Ref<GroupRewardItem>> rewardItems;

protected:
    void Awake() override;

private:
    // Each Init starts a new reveal; steps of an older one stop.
    int revealRound = 0;
    void RevealFrom(int round, std::size_t next);
};
