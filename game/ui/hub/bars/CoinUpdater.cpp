#include "game/ui/hub/bars/CoinUpdater.h"

#include <string>

#include "engine/ui/LayoutBuilder.h"

#include "game/core/GameEventManager.h"
#include "game/core/MathUtils.h"
#include "game/player/UserData.h"
#include "game/ui/hub/bars/LayoutParts.h"

void CoinUpdater::Awake() {
    // A layout names no field: the label is the object's own, or its child "TextCount".
    if (!TextCount) TextCount = engine::Ref<engine::ui::Text>(gameObject()->GetComponent<engine::ui::Text>());
    if (!TextCount) TextCount = layout_parts::Get<engine::ui::Text>(*this, "TextCount");
    GameEventManager::AddEventListener(GameEvents::UpdateCurrency, this, &CoinUpdater::UpdateCoin);
}

void CoinUpdater::OnDestroy() { GameEventManager::RemoveEventListener(GameEvents::UpdateCurrency, this, &CoinUpdater::UpdateCoin); }

void CoinUpdater::Start() { UpdateCoin(Type); }

void CoinUpdater::UpdateCoin(CurrencyType type) {
    engine::ui::Text* label = TextCount.Get();
    if (type != Type || !label) return;
    if (type == CurrencyType::Diamond) label->text = std::to_string(UserData::Diamond);
    if (type == CurrencyType::Coin) label->text = MathUtils::GetSpecialUnitNumber(UserData::Coin(), 4);
}

void CoinUpdater::RegisterLayoutComponent() {
    engine::ui::LayoutBuilder::RegisterComponent(
        "CoinUpdater", {{"Type", engine::ui::SettingKind::Text, {"Coin", "Diamond"}}},
        [](engine::GameObject& object, const engine::ui::ComponentSettings& settings) {
            auto* updater = object.AddComponent<CoinUpdater>();
            updater->Type = settings.Text("Type", "Coin") == "Diamond" ? CurrencyType::Diamond : CurrencyType::Coin;
        });
}
