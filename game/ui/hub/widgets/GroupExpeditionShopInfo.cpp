/*
 * Fills a shop cell from an exchange row and handles its two buttons. The template is bound once
 * on loading, and copies rebind to their own children after cloning; Init then stores the row that
 * both click handlers read. A purchase checks the local coin balance, shows the loading screen and
 * waits for the reply, which takes the coins, grants the rewards and opens the reward window.
 */
#include "game/ui/hub/widgets/GroupExpeditionShopInfo.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Debug.h"
#include "engine/object/CloneMap.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/meta/BagSystem.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/widgets/CellTemplates.h"

namespace {

// The granted list of the reply; empty, logged, when it does not read.
std::vector<RewardInfo> GrantedRewards(const std::string& payload) {
    // The false argument turns off parse exceptions: malformed text gives a discarded value, which
    // is not an array. An array whose elements do not convert throws in get instead, and both
    // cases end at the warning below.
    const nlohmann::json parsed = nlohmann::json::parse(payload, nullptr, false);
    if (parsed.is_array()) {
        try {
            return parsed.get<std::vector<RewardInfo>>();
        } catch (const std::exception&) {
        }
    }
    engine::Debug::LogWarning("GroupExpeditionShopInfo: unreadable reward list: " + payload);
    return {};
}

}  // namespace

engine::GameObject* GroupExpeditionShopInfo::LoadTemplate() {
    return celltemplates::Load("GroupExpeditionShopInfo", [](engine::GameObject& root) { root.AddComponent<GroupExpeditionShopInfo>()->Bind(); });
}

GroupExpeditionShopInfo* GroupExpeditionShopInfo::Create(engine::Transform* parent) {
    engine::GameObject* copy = celltemplates::Copy(LoadTemplate(), parent);
    // Null when no copy could be made, so callers have to check.
    return copy ? copy->GetComponent<GroupExpeditionShopInfo>() : nullptr;
}

void GroupExpeditionShopInfo::Bind() {
    engine::Transform* root = transform();
    TextName = celltemplates::Find<engine::ui::Text>(root, "TextName");
    TextCount = celltemplates::Find<engine::ui::Text>(root, "TextCount");
    TextPrice = celltemplates::Find<engine::ui::Text>(root, "TextPrice");
    ImgIcon = celltemplates::Find<engine::ui::Image>(root, "ImgIcon");
    BtnItem = celltemplates::Find<engine::ui::Button>(root, "BtnItem");
    BtnBuy = celltemplates::Find<engine::ui::Button>(root, "BtnBuy");
    GroupSmallInfoBoxPoint = celltemplates::FindObject(root, "GroupSmallInfoBoxPoint");
}

void GroupExpeditionShopInfo::Awake() {
    // Listeners need the buttons, so the references are found here if nothing has bound them yet.
    if (!BtnBuy) Bind();
    // The listeners hold a checked reference rather than a bare pointer, so a click after the cell
    // is gone does nothing.
    engine::Ref<GroupExpeditionShopInfo> self(this);
    if (engine::ui::Button* button = BtnBuy.Get())
        button->onClick.AddListener([self] {
            if (GroupExpeditionShopInfo* cell = self.Get()) cell->OnClickBtnBuy();
        });
    if (engine::ui::Button* button = BtnItem.Get())
        button->onClick.AddListener([self] {
            if (GroupExpeditionShopInfo* cell = self.Get()) cell->OnClickBtnItem();
        });
}

void GroupExpeditionShopInfo::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // References copied from the source would name its children; looking them up again by name
    // makes this copy write to its own texts and buttons.
    Bind();
}

void GroupExpeditionShopInfo::Init(const ExchangeInfo& row, int rowIndex) {
    // Init may come before Awake, so it does not rely on the references being bound.
    if (!BtnBuy) Bind();
    // The row is copied, so the click handlers do not depend on the caller's list staying alive.
    exchangeInfo = row;
    rewardInfo = row.Reward;
    index = rowIndex;
    if (engine::ui::Text* name = TextName.Get()) name->text = row.RealDesc();
    GameHelper::RewardItemCell cell;
    cell.icon = ImgIcon.Get();
    GameHelper::FillGroupRewardItemInfo(rewardInfo, cell);
    if (engine::ui::Text* count = TextCount.Get()) count->text = "x" + std::to_string(rewardInfo.Count);
    if (engine::ui::Text* price = TextPrice.Get()) price->text = std::to_string(row.Cost);
}

void GroupExpeditionShopInfo::OnClickBtnBuy() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
    // Having exactly the price is enough: with a cost of 50, 50 coins pass and 49 bring up the tip
    // without any request being sent.
    if (UserData::ExpeditionCoin() < exchangeInfo.Cost) {
        EventDispatcher::TriggerEvent(Texts::EventOnShowTipMessage, std::string("远征币不足"));
        return;
    }
    EventDispatcher::TriggerEvent(Texts::EventShowLoading, true);
    // The reply may come after the cell is destroyed or filled with another row, so the callback
    // captures the price by value and never touches the cell.
    const int cost = exchangeInfo.Cost;
    UserData::DoPurchase("GroupExpeditionShopInfo", std::to_string(index), "远征商店购买",
                         [cost](bool success, const std::string& payload) {
                             // Closed before the result is examined, so that a failed purchase
                             // does not leave the loading screen up.
                             EventDispatcher::TriggerEvent(Texts::EventShowLoading, false);
                             if (!success) return;
                             // Spending is a negative payment: a cost of 50 is passed as -50.
                             UserData::PayExpeditionCoin(-cost, true);
                             std::vector<RewardInfo> rewards = GrantedRewards(payload);
                             GameHelper::PayReward(rewards, "购买远征商店物品", true);
                             EventDispatcher::TriggerEvent(Texts::EventShowRewardUI, rewards);
                         });
}

void GroupExpeditionShopInfo::OnClickBtnItem() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
    // Ordinary rewards open the small info box at its anchor, or at the cell itself when the
    // anchor is missing. The others are looked up as chests by item id, and an id not in the table
    // opens nothing.
    if (!GameHelper::CheckShowRewardInfo(rewardInfo)) {
        const engine::GameObject* point = GroupSmallInfoBoxPoint.Get();
        GameHelper::DoClickBtnGroupRewardItem(rewardInfo, point ? point->transform()->position() : transform()->position());
        return;
    }
    const auto chest = BagSystem::ChoiceAndRandomChestDataDic.find(rewardInfo.ItemId);
    if (chest != BagSystem::ChoiceAndRandomChestDataDic.end())
        EventDispatcher::TriggerEvent(Texts::EventOpenShowEquipmentPopUpUI, chest->second);
}
