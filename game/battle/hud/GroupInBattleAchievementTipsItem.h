#pragma once
// One card of the achievement strip: the reached achievement for 3 s of real time, then the score it
// gained (counted for the battle at that moment), gone after 5 s.

#include <memory>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/InBattleAchievementStaticData.h"
#include "game/battle/hud/InBattleAchievementTipsStyle.h"

class GroupInBattleAchievementTipsItem : public engine::MonoBehaviour {
public:
    static constexpr const char* Path = "UIAssets/UIPrefabs/GroupInBattleAchievementTipsItem";
    // By rising score: blue, purple, yellow, red.
    static const std::vector<InBattleAchievementTipsStyle> Styles;
    static constexpr float RewardFaceSeconds = 3.0f;
    static constexpr float LifeSeconds = 5.0f;

    // First face: the achievement.
    engine::Ref<engine::GameObject> GroupAchievement;
    engine::Ref<engine::ui::Image> ImgBg;
    engine::Ref<engine::ui::Text> TextName;
    engine::Ref<engine::ui::Text> TextDesc;
    engine::Ref<engine::ui::Image> ImgIcon;
    // Second face: the score gained.
    engine::Ref<engine::GameObject> GroupReward;
    engine::Ref<engine::ui::Image> ImgRewardBg;
    engine::Ref<engine::ui::Image> ImgRewardIcon;
    engine::Ref<engine::ui::Text> TextScore;

    void Init(std::shared_ptr<const InBattleAchievementStaticData> data);
    // The last style whose score the given one reaches; the first when none does.
    static const InBattleAchievementTipsStyle& CalculateStyle(int score);
    void SetStyle(const InBattleAchievementTipsStyle& style);

    // A card template with every part, inactive, under `parent`.
    static engine::GameObject* CreateTemplate(engine::Transform* parent);

protected:
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
