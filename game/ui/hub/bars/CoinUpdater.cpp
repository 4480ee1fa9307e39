/*
 * Keeps a currency label current: Awake subscribes to currency changes, Start draws the first
 * amount without waiting for one, and OnDestroy unsubscribes.
 */
#include "game/ui/hub/bars/CoinUpdater.h"

#include <string>

#include "game/core/GameEventManager.h"
#include "game/core/MathUtils.h"
#include "game/player/UserData.h"

void CoinUpdater::Awake() { GameEventManager::AddEventListener(GameEvents::UpdateCurrency, this, &CoinUpdater::UpdateCoin); }

void CoinUpdater::OnDestroy() { GameEventManager::RemoveEventListener(GameEvents::UpdateCurrency, this, &CoinUpdater::UpdateCoin); }

void CoinUpdater::Start() { UpdateCoin(Type); }

void CoinUpdater::UpdateCoin(CurrencyType type) {
    engine::ui::Text* label = TextCount.Get();
    // The event carries the currency that changed, so a coin label ignores a diamond change.
    if (type != Type || !label) return;
    if (type == CurrencyType::Diamond) label->text = std::to_string(UserData::Diamond);
    if (type == CurrencyType::Coin) label->text = MathUtils::GetSpecialUnitNumber(UserData::Coin(), 4);
}
