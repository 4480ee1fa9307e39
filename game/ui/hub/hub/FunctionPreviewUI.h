#pragma once
// The features later progress unlocks, each with its condition and a one-time reward claimable once
// the feature is open: open and unclaimed first, then locked, then claimed.

#include <memory>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/FunctionOpenInfo.h"

class GroupRewardItem;

class GroupFunctionPreviewItem : public engine::MonoBehaviour {
public:
    GroupFunctionPreviewItem() = default;
    GroupFunctionPreviewItem(const GroupFunctionPreviewItem& other) = default;

    static constexpr const char* Path = "UIAssets/UIPrefabs/UIItems/GroupFunctionPreviewItem";
    static GroupFunctionPreviewItem* Create(engine::Transform* parent);

    engine::Ref<engine::GameObject> GroupCompleted, GroupRewardParent, ImgRedDot, GroupGotted;
    engine::Ref<engine::ui::Image> ImgFunctionIcon;
    engine::Ref<engine::ui::Text> TextFunctionName, TextFunctionCondition;
    engine::Ref<GroupRewardItem> groupRewardItem;
    bool isGot = false;
    bool isCanGet = false;
    std::shared_ptr<const FunctionOpenInfo> cachedFunctionOpenInfo;

    void Init(std::shared_ptr<const FunctionOpenInfo> info);
    // Claims an open, unclaimed reward ("GroupFunctionPreviewItem"); otherwise shows its details.
    void OnClickBtnGetReward();

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    void Bind();
};

class FunctionPreviewUI : public engine::MonoBehaviour {
public:
    void Init();
    void UpdateItems();
    void OnClickBtnClose();

    engine::Ref<engine::GameObject> GroupFunctionPreviewItemParent;
    std::vector<std::shared_ptr<const FunctionOpenInfo>> completedFunctionOpenInfos, normalFunctionOpenInfos, rewardedFunctionOpenInfos;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
