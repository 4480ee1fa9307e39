#pragma once
// The reward cell every screen shows a RewardInfo in. The shared reward-drawing routine
// (GameHelper::FillGroupRewardItemInfo) fills its icon, amount, frame and marks; the cell adds its
// reset, its states (claimed, selected, hidden for a reveal, red dot) and its click: an override when
// one is set, else the bag's use screen for a usable bag item, else the reward's detail (the info
// box, the chest preview or the equipment screen). A bag cell's first click also drops the item's
// new mark. Widgets a template lacks are skipped.

#include <functional>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardInfo.h"

class GroupRewardItem : public engine::MonoBehaviour {
public:
    GroupRewardItem() = default;
    GroupRewardItem(const GroupRewardItem& other) = default;

    static constexpr const char* Path = "UIAssets/UIPrefabs/GroupRewardItem";
    // The cell template, built once from the layout "GroupRewardItem" and kept while the runtime lives.
    static engine::GameObject* LoadTemplate();
    // A copy of the template under `parent`, shown, its widgets bound.
    static GroupRewardItem* Create(engine::Transform* parent);

    // ---- Widgets ----
    engine::Ref<engine::GameObject> Parent;
    engine::Ref<engine::ui::Image> ImgBg, ImgBorder, ImgSlotIcon, ImgItemIcon;
    engine::Ref<engine::ui::Text> TextAmount;
    engine::Ref<engine::GameObject> ImgIsS, GroupIsSBg;
    engine::Ref<engine::ui::Image> ImgSubQualityBg;
    engine::Ref<engine::ui::Text> TextSubQuality;
    engine::Ref<engine::GameObject> GroupEquipPiece;
    engine::Ref<engine::ui::Image> ImgEquipPieceIcon;
    engine::Ref<engine::GameObject> GroupTimer;
    engine::Ref<engine::ui::Text> TextTimer;
    engine::Ref<engine::GameObject> GroupHasGot, GroupSelected, ImgRedDot, GroupSmallInfoBoxPoint;
    engine::Ref<engine::ui::Button> BtnItem;

    // ---- States ----
    // Back to neutral (not claimed, not selected, no red dot, no override, not in the bag, button on),
    // then drawn.
    void Init(const RewardInfo& rewardInfo);
    // The reward shown; the bag writes a new count here before UpdateCount.
    RewardInfo& CachedRewardInfo() { return cachedRewardInfo; }
    const RewardInfo& CachedRewardInfo() const { return cachedRewardInfo; }
    // The count as a plain number.
    void UpdateCount();
    void HasGotReward(bool hasGot);
    void SetSelected(bool selected);
    // Hidden and not clickable; shown, clickable and its reveal played.
    void HideParent();
    void ShowParent();
    // No click at all until the next Init (ShowParent does not bring it back).
    void DisableBtn();
    void SetOverrideCallback(std::function<void()> action) { overrideCallback = std::move(action); }
    void SetCanUse() { canUse = true; }
    void SetIsInBag(bool inBag) { isInBag = inBag; }
    void SetHasRedDot(bool has);
    bool HasRedDot() const { return hasRedDot; }
    void OnClickBtnItem();

    // Reveals played, and the game time of the last (what a screen has let the player see).
    int Reveals = 0;
    float RevealedAt = -1.0f;

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    // Finds the widgets under the cell by their names.
    void Bind();

    RewardInfo cachedRewardInfo;
    std::function<void()> overrideCallback;
    bool canUse = false;
    bool hasRedDot = false;
    bool isInBag = false;
    bool buttonOff = false;
};
