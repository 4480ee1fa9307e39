/*
 * Shows one entry of a reward list and answers taps on it. Bind finds the widgets and hooks the
 * button, Init copies the chosen reward and draws it, and OnClickBtnShow works from that copy, so
 * Init has to run before a tap means anything. Both the drawing and the tap ask
 * GameHelper::CheckShowRewardInfo and the chest table, which keeps the icon in step with what
 * opens.
 */
#include "game/ui/hub/widgets/GroupRewardInfo.h"

#include <string>

#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/meta/BagSystem.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/widgets/CellTemplates.h"
#include "game/ui/hub/widgets/PopUpParts.h"

void GroupRewardInfo::Awake() { Bind(); }

void GroupRewardInfo::OnAfterClone(const engine::Component&, const engine::CloneMap&) { Bind(); }

void GroupRewardInfo::Bind() {
    engine::Transform* root = transform();
    ImgIcon = celltemplates::Find<engine::ui::Image>(root, "ImgIcon");
    TextAmount = celltemplates::Find<engine::ui::Text>(root, "TextAmount");
    BtnShow = celltemplates::Find<engine::ui::Button>(root, "BtnShow");
    GroupSmallInfoBoxPoint = celltemplates::FindObject(root, "GroupSmallInfoBoxPoint");
    if (engine::ui::Button* button = BtnShow.Get()) {
        engine::Ref<GroupRewardInfo> self(this);
        // Bind runs from Awake and again after a clone; without clearing first, one tap could call
        // the handler twice.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (GroupRewardInfo* cell = self.Get()) cell->OnClickBtnShow();
        });
    }
}

void GroupRewardInfo::Init(int index, const std::vector<RewardInfo>& rewards) {
    if (index < 0 || index >= static_cast<int>(rewards.size())) return;
    Index = index;
    rewardInfo = rewards[static_cast<std::size_t>(index)];
    const auto chest = BagSystem::ChoiceAndRandomChestDataDic.find(rewardInfo.ItemId);
    // The chest's own icon needs all three tests to pass. Roles are ruled out by type, so a role
    // whose id equals a chest's id still gets the role's icon.
    const bool chestIcon = rewardInfo.Type != RewardType::Role && chest != BagSystem::ChoiceAndRandomChestDataDic.end() &&
                           GameHelper::CheckShowRewardInfo(rewardInfo);
    const std::string icon = chestIcon ? chest->second.Icon : Texts::GetRewardIconPath(rewardInfo);
    if (engine::ui::Image* image = ImgIcon.Get()) image->sprite = popup_parts::Picture(icon);
    // A role is granted once, whatever the count says.
    if (engine::ui::Text* amount = TextAmount.Get()) amount->text = rewardInfo.Type == RewardType::Role ? "1" : std::to_string(rewardInfo.Count);
}

void GroupRewardInfo::OnClickBtnShow() {
    popup_parts::PlayButtonSound();
    if (!GameHelper::CheckShowRewardInfo(rewardInfo)) {
        const engine::GameObject* point = GroupSmallInfoBoxPoint.Get();
        // The info box opens at the marker object when the layout has one, else at the cell
        // itself.
        GameHelper::DoClickBtnGroupRewardItem(rewardInfo, point ? point->transform()->position() : transform()->position());
        return;
    }
    const auto chest = BagSystem::ChoiceAndRandomChestDataDic.find(rewardInfo.ItemId);
    if (chest != BagSystem::ChoiceAndRandomChestDataDic.end()) EventDispatcher::TriggerEvent(Texts::EventOpenShowEquipmentPopUpUI, chest->second);
}
