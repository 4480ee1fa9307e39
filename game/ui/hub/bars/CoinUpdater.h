#pragma once
// A label anywhere in the interface that shows one currency amount and follows its changes.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/data/CurrencyType.h"

class CoinUpdater : public engine::MonoBehaviour {
public:
    // Both set where it is placed; without a label, the object's own or its child "TextCount".
    engine::Ref<engine::ui::Text> TextCount;
    CurrencyType Type = CurrencyType::Coin;
    // Shows the amount when `type` is its own: diamonds in decimal, coins shortened from four digits.
    void UpdateCoin(CurrencyType type);
    // Lets layout descriptions attach it: {"type": "CoinUpdater", "Type": "Coin" or "Diamond"}.
    static void RegisterLayoutComponent();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
