/*
 * Shows the skills unlocked for the chapter after the last passed one. UnlockSkillsUI::Awake
 * collects the slots found in the layout, Init hands each a skill id or hides it, and the slot
 * fills itself from the skill's equipment record. Closing hides the screen and raises the close
 * event.
 */
#include "game/ui/hub/hub/UnlockSkillsUI.h"

#include <string>

#include "game/core/EventDispatcher.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/widgets/PopUpParts.h"

void GroupUnlockSkillItem::Awake() {
    using layout_parts::Get;
    using layout_parts::Object;
    GroupParent = Object(*this, "GroupParent");
    GroupBgEquip = Object(*this, "GroupBgEquip");
    GroupBgWeapon = Object(*this, "GroupBgWeapon");
    ImgIcon = Get<engine::ui::Image>(*this, "ImgIcon");
    TextName = Get<engine::ui::Text>(*this, "TextName");
    TextDesc = Get<engine::ui::Text>(*this, "TextDesc");
}

void GroupUnlockSkillItem::Init(int skillId) {
    layout_parts::SetShown(GroupParent, true);
    const std::shared_ptr<EquipInfo> info = GameDataManager::GetEquipInfo(skillId);
    // A skill without a record gets the equipment backing and empty texts; its icon is still
    // looked up, since the path needs only the id.
    const bool equipment = !info || info->weaponType == EquipType::Equip;
    layout_parts::SetShown(GroupBgEquip, equipment);
    layout_parts::SetShown(GroupBgWeapon, !equipment);
    if (engine::ui::Text* name = TextName.Get()) name->text = info ? info->RealName() : std::string();
    if (engine::ui::Image* icon = ImgIcon.Get()) icon->sprite = popup_parts::Picture(Texts::SkillIconDirPath + std::to_string(skillId));
    if (engine::ui::Text* desc = TextDesc.Get()) desc->text = info ? info->RealDesc() : std::string();
}

void UnlockSkillsUI::Awake() {
    unlockSkillItems.clear();
    for (int i = 0; i < SlotCount; ++i) {
        engine::GameObject* slot = layout_parts::Find(*this, "GroupRewardItem" + std::to_string(i));
        // A slot missing from the layout is skipped, so positions in unlockSkillItems may differ
        // from the numbers in the slot names.
        if (!slot) continue;
        GroupUnlockSkillItem* item = slot->GetComponent<GroupUnlockSkillItem>();
        if (!item) item = slot->AddComponent<GroupUnlockSkillItem>();
        unlockSkillItems.emplace_back(item);
    }
    popup_parts::Bind(*this, "BtnGet", &UnlockSkillsUI::OnClickBtnGet);
}

void UnlockSkillsUI::Init() {
    // Cleared before the early returns, so the flag goes down even when there is no list to show.
    UserData::HasNewUnlockSkillsToShow = false;
    const auto& table = GameDataManager::UnlockSkillInfoDic;
    if (!table) return;
    const auto list = table->find(UserData::PassedBigMapIndex + 1);
    if (list == table->end()) return;
    for (std::size_t i = 0; i < unlockSkillItems.size(); ++i) {
        GroupUnlockSkillItem* item = unlockSkillItems[i].Get();
        if (!item) continue;
        // A list of three fills the first three slots and hides the rest; skills beyond the number
        // of slots aren't shown.
        const bool has = i < list->second.size();
        item->gameObject()->SetActive(has);
        if (has) item->Init(list->second[i]);
    }
}

void UnlockSkillsUI::OnClickBtnGet() {
    popup_parts::PlayButtonSound();
    gameObject()->SetActive(false);
    EventDispatcher::TriggerEvent(Texts::EventCloseUnlockSkillsUI);
}
