#pragma once
// The cover over the screen while a payment is under way. A purchase wait looks at 10, 25, 40, 55
// and 70 seconds of unscaled time and gives up at the fifth look; a subscription wait counts 5 a look.

#include "engine/object/MonoBehaviour.h"

class PurchaseWaitingManager : public engine::MonoBehaviour {
public:
    bool waitingIAPSucceed = false;
    float updateWaitingSecond = 5;
    float lastUpdateWaitingTime = 0;
    float maxWaitingTime = 60;
    float waitingTime = 0;
    bool buy = false;
    bool subs = false;

    void StartPurchaseWait(bool isBuy, bool isSubscription);
    void PurchaseError();
    void PurchaseSucceed();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void EndWait();
};
