#pragma once
// One granted reward in a result list: its picture, name and count. Made hidden, revealed one by one
// by the result screens.

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardInfo.h"

class GroupRewardItem : public engine::MonoBehaviour {
public:
    static constexpr const char* Path = "UIAssets/UIPrefabs/GroupRewardItem";
    // A new cell under `parent`, shown, with every reference set.
    static GroupRewardItem* Create(engine::Transform* parent);

    engine::Ref<engine::GameObject> Visual;
    engine::Ref<engine::ui::Button> BtnItem;
    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::ui::Text> TextName, TextCount;

    // Fills the cell with the reward.
    void Init(const RewardInfo& reward);
    // Hides the picture and takes no clicks.
    void HideParent();
    // Shows the picture, takes clicks and plays the reveal (counted, with the game time of the last).
    void ShowParent();

    RewardInfo Reward;
    int Reveals = 0;
    float RevealedAt = -1.0f;
};
