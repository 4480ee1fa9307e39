#pragma once
// A shield protecting an actor (a shield weapon registers itself on its holder). Asked in list order
// before every hit, then told what got through.

class Agent;
class IBullet;

class IShield {
public:
    virtual ~IShield() = default;

    // 0 blocks the hit outright; any other answer lets it through, and 1 or more also caps the
    // damage of a bullet hit. `bullet` is null for plain damage.
    virtual int OnShieldHandler(Agent* attacker, IBullet* bullet) = 0;
    // Damage the holder actually took.
    virtual void OnHurtHandler(Agent* attacker, float damage, IBullet* bullet) = 0;
    // Every hit that got past the shields, also of 0 damage.
    virtual void OnHitHandler(Agent* attacker, float damage, IBullet* bullet) = 0;
};
