/*
 * Declares a reward cell that is made with Create, filled with Init and then, if wanted, given a
 * click action of its own; Init drops that action, so the order matters.
 */
#pragma once
// The light reward cell: icon, amount and frame only, and the reward's detail on a click (or an
// override). No bag behaviour.

#include <functional>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardInfo.h"

class GroupSmallRewardItem : public engine::MonoBehaviour {
public:
    GroupSmallRewardItem() = default;
    GroupSmallRewardItem(const GroupSmallRewardItem& other) = default;

    static constexpr const char* Path = "UIAssets/UIPrefabs/GroupSmallRewardItem";
    static engine::GameObject* LoadTemplate();
    // Gives nullptr when no copy could be made, so the result needs a check before Init.
    static GroupSmallRewardItem* Create(engine::Transform* parent);

    engine::Ref<engine::ui::Image> ImgBg, ImgItemIcon;
    engine::Ref<engine::ui::Text> TextAmount;
    engine::Ref<engine::GameObject> GroupSmallInfoBoxPoint;
    engine::Ref<engine::ui::Button> BtnItem;

    void Init(const RewardInfo& rewardInfo);
    void SetOverrideCallback(std::function<void()> action) { overrideCallback = std::move(action); }
    void OnClickBtnItem();
    const RewardInfo& CachedRewardInfo() const { return cachedRewardInfo; }

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    void Bind();
    // A copy of the reward given to Init; a later click reads it without needing the caller's
    // object.
    RewardInfo cachedRewardInfo;
    // Empty means the default click, which opens the reward's info box.
    std::function<void()> overrideCallback;
};
