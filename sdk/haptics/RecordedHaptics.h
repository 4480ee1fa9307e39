#pragma once
// The haptics of this machine, which has no motor: it records each impact with its frame and time
// ("PlayImpact" with "light", "medium" or "heavy"), for tests and the headless client.

#include "sdk/common/CallLog.h"
#include "sdk/haptics/IHaptics.h"

namespace sdk::haptics {

class RecordedHaptics : public IHaptics {
public:
    void PlayImpact(Impact impact) override;
    const CallLog& calls() const { return calls_; }

private:
    CallLog calls_;
};

}  // namespace sdk::haptics
