#pragma once
// The obtained-rewards screen: every claim, purchase and battle reward ends in it. It reveals one
// reward cell after another on real time (so it plays while a battle is paused), and on exit sends
// the currencies flying to the top bar and the bag's items into the bag, then runs the close action.
// A special obtained screen opens over it for a role (else a legacy skin) and for a weapon skin.
//
// Shown again before its exit, it keeps the close action of the earlier showing and runs it at the
// exit too, before the later one's: no caller waits for ever on a close that never came.

#include <functional>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "game/data/RewardInfo.h"
#include "game/ui/hub/GroupRewardItem.h"

class ObtainUI : public engine::MonoBehaviour {
public:
    ObtainUI() = default;
    ObtainUI(const ObtainUI& other) = default;

    static constexpr float FirstRevealDelay = 0.3f;
    static constexpr float RevealGap = 0.1f;
    // From this cell index on the exit area stands while the rest keep coming.
    static constexpr int ExitShownFromIndex = 10;

    engine::Ref<engine::Transform> ContentReward;
    engine::Ref<engine::GameObject> GroupExitPanel;
    engine::Ref<engine::ui::Button> BtnExit;
    engine::Ref<engine::GameObject> rewardItemTemplate;
    std::vector<engine::Ref<GroupRewardItem>> groupRewardItems;

    void Init(std::vector<RewardInfo> rewardDatas, std::function<void()> callback);
    void OnClickBtnExit();

    // What the showing holds, found while filling (the last of a kind wins).
    bool hasDiamond = false, hasCoin = false, hasEnergy = false, hasExp = false, hasBagItem = false,
         hasPurpleEquip = false, hasRole = false, hasSkin = false, hasWeaponSkin = false;
    std::vector<RewardInfo> bagRewardInfos;
    int roleId = 0, skinId = 0, weaponSkinId = 0;

protected:
    void Awake() override;

private:
    void Classify(const RewardInfo& reward);
    engine::Routine AnimationPlay();
    void ShowExit();

    std::vector<std::function<void()>> callbacksOnClose;
    engine::RoutineHandle reveal_;
};
