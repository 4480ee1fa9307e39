#pragma once
// One entry of a reward list in an item-info panel: a purple frame, the icon and the count; a click
// opens the info box over it, and for a chest closes the panel (the chest preview replaces it).

#include <memory>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardInfo.h"

class ShowRewardItem : public engine::MonoBehaviour {
public:
    ShowRewardItem() = default;
    ShowRewardItem(const ShowRewardItem& other) = default;

    static constexpr const char* PurpleFramePath = "UIAssets/UISprites/EquipmentBgFrames/ItemFrame03_Single_Purple";
    static engine::GameObject* LoadTemplate();
    static ShowRewardItem* Create(engine::Transform* parent);

    engine::Ref<engine::ui::Button> BtnQuality;
    engine::Ref<engine::ui::Image> ImgIconActivity;
    engine::Ref<engine::ui::Text> TextAmountActvity;

    // The list is shared with the panel; `index` is this cell's reward in it.
    void Init(int index, std::shared_ptr<const std::vector<RewardInfo>> rewardInfos);
    void OnClickBtnQuality();
    // Where the info box opens for a cell at `cellTop` (world): 50 above it, or 220 below once that
    // point would come within 200 pixels of the screen's top.
    static engine::Vector3 AutoInfoBoxPosition(const engine::Transform& cell);

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    void Bind();
    const RewardInfo* Current() const;
    std::shared_ptr<const std::vector<RewardInfo>> rewards;
    int current = 0;
};
