#pragma once
// The bag: every non-equipment holding as a reward cell under three tabs (all, consumables, props)
// with their red dots. Chests come first and new ones are marked; chests and reset items are used from
// their cells. Cells are kept and reused by position from one rebuild to the next.

#include <map>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "game/data/RewardInfo.h"
#include "game/meta/PropItemInfo.h"

class GroupRewardItem;

// A tab: its button, the unselected and the selected look (the shop screens share it).
struct ShopTab {
    engine::Ref<engine::GameObject> BtnTab, GroupDark, GroupLight, GroupContent;
};

class BagPopUpUI : public engine::MonoBehaviour {
public:
    enum Tab { All = 0, Consumable = 1, Prop = 2 };
    // What a prop row's TypeInBag files its cells under.
    enum TypeInBag { None = 0, ConsumableType = 1, PropType = 2 };

    void Init();
    void InitRewards();
    void UpdateTab(int index);
    void Refresh();
    void OnUpdateRedDot();

    void OnClickBtnClose();
    void OnClickBtnAll();
    void OnClickBtnConsumable();
    void OnClickBtnProp();

    void OnUseConsumableItem(int chestId);
    void OnUseResetRole(int rewardId);
    void OnUpdateBag();

    engine::Ref<engine::ui::ScrollRect> SVItems;
    engine::Ref<engine::GameObject> GroupItemsParent;
    engine::Ref<engine::GameObject> ImgAllRedDot, ImgConsumableRedDot, ImgPropRedDot;
    std::vector<ShopTab> tabs;
    int selectedTabIndex = -1;
    std::vector<engine::Ref<GroupRewardItem>> allRewards, propRewards, consumableRewards;
    std::map<int, engine::Ref<GroupRewardItem>> consumableRewardDic;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PlaceCell(const RewardInfo& reward, const PropItemInfo* row, std::size_t& position, bool canUse, bool redDot);
    void AddRewardItemToList(GroupRewardItem& cell, const PropItemInfo* row);
    void DropCell(int rewardId);
    engine::Routine ScrollToTop();
};
