#pragma once
// The achievement strip of the battle panel: the score towards the next chest, the chest button, and a
// queue of cards for reached achievements, at most three shown at once and one more a frame.

#include <deque>
#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle/flow/InBattleAchievementStaticData.h"

class InBattleAchievementTipsHandler : public engine::MonoBehaviour {
public:
    using Data = std::shared_ptr<const InBattleAchievementStaticData>;

    engine::Ref<engine::ui::Image> ImgChest;
    engine::Ref<engine::ui::Text> TextAchievementScore;
    engine::Ref<engine::ui::Slider> ImgAchievementProgress;
    engine::Ref<engine::GameObject> GroupAchievementParent;
    // The card template; without one the strip loads it from its resource path.
    engine::Ref<engine::GameObject> CardTemplate;

    std::deque<Data> QueueAchievementData;
    // The chest group that can be opened now; -1 for none.
    int CurrentChestIndex = -1;
    static constexpr int MaxItemCount = 3;

    // At battle start with achievements open: the current score, no cards.
    void Init();
    void OnUpdateInBattleAchievementScore(int score, int next);
    void OnShowInBattleAchievementTips(Data data);
    void OnClickBtnChest();

    // The strip's widgets and card template under `strip`, and the handler on it.
    static InBattleAchievementTipsHandler* CreateLayout(engine::GameObject* strip);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
};
