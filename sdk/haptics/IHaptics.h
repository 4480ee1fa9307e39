#pragma once
// What the game calls of the device's haptic feedback: one short impact of a strength. Only the
// platform's impact feedback; a device without it plays nothing (no plain vibration instead).

namespace sdk::haptics {

enum class Impact { Light, Medium, Heavy };

class IHaptics {
public:
    virtual ~IHaptics() = default;
    virtual void PlayImpact(Impact impact) = 0;
};

const char* ImpactName(Impact impact);

}  // namespace sdk::haptics
