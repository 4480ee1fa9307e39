#pragma once
// A stand-alone form of the minors' payment check with its own texts: the caller gives the band, the
// amount and the month's total so far (hundredths of a yuan), and the action the payment goes on with.

#include <functional>
#include <memory>
#include <string>

#include "game/startup/platform/VerifyRealNameState.h"

class PayLimit {
public:
    static PayLimit& Instance();

    int teenPayLimit = 5000;
    int teenMonthPayLimit = 20000;
    int youngPayLimit = 10000;
    int youngMonthPayLimit = 40000;
    std::string limitPayMessageTitle = "健康消费提示";
    std::string limitPayMessageContentChild;
    std::string limitPayMessageContentTeen;
    std::string limitPayMessageContentYoung;

    PayLimit();
    // Runs `action` when the payment may go on; otherwise shows why and does not. A minor's payment of
    // no known amount is refused.
    void CheckPayLimit(VerifyRealNameState band, int amount, int monthTotal, const std::function<void()>& action);

    // The static that holds the instance; public for the statics registry.
    static std::unique_ptr<PayLimit> instance_;
};
