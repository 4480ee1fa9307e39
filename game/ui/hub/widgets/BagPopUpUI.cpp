/*
 * Lists the player's holdings as cells and filters them by tab. InitRewards reads the holdings,
 * fills cells by position and files them into the prop and consumable lists; Refresh then shows or
 * hides those lists for the selected tab. A rebuild leaves its placed cells shown, so Refresh has
 * to follow it. While the bag is enabled, events for used items and changed holdings update single
 * cells or start a rebuild. Closing it clears the marks for new items.
 */
#include "game/ui/hub/widgets/BagPopUpUI.h"

#include <algorithm>
#include <utility>

#include "engine/routine/Waits.h"
#include "game/battle/flow/GuideManager.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/meta/shop/ActivitySystem.h"
#include "game/meta/BagSystem.h"
#include "game/meta/RedDotSystem.h"
#include "game/meta/equipment/EquipSystem.h"
#include "game/meta/roles/TalentSystem.h"
#include "game/player/UserData.h"
#include "game/ui/hub/GroupRewardItem.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/widgets/PopUpParts.h"

namespace {

// Seconds between filling the bag and scrolling it to the top.
constexpr float kScrollDelay = 0.2f;

// Builds a reward from a holding; itemId stays 0 for types that are a bare count.
RewardInfo Owned(RewardType type, int count, int itemId = 0) {
    RewardInfo reward;
    reward.Type = type;
    reward.Count = count;
    reward.ItemId = itemId;
    return reward;
}

// The player's count of a plain bag item; -1 for a type that is not one.
int PlainCount(RewardType type) {
    // Zero and -1 mean different things to InitRewards: 0 is a plain item the player has none of,
    // which ends the search without a cell, while -1 sends the type on to the map and special
    // cases.
    switch (type) {
        case RewardType::ReliveCoin: return UserData::ReliveCoin;
        case RewardType::GoldenKey: return UserData::GoldenKey();
        case RewardType::SliverKey: return UserData::SliverKey();
        case RewardType::DiamondKey: return UserData::DiamondKey();
        case RewardType::BossPartyTicket: return UserData::BossPartyTicket();
        case RewardType::ExpeditionCoin: return UserData::ExpeditionCoin();
        case RewardType::RoleExp: return UserData::RoleExp();
        default: return -1;
    }
}

// Points at the live id-to-count map of a type held per id, without copying it. Null means the
// type is not held that way or, for role pieces, that the player's data is not there yet;
// InitRewards then places no cell from a map.
const std::map<int, int>* OwnedMap(RewardType type) {
    switch (type) {
        case RewardType::RolePiece:
            return UserData::userEquipData && UserData::userEquipData->OwnedTroopPieceDic ? &*UserData::userEquipData->OwnedTroopPieceDic : nullptr;
        case RewardType::EquipPiece: return EquipSystem::OwnedEquipPieceDic();
        case RewardType::EquipLevelUpMaterial: return EquipSystem::OwnedEquipLevelUpItemDic();
        case RewardType::EquipMergeMaterial: return EquipSystem::OwnedEquipMergeItemDic();
        default: return nullptr;
    }
}

}  // namespace

void BagPopUpUI::Awake() {
    SVItems = layout_parts::Get<engine::ui::ScrollRect>(*this, "SVItems");
    GroupItemsParent = layout_parts::Object(*this, "GroupItemsParent");
    ImgAllRedDot = layout_parts::Object(*this, "ImgAllRedDot");
    ImgConsumableRedDot = layout_parts::Object(*this, "ImgConsumableRedDot");
    ImgPropRedDot = layout_parts::Object(*this, "ImgPropRedDot");
    popup_parts::Bind(*this, "BtnClose", &BagPopUpUI::OnClickBtnClose);
    popup_parts::Bind(*this, "BtnAll", &BagPopUpUI::OnClickBtnAll);
    popup_parts::Bind(*this, "BtnConsumable", &BagPopUpUI::OnClickBtnConsumable);
    popup_parts::Bind(*this, "BtnProp", &BagPopUpUI::OnClickBtnProp);
    tabs.clear();
    // The order must match the Tab enum, since UpdateTab compares positions in this list with the
    // tab index. The unselected look goes to GroupDark and the selected one to GroupLight;
    // GroupContent stays empty because all tabs share one list of cells.
    for (const char* tab : {"All", "Consumable", "Prop"}) {
        const std::string name(tab);
        tabs.push_back({layout_parts::Object(*this, "Btn" + name), layout_parts::Object(*this, "Group" + name + "Unselected"),
                        layout_parts::Object(*this, "Group" + name + "Selected"), {}});
    }
}

// Listens only while enabled, and OnDisable must remove the same four pairs. Changes made while
// the bag is closed are not heard, so it relies on Init to rebuild it.
void BagPopUpUI::OnEnable() {
    EventDispatcher::AddEventListener(Texts::EventOnUseConsumableItem, this, &BagPopUpUI::OnUseConsumableItem);
    EventDispatcher::AddEventListener(Texts::EventOnUseResetRole, this, &BagPopUpUI::OnUseResetRole);
    EventDispatcher::AddEventListener(Texts::EventUpdateBag, this, &BagPopUpUI::OnUpdateBag);
    EventDispatcher::AddEventListener(Texts::EventUpdateRedDot, this, &BagPopUpUI::OnUpdateRedDot);
}

void BagPopUpUI::OnDisable() {
    EventDispatcher::RemoveEventListener(Texts::EventOnUseConsumableItem, this, &BagPopUpUI::OnUseConsumableItem);
    EventDispatcher::RemoveEventListener(Texts::EventOnUseResetRole, this, &BagPopUpUI::OnUseResetRole);
    EventDispatcher::RemoveEventListener(Texts::EventUpdateBag, this, &BagPopUpUI::OnUpdateBag);
    EventDispatcher::RemoveEventListener(Texts::EventUpdateRedDot, this, &BagPopUpUI::OnUpdateRedDot);
}

void BagPopUpUI::Init() {
    InitRewards();
    // No tab has index -1, so UpdateTab cannot return early here and refreshes the new cells even
    // if All was already selected.
    selectedTabIndex = -1;
    UpdateTab(All);
    // The routine needs an active object to run on, so a hidden bag skips the scroll.
    if (gameObject()->activeInHierarchy()) StartRoutine(ScrollToTop());
}

engine::Routine BagPopUpUI::ScrollToTop() {
    co_await engine::WaitForSeconds(kScrollDelay);
    // A normalized position of 1 is the top of the list, 0 the bottom.
    if (engine::ui::ScrollRect* scroll = SVItems.Get()) scroll->SetVerticalNormalizedPosition(1);
}

// Shows a reward in the cell at `position`, creating one when no live cell stands there. The
// position moves on only after a cell is placed, so a failed creation uses up no place. With five
// cells kept and three holdings now, cells 0 to 2 are refilled and InitRewards hides 3 and 4.
void BagPopUpUI::PlaceCell(const RewardInfo& reward, const PropItemInfo* row, std::size_t& position, bool canUse, bool redDot) {
    GroupRewardItem* cell = position < allRewards.size() ? allRewards[position].Get() : nullptr;
    const bool fresh = !cell;
    if (fresh) {
        engine::Transform* parent = GroupItemsParent ? GroupItemsParent->transform() : transform();
        cell = GroupRewardItem::Create(parent);
        if (!cell) return;
    }
    cell->gameObject()->SetActive(true);
    cell->Init(reward);
    cell->SetIsInBag(true);
    if (canUse) cell->SetCanUse();
    if (redDot) cell->SetHasRedDot(true);
    AddRewardItemToList(*cell, row);
    // A reused cell is in the list already; adding it again would give it two positions.
    if (fresh) allRewards.emplace_back(cell);
    ++position;
}

void BagPopUpUI::AddRewardItemToList(GroupRewardItem& cell, const PropItemInfo* row) {
    // A cell without a row, or with a type that is neither of the two below, goes in no tab list,
    // so Refresh never hides it.
    if (!row) return;
    switch (row->TypeInBag) {
        case ConsumableType:
            consumableRewards.emplace_back(&cell);
            // Keyed by the reward's Id, not its ItemId, because the use handlers look cells up by
            // that Id. A later cell with the same Id takes over the entry.
            consumableRewardDic[cell.CachedRewardInfo().Id] = engine::Ref<GroupRewardItem>(&cell);
            break;
        case PropType: propRewards.emplace_back(&cell); break;
        default: break;
    }
}

void BagPopUpUI::InitRewards() {
    GroupRewardItem::LoadTemplate();
    // The tab lists are filled again from nothing, while allRewards is kept as the pool of cells
    // to reuse.
    propRewards.clear();
    consumableRewards.clear();
    consumableRewardDic.clear();
    std::size_t position = 0;
    // Null when the type has no row, which AddRewardItemToList accepts.
    const auto rowOf = [](RewardType type) -> const PropItemInfo* {
        const auto found = BagSystem::PropInfoDic.find(type);
        return found == BagSystem::PropInfoDic.end() ? nullptr : &found->second;
    };
    if (const std::map<int, int>* chests = BagSystem::OwnedChoiceChests()) {
        for (const auto& [id, count] : *chests) {
            if (count < 1) continue;
            // An owned chest with no definition has nothing to show and is passed over.
            const auto definition = BagSystem::ChoiceAndRandomChestDataDic.find(id);
            if (definition == BagSystem::ChoiceAndRandomChestDataDic.end()) continue;
            // The definition is shared with every preview: the owned count goes on a copy.
            RewardInfo chest = definition->second;
            chest.Count = count;
            const bool isNew = std::find(BagSystem::NewChoiceChests.begin(), BagSystem::NewChoiceChests.end(), id) != BagSystem::NewChoiceChests.end();
            PlaceCell(chest, rowOf(chest.Type), position, true, isNew);
        }
    }
    for (const PropItemInfo& row : BagSystem::PropInfos) {
        // Choice chests were placed by the loop above; taking their rows here as well would list
        // them twice.
        if (row.DontShowInBag || row.IsChoiceChest) continue;
        const RewardType type = row.Type;
        if (type == RewardType::TalentPoint) {
            if (const int points = TalentSystem::OwnedTalentPoint(); points > 0) PlaceCell(Owned(type, points), &row, position, false, false);
        } else if (const int plain = PlainCount(type); plain >= 0) {
            if (plain >= 1) PlaceCell(Owned(type, plain), &row, position, false, false);
        } else if (const std::map<int, int>* owned = OwnedMap(type)) {
            // One cell for each id held, so three kinds of piece give three cells of the same
            // type; ids with a count under 1 are left out.
            for (const auto& [id, count] : *owned) {
                if (count >= 1) PlaceCell(Owned(type, count, id), &row, position, false, false);
            }
        } else if (type == RewardType::ResetRole) {
            // Apart from the chests, this is the one holding whose cell is marked usable.
            if (const int count = BagSystem::OwnedResetRole(); count >= 1) {
                PlaceCell(Owned(type, count), &row, position, true, BagSystem::HasNewResetRole);
            }
        } else if (type == RewardType::ADTicket) {
            if (const int tickets = ActivitySystem::MonthCardAdTicketCount(); tickets >= 1) {
                PlaceCell(Owned(type, tickets), &row, position, false, RedDotSystem::HasAdTicketTimerRedDot);
            }
        } else if (type == RewardType::UserProp) {
            if (UserData::userActivityData && UserData::userActivityData->UserProps) {
                for (const auto& [id, prop] : *UserData::userActivityData->UserProps) {
                    if (prop.Count >= 1) PlaceCell(Owned(type, prop.Count, id), &row, position, false, false);
                }
            }
        }
    }
    // Cells beyond the last placed one still show holdings of an earlier, longer list; they are
    // hidden and kept for later.
    for (std::size_t i = position; i < allRewards.size(); ++i) {
        if (GroupRewardItem* cell = allRewards[i].Get()) cell->gameObject()->SetActive(false);
    }
}

void BagPopUpUI::UpdateTab(int index) {
    // Selecting the current tab again does nothing, so a rebuild under the same tab has to call
    // Refresh itself.
    if (index == selectedTabIndex) return;
    selectedTabIndex = index;
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        layout_parts::SetShown(tabs[static_cast<std::size_t>(i)].GroupLight, i == index);
        layout_parts::SetShown(tabs[static_cast<std::size_t>(i)].GroupDark, i != index);
    }
    Refresh();
}

// Sets the tab filter on the cells of the two lists; cells in neither keep the state InitRewards
// gave them.
void BagPopUpUI::Refresh() {
    OnUpdateRedDot();
    const auto show = [](const std::vector<engine::Ref<GroupRewardItem>>& cells, bool shown) {
        for (const auto& cell : cells) {
            if (GroupRewardItem* live = cell.Get()) live->gameObject()->SetActive(shown);
        }
    };
    // Each list is hidden only by the other list's tab, so All shows both.
    show(propRewards, selectedTabIndex != Consumable);
    show(consumableRewards, selectedTabIndex != Prop);
}

void BagPopUpUI::OnUpdateRedDot() {
    layout_parts::SetShown(ImgAllRedDot, RedDotSystem::HasBagRedDot);
    layout_parts::SetShown(ImgConsumableRedDot, RedDotSystem::HasBagConsumableRedDot);
    layout_parts::SetShown(ImgPropRedDot, RedDotSystem::HasBagPropRedDot);
}

void BagPopUpUI::OnClickBtnAll() {
    popup_parts::PlayButtonSound();
    UpdateTab(All);
}

void BagPopUpUI::OnClickBtnConsumable() {
    popup_parts::PlayButtonSound();
    UpdateTab(Consumable);
}

void BagPopUpUI::OnClickBtnProp() {
    popup_parts::PlayButtonSound();
    UpdateTab(Prop);
}

void BagPopUpUI::OnClickBtnClose() {
    popup_parts::PlayButtonSound();
    // Hiding comes first: OnDisable takes the listeners off, so an event raised by the steps below
    // does not rebuild a bag that is closing.
    gameObject()->SetActive(false);
    BagSystem::ClearNewChoiceChests();
    BagSystem::ClearNewResetRole();
    GuideManager::Instance().OnGuideEvent(GuideEvent::OnCloseBag);
}

// Takes a used-up consumable out of the lookup and the lists, then destroys it. It must leave
// allRewards before the next InitRewards, which would otherwise refill a cell about to disappear.
void BagPopUpUI::DropCell(int rewardId) {
    const auto found = consumableRewardDic.find(rewardId);
    if (found == consumableRewardDic.end()) return;
    // Read before the erase, which ends the iterator.
    GroupRewardItem* cell = found->second.Get();
    consumableRewardDic.erase(found);
    const auto drop = [cell](std::vector<engine::Ref<GroupRewardItem>>& cells) {
        // If the cell is gone already, `cell` is null and this clears out the handles that have
        // died.
        cells.erase(std::remove_if(cells.begin(), cells.end(), [cell](const engine::Ref<GroupRewardItem>& c) { return c.Get() == cell; }),
                    cells.end());
    };
    drop(consumableRewards);
    drop(allRewards);
    if (cell) {
        // Hidden as well as destroyed, so it leaves the view at once even if the destruction takes
        // effect later.
        cell->gameObject()->SetActive(false);
        engine::Object::Destroy(cell->gameObject());
    }
}

void BagPopUpUI::OnUseConsumableItem(int chestId) {
    const auto found = consumableRewardDic.find(chestId);
    // An id without a consumable cell is ignored, so no rebuild follows either.
    if (found == consumableRewardDic.end()) return;
    const std::map<int, int>* chests = BagSystem::OwnedChoiceChests();
    // The empty iterator only gives the expression a value when there is no record; the next test
    // checks `chests` first and never compares it.
    const auto owned = chests ? chests->find(chestId) : std::map<int, int>::const_iterator{};
    // A chest gone from the record counts as used up.
    const int count = chests && owned != chests->end() ? owned->second : 0;
    // Going from 3 chests to 2 rewrites the count on the cell; going from 1 to none drops the
    // cell.
    if (count < 1) {
        DropCell(chestId);
    } else if (GroupRewardItem* cell = found->second.Get()) {
        cell->CachedRewardInfo().Count = count;
        cell->UpdateCount();
    }
    // `found` must not be used from here on, since DropCell may have erased its entry and
    // InitRewards clears the whole lookup.
    InitRewards();
    Refresh();
}

// Changes just the one cell, without a rebuild, so the others keep their positions. The count
// comes from the single reset item total; the id only finds the cell.
void BagPopUpUI::OnUseResetRole(int rewardId) {
    const auto found = consumableRewardDic.find(rewardId);
    if (found == consumableRewardDic.end()) return;
    const int count = BagSystem::OwnedResetRole();
    if (count < 1) {
        DropCell(rewardId);
    } else if (GroupRewardItem* cell = found->second.Get()) {
        cell->CachedRewardInfo().Count = count;
        cell->UpdateCount();
    }
}

// Unlike Init, this keeps the selected tab and the scroll position is not reset.
void BagPopUpUI::OnUpdateBag() {
    InitRewards();
    Refresh();
}
