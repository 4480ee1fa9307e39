#pragma once
// The menu's reward list box: "EventOnShowItemInfo" opens it beside a point with one line per reward,
// kept inside the panel by its layout's padding; a press outside its lines closes it, and so does
// "EventOnHideItemInfo".

#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/RewardInfo.h"

class ShowRewardItem;

class ShowItemInfo : public engine::MonoBehaviour {
public:
    // Built from the layout "ShowItemInfo" under `parent`, hidden.
    static ShowItemInfo* CreateLayout(engine::Transform* parent);

    void OnShowSmallInfoBox(std::vector<RewardInfo> rewardInfos, engine::Vector3 pos);
    void Close();

    engine::Ref<engine::ui::RectTransform> PanelCanvas, GroupBox;
    engine::Ref<engine::ui::VerticalLayoutGroup> VLGBox;
    engine::Ref<engine::GameObject> ContentShowItem;
    bool isShow = false;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
