#pragma once

// Strength overrides a spawner passes to Agent::Init. The default value overrides nothing.
struct AgentCustomData {
    float AttackPower = 0;
    float HPPower = 0;
    bool IsValid = false;

    AgentCustomData() = default;
    // A power that is not above 0 counts as 1.
    AgentCustomData(float attackPower, float hpPower) :
        AttackPower(attackPower > 0 ? attackPower : 1), HPPower(hpPower > 0 ? hpPower : 1), IsValid(true) {}
};
