#pragma once
// A reward-tier row of a progress counter, shared by four screens: its threshold and state (below,
// claimable, claimed), a preview of its rewards when pressed below the threshold, and the claim when
// claimable. The activity identifier names the counter: 1 newbie seven days, 2 lucky spin, 3 special
// package buy days, 4 world-boss weekly fights.

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/RewardInfo.h"

class GroupNewbieRewardItem : public engine::MonoBehaviour {
public:
    static constexpr const char* Path = "UIAssets/UIPrefabs/GroupNewbieRewardItem";
    // The row template, built once from its layout; a shown copy of it under `parent`.
    static engine::GameObject* LoadTemplate();
    static GroupNewbieRewardItem* Create(engine::Transform* parent);

    // One tier as a kind reads it.
    struct Tier {
        int threshold = 0;
        std::vector<RewardInfo> rewards;
    };
    // What a kind reads of its tier list, counter and claimed thresholds; none for an unknown kind
    // or an index past its list.
    static std::optional<Tier> TierOf(int activityId, int index);
    static int Counter(int activityId);
    static std::vector<int> Claimed(int activityId);
    // How many tiers the kind lists.
    static int TierCount(int activityId);

    void Init(int index, int activityId);
    void OnClick(int activityId);
    void Check(engine::GameObject* target, int counter, int index, int activityId);
    // The preview opens 0.15 s of real time later; its cells are built at once.
    void ShowInfo(const std::vector<RewardInfo>& rewards);
    void CloseContentShowInfo();
    void CloseInfo();
    void OnClaimNewbieReward();
    void OnClaimLuckyReward();
    void OnClaimSpecialPackageReward();
    void OnClaimWorldBossReward();

    int current = 0;
    bool isShowInfo = true;
    engine::Ref<engine::Animation> showInfoAnim, shakeAnim;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Text> TextActvityAmount, TextActvityAmountUp;
    engine::Ref<engine::GameObject> ImgNoGet, ImgGotted, EffectCanGet, ContentShowInfo, ImgShowBg, ContentShowItem;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void MarkClaimed();
};
