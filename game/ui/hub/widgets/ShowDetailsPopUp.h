#pragma once
// What a shop chest may give: one row per quality band with its odds and its equipment.

#include <memory>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/meta/shop/ChestRewardInfo.h"

// One equipment of a row.
class GroupShowItem : public engine::MonoBehaviour {
public:
    GroupShowItem() = default;
    GroupShowItem(const GroupShowItem& other) = default;

    engine::Ref<engine::GameObject> Parent, ImgIsS, GroupHasGot;
    engine::Ref<engine::ui::Image> ImgBg, ImgItemIcon, ImgBorder, ImgSlotIcon;
    engine::Ref<engine::ui::Text> TextAmount;
    int itemId = 0;
    int quality = 0;

    // An id the equipment table does not know leaves the cell as it is.
    void Init(int ItemId, int Quality);
    // The equipment's detail screen without its action buttons.
    void OnClick();

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    void Bind();
};

// One quality band.
class GroupDetailsItem : public engine::MonoBehaviour {
public:
    GroupDetailsItem() = default;
    GroupDetailsItem(const GroupDetailsItem& other) = default;

    engine::Ref<engine::ui::Text> TextPopUpDes;
    engine::Ref<engine::GameObject> ContentReward;

    void Init(const ChestRewardInfo& chestRewardInfo);

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    void Bind();
};

class ShowDetailsPopUp : public engine::MonoBehaviour {
public:
    // Chest index 0, 1 or 2 names the small, middle or big chest; another keeps the title.
    void Init(int chestIdx, std::vector<std::shared_ptr<ChestRewardInfo>> rewardInfos);
    void OnClickBtnPopUpClose();

    engine::Ref<engine::ui::Text> TextPopUpTitle;
    engine::Ref<engine::ui::ScrollRect> SVGroupMidPart;
    engine::Ref<engine::GameObject> Content, GroupDetailsItem;

protected:
    void Awake() override;
};
