#pragma once
// The login-days reward: one reward a calendar day from an endless cycle; today's and tomorrow's are
// shown, today's claimed through the server.

#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardInfo.h"

class ServiceRewardsUI : public engine::MonoBehaviour {
public:
    // The patrol income an offline-coin reward of `hours` gives at the highest open map.
    static int OfflineCoinAmount(int hours);

    void Init();
    void DetermineEff();
    void RoleAni();
    void OnClickBtnGet();
    void OnClickBtnClose();

    std::vector<std::shared_ptr<RewardInfo>> rewardInfos;
    // -1 while the cycle is empty: nothing to show or claim.
    int todayIndx = -1, tomorrmIndx = -1;
    bool Frist = true;

    engine::Ref<engine::ui::Image> ImgToday, ImgTomorrom, BtnGetImage;
    engine::Ref<engine::ui::Text> TextTodayCount, TextTomorrowCount, TextGet;
    engine::Ref<engine::Animation> roleAnim, screenAnim, todayChestAnim, todayLightAnim, tomorrowLightAnim;
    engine::Ref<engine::GameObject> ContentRole, ContentBornEff, ContentIdleEff, ImgTodayAni, ContentChestTodayEff,
        ContentCoinTodayEff, BtnGet, ImgTomorrowAni, ContentChestTomrrowEff, ContentCoinTomrrowEff;

protected:
    void Awake() override;

private:
    const RewardInfo* Today() const;
    const RewardInfo* Tomorrow() const;
};
