#pragma once
// The chest-opening screen: the chest of the given size opens, then the rewards show one at a time,
// a tap per reward, with a skip for more than one; a chest of several rewards ends in the
// obtained-rewards summary. Its waits run on real time.

#include <map>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/RewardInfo.h"
#include "game/data/ScreenArguments.h"

class OpenChestUI : public engine::MonoBehaviour {
public:
    OpenChestUI() = default;
    OpenChestUI(const OpenChestUI& other) = default;

    static constexpr float ChestOpensAfter = 0.6f;
    static constexpr float RewardShowsAfter = 0.9f;

    engine::Ref<engine::GameObject> GroupChest, GroupChest2, GroupChest3, GroupReward, GroupPanelClose;
    engine::Ref<engine::Transform> RewardItemParent;
    engine::Ref<engine::ui::Text> TextRewardName;
    engine::Ref<engine::ui::Button> BtnClose, BtnSkip;
    engine::Ref<engine::Animation> anim, rewardAnim;
    std::map<ChestStyle, engine::Ref<engine::GameObject>> ChestStyleDic;
    std::map<ChestStyle, engine::Ref<engine::Animation>> ChestStyleAnimDic;
    static const std::map<ChestStyle, const char*> ChestStyleAnimNameDic;

    void Init(std::vector<RewardInfo> rewards, ChestStyle chestStyle);
    void OnClickBtnClose();
    void OnClickBtnSkip();

    std::vector<RewardInfo> cachedRewards;
    int showIndex = 0;
    bool hasPurple = false;
    ChestStyle currentChestStyle = ChestStyle::Big;

protected:
    void Awake() override;

private:
    engine::Routine InitRewards();
    engine::Routine InitSingleReward(RewardInfo reward);
    void ShowName(const RewardInfo& reward);
    // The trial weapon or role of an activity draw opens its obtained screen.
    static void OpenTrialObtained(const RewardInfo& reward);
    void Restart(engine::Routine routine);

    engine::RoutineHandle running_;
};
