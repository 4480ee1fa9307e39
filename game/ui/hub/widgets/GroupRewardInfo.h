#pragma once
// A reward icon with its count in a list of rewards; a tap opens the reward's info box, or the chest
// preview for a choice or random chest.

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardInfo.h"

class GroupRewardInfo : public engine::MonoBehaviour {
public:
    GroupRewardInfo() = default;
    GroupRewardInfo(const GroupRewardInfo& other) = default;

    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::ui::Text> TextAmount;
    engine::Ref<engine::ui::Button> BtnShow;
    engine::Ref<engine::GameObject> GroupSmallInfoBoxPoint;
    int Index = 0;
    RewardInfo rewardInfo;

    // Entry `index` of the list; an index outside it shows nothing new.
    void Init(int index, const std::vector<RewardInfo>& rewards);
    void OnClickBtnShow();

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    void Bind();
};
