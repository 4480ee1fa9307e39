#pragma once
// One cell of the expedition shop: the row's name, reward icon and count and its price; the buy button
// exchanges expedition coins through the server, the item button shows what the reward is.

#include <memory>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/meta/progress/ExchangeInfo.h"

class GroupExpeditionShopInfo : public engine::MonoBehaviour {
public:
    GroupExpeditionShopInfo() = default;
    GroupExpeditionShopInfo(const GroupExpeditionShopInfo& other) = default;

    static constexpr const char* Path = "UIAssets/UIPrefabs/GroupExpeditionShopInfo";
    static engine::GameObject* LoadTemplate();
    static GroupExpeditionShopInfo* Create(engine::Transform* parent);

    engine::Ref<engine::ui::Text> TextName, TextCount, TextPrice;
    engine::Ref<engine::ui::Image> ImgIcon;
    engine::Ref<engine::ui::Button> BtnItem, BtnBuy;
    engine::Ref<engine::GameObject> GroupSmallInfoBoxPoint;

    // Keeps the row, its reward and its index in the shop list.
    void Init(const ExchangeInfo& exchangeInfo, int index);
    // Refused with "远征币不足" below Cost coins; else "GroupExpeditionShopInfo" with the index.
    void OnClickBtnBuy();
    void OnClickBtnItem();

    const ExchangeInfo& CachedExchangeInfo() const { return exchangeInfo; }
    int CachedIndex() const { return index; }

protected:
    void Awake() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    void Bind();
    ExchangeInfo exchangeInfo;
    RewardInfo rewardInfo;
    int index = 0;
};
