#pragma once
// A component that can be switched on and off.

#include "engine/object/Component.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    // Debug builds call every check as each behaviour is torn down, while it is still whole enough to
    // name, so that owners of registries can report what it left behind. Main thread; at most a few.
    using TeardownCheck = void (*)(const Behaviour& behaviour);
    static void AddTeardownCheck(TeardownCheck check);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and past its OnEnable.
    bool isActiveAndEnabled() const { return isLive(); }

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) = default;
    bool WantsLive() const override { return enabled_; }

private:
    bool enabled_ = true;
};

}  // namespace engine
