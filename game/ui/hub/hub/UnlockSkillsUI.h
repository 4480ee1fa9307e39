#pragma once
// The skills a passed chapter makes available, up to five slots.

#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class GroupUnlockSkillItem : public engine::MonoBehaviour {
public:
    engine::Ref<engine::GameObject> GroupParent, GroupBgEquip, GroupBgWeapon;
    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::ui::Text> TextName, TextDesc;

    // The skill's equipment record: its names, its equipment or weapon backing and its icon.
    void Init(int skillId);

protected:
    void Awake() override;
};

class UnlockSkillsUI : public engine::MonoBehaviour {
public:
    static constexpr int SlotCount = 5;
    // The list of the chapter after the passed ones; without one the slots keep what they show.
    void Init();
    void OnClickBtnGet();

    std::vector<engine::Ref<GroupUnlockSkillItem>> unlockSkillItems;

protected:
    void Awake() override;
};
