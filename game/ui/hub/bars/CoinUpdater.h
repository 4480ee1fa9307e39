#pragma once
// A label anywhere in the interface that shows one currency amount and follows its changes.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyType.h"

class CoinUpdater : public engine::MonoBehaviour {
public:
    // Both set in the layout.
    engine::Ref<engine::ui::Text> TextCount;
    CurrencyType Type = CurrencyType::Coin;
    // Shows the amount when `type` is its own: diamonds in decimal, coins shortened from four digits.
    void UpdateCoin(CurrencyType type);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
