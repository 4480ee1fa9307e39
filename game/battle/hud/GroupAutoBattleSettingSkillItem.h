#pragma once
// One skill cell of the auto-battle settings list. Held for half a second of real time it lets the
// screen drag its item group; a drag that starts sooner scrolls the list instead.

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/EquipInfo.h"

class AutoBattleSettingUI;

class GroupAutoBattleSettingSkillItem : public engine::MonoBehaviour {
public:
    static constexpr const char* Path = "UIAssets/UIPrefabs/GroupAutoBattleSettingSkillItem";
    static constexpr float HoldSeconds = 0.5f;
    static constexpr float RecoverSeconds = 0.1f;

    GroupAutoBattleSettingSkillItem() = default;
    GroupAutoBattleSettingSkillItem(const GroupAutoBattleSettingSkillItem& other)
        : MonoBehaviour(other), GroupItems(other.GroupItems), ImageIcon(other.ImageIcon), TextName(other.TextName) {}

    // What moves while dragged.
    engine::Ref<engine::Transform> GroupItems;
    engine::Ref<engine::ui::Image> ImageIcon;
    engine::Ref<engine::ui::Text> TextName;
    // The icon's sprite path; drawn once sprites load from paths.
    std::string iconPath;
    std::shared_ptr<EquipInfo> info;

    void Init(std::shared_ptr<EquipInfo> skill, AutoBattleSettingUI* screen);

    // Pointer input on the cell, in screen positions.
    void OnPointerDown();
    void OnPointerUp();
    void OnBeginDrag(engine::Vector2 screenPosition);
    void OnDrag(engine::Vector2 screenPosition);
    void OnEndDrag(engine::Vector2 screenPosition);

    // Eases the item group back to its slot on real time (the screen pauses the game).
    void RecoverPos();
    bool IsHolding() const { return holding_; }

protected:
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Ref<AutoBattleSettingUI> screen_;
    engine::TweenHandle recover_;
    float heldSeconds_ = 0.0f;
    bool pressed_ = false;
    bool holding_ = false;
    bool scrolling_ = false;
};
