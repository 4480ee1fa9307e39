#pragma once
// A loaded weapon on an actor. So far what the actor's death and revival use: the death action a
// weapon may carry, and stopping and restarting the weapon.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "game/data/EquipInfo.h"

class Agent;

class BulletAgent : public engine::MonoBehaviour {
public:
    BulletAgent() = default;
    BulletAgent(const BulletAgent& other) = default;

    // The actor that carries the weapon.
    engine::Ref<Agent> Holder;
    std::shared_ptr<EquipInfo> Info;
    // The weapon acts when its holder dies; the holder's death waits for it.
    bool isTriggerOnDied = false;

    // Its targets are looked for within this radius; 0 or less leaves it to the holder's attack range.
    float SearchRadius() const { return Info ? Info->SearchRadius : 0.0f; }

    // Runs the death action; returns how many seconds of game time the death should wait for it.
    virtual float OnDied();
    // Ready again after the holder's revival.
    virtual void Restart();
    virtual void Stop();
};
