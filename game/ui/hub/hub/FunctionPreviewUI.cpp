/*
 * Lists the functions a player can look forward to, with a reward to claim for each one that has
 * opened. FunctionPreviewUI sorts the entries into three groups and builds one cell per entry; a
 * cell works out its own state in Init and sends the claim when clicked. A successful claim
 * triggers the update event, which the enabled pop-up listens to, and the whole list is rebuilt
 * from FunctionOpenSystem. Cells therefore never change state by themselves; they are replaced.
 */
#include "game/ui/hub/hub/FunctionPreviewUI.h"

#include <string>
#include <utility>

#include "engine/base/Debug.h"
#include "game/core/EventDispatcher.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/Texts.h"
#include "game/meta/FunctionOpenSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/bars/MainUITopBar.h"
#include "game/ui/hub/widgets/CellTemplates.h"
#include "game/ui/hub/widgets/PopUpParts.h"

namespace {

constexpr const char* kClaimSource = "功能预览";
constexpr const char* kPaySource = "功能开启";

// A linear search through the claimed ids, run for each entry when the list is sorted and again
// when its cell is filled.
bool Claimed(int id) {
    for (int got : FunctionOpenSystem::GotFunctionOpenRewardIds()) {
        if (got == id) return true;
    }
    return false;
}

engine::GameObject* TemplateObject() {
    return celltemplates::Load("GroupFunctionPreviewItem", [](engine::GameObject& root) { root.AddComponent<GroupFunctionPreviewItem>(); });
}

}  // namespace

// ---- GroupFunctionPreviewItem ----

GroupFunctionPreviewItem* GroupFunctionPreviewItem::Create(engine::Transform* parent) {
    engine::GameObject* copy = celltemplates::Copy(TemplateObject(), parent);
    return copy ? copy->GetComponent<GroupFunctionPreviewItem>() : nullptr;
}

void GroupFunctionPreviewItem::Awake() { Bind(); }

// A copy looks up its parts again under its own root, so that its fields name its own children.
void GroupFunctionPreviewItem::OnAfterClone(const engine::Component&, const engine::CloneMap&) { Bind(); }

void GroupFunctionPreviewItem::Bind() {
    engine::Transform* root = transform();
    GroupCompleted = celltemplates::FindObject(root, "GroupCompleted");
    GroupRewardParent = celltemplates::FindObject(root, "GroupRewardParent");
    ImgRedDot = celltemplates::FindObject(root, "ImgRedDot");
    GroupGotted = celltemplates::FindObject(root, "GroupGotted");
    ImgFunctionIcon = celltemplates::Find<engine::ui::Image>(root, "ImgFunctionIcon");
    TextFunctionName = celltemplates::Find<engine::ui::Text>(root, "TextFunctionName");
    TextFunctionCondition = celltemplates::Find<engine::ui::Text>(root, "TextFunctionCondition");
}

void GroupFunctionPreviewItem::Init(std::shared_ptr<const FunctionOpenInfo> info) {
    // A null entry leaves the cell as it was.
    if (!info) return;
    // Kept because the click handler needs the entry long after Init has returned.
    cachedFunctionOpenInfo = std::move(info);
    const FunctionOpenInfo& row = *cachedFunctionOpenInfo;
    if (!groupRewardItem && GroupRewardParent) {
        // One reward cell per preview cell, kept for its life.
        if (GroupRewardItem* cell = GroupRewardItem::Create(GroupRewardParent->transform())) {
            cell->transform()->SetLocalPosition({0, 0, 0});
            groupRewardItem = engine::Ref<GroupRewardItem>(cell);
        }
    }
    if (engine::ui::Image* icon = ImgFunctionIcon.Get()) icon->sprite = popup_parts::Picture(row.IconPath);
    if (engine::ui::Text* name = TextFunctionName.Get()) name->text = row.RealName();
    if (engine::ui::Text* condition = TextFunctionCondition.Get()) condition->text = row.RealDesc();
    // Both flags are a snapshot taken here; a function that opens later changes this cell only
    // through another Init.
    isGot = Claimed(row.Id);
    isCanGet = FunctionOpenSystem::CheckModuleOpen(row);
    GroupRewardItem* reward = groupRewardItem.Get();
    if (reward) {
        reward->Init(row.Reward);
        engine::Ref<GroupFunctionPreviewItem> self(this);
        // The click on the reward comes to this cell. The reward may outlive it, hence the Ref
        // instead of a plain pointer.
        reward->SetOverrideCallback([self] {
            if (GroupFunctionPreviewItem* cell = self.Get()) cell->OnClickBtnGetReward();
        });
    }
    // The dot marks a reward waiting to be claimed. An open, unclaimed entry shows the dot and the
    // completed mark; a claimed one shows the completed and claimed marks; a locked one shows none
    // of the three.
    layout_parts::SetShown(ImgRedDot, !isGot && isCanGet);
    layout_parts::SetShown(GroupCompleted, isGot || isCanGet);
    layout_parts::SetShown(GroupGotted, isGot);
    // Only a claimed reward stops taking clicks; a locked one still does, for the branch in
    // OnClickBtnGetReward that does not claim.
    if (reward && reward->BtnItem) reward->BtnItem->interactable = !isGot;
}

void GroupFunctionPreviewItem::OnClickBtnGetReward() {
    popup_parts::PlayButtonSound();
    if (!cachedFunctionOpenInfo) return;
    const FunctionOpenInfo& row = *cachedFunctionOpenInfo;
    if (isGot || !isCanGet) {
        GroupRewardItem* reward = groupRewardItem.Get();
        engine::GameObject* point = reward ? reward->GroupSmallInfoBoxPoint.Get() : nullptr;
        // Uses the reward's own anchor point if it has one, otherwise the position of this cell.
        GameHelper::DoClickBtnGroupRewardItem(row.Reward, point ? point->transform()->position() : transform()->position());
        return;
    }
    popup_parts::ShowLoading(true);
    // The callback captures nothing of the cell, since the update event it sends makes the list
    // destroy and rebuild its cells.
    UserData::DoPurchase("GroupFunctionPreviewItem", std::to_string(row.Id), kClaimSource, [](bool success, const std::string& payload) {
        popup_parts::ShowLoading(false);
        if (!success) return;
        std::vector<RewardInfo> rewards;
        try {
            // The list is assigned only after the whole payload was read, so on a DataError it
            // stays empty; the warning is logged and the steps below still run.
            rewards = json_record::ReadTable<RewardInfo>(json_record::ParseJson(payload, "GroupFunctionPreviewItem"), "GroupFunctionPreviewItem");
        } catch (const json_record::DataError& error) {
            engine::Debug::LogWarning(std::string("GroupFunctionPreviewItem: ") + error.what());
        }
        GameHelper::PayReward(rewards, kPaySource, true);
        EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewards);
        // Sent after PayReward, so the list is rebuilt once the reward has been booked.
        EventDispatcher::TriggerEvent(Texts::EventUpdateFunctionPreviewItems);
    });
}

// ---- FunctionPreviewUI ----

void FunctionPreviewUI::Awake() {
    GroupFunctionPreviewItemParent = layout_parts::Object(*this, "GroupFunctionPreviewItemParent");
    popup_parts::Bind(*this, "BtnClose", &FunctionPreviewUI::OnClickBtnClose);
}

void FunctionPreviewUI::OnEnable() {
    // Listens only while enabled; OnDisable has to remove the same event, object and method, and
    // whatever changes in between is picked up by the next Init.
    EventDispatcher::AddEventListener(Texts::EventUpdateFunctionPreviewItems, this, &FunctionPreviewUI::UpdateItems);
    MainUITopBar::AddNeedCloseUI(gameObject());
}

void FunctionPreviewUI::OnDisable() {
    EventDispatcher::RemoveEventListener(Texts::EventUpdateFunctionPreviewItems, this, &FunctionPreviewUI::UpdateItems);
    MainUITopBar::RemoveNeedCloseUI(gameObject());
}

void FunctionPreviewUI::Init() { UpdateItems(); }

void FunctionPreviewUI::UpdateItems() {
    completedFunctionOpenInfos.clear();
    normalFunctionOpenInfos.clear();
    rewardedFunctionOpenInfos.clear();
    for (const auto& info : FunctionOpenSystem::FunctionOpenPreviewInfos) {
        if (!info) continue;
        // Tested first, so a claimed entry lands in the last group whether or not its function is
        // open.
        if (Claimed(info->Id)) {
            rewardedFunctionOpenInfos.push_back(info);
        } else if (FunctionOpenSystem::CheckModuleOpen(*info)) {
            completedFunctionOpenInfos.push_back(info);
        } else {
            normalFunctionOpenInfos.push_back(info);
        }
    }
    // Claimable entries first, then locked, then claimed, each group in its original order. With 1
    // claimed, 2 locked, and 3 and 4 open, the list reads 3, 4, 2, 1.
    std::vector<std::shared_ptr<const FunctionOpenInfo>> shown = completedFunctionOpenInfos;
    shown.insert(shown.end(), normalFunctionOpenInfos.begin(), normalFunctionOpenInfos.end());
    shown.insert(shown.end(), rewardedFunctionOpenInfos.begin(), rewardedFunctionOpenInfos.end());
    engine::Transform* parent = GroupFunctionPreviewItemParent ? GroupFunctionPreviewItemParent->transform() : transform();
    // The old cells go before new ones are made; otherwise every update would append a second set.
    popup_parts::ClearAll(parent);
    for (const auto& info : shown) {
        if (GroupFunctionPreviewItem* cell = GroupFunctionPreviewItem::Create(parent)) cell->Init(info);
    }
}

void FunctionPreviewUI::OnClickBtnClose() {
    popup_parts::PlayButtonSound();
    gameObject()->SetActive(false);
}
