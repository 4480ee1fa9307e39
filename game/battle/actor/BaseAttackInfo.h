#pragma once
// One attack (mode, force, damage, sender, animation data), pooled by the battle object manager:
// take one from BattleManager::GetNewAttackInfo and hand it back with Recycle.

#include <memory>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "game/battle/actor/FxInfo.h"
#include "game/battle/actor/HurtMode.h"

class Agent;

class BaseAttackInfo : public std::enable_shared_from_this<BaseAttackInfo> {
public:
    // Records are shared: make them with std::make_shared so that Recycle can hand them back.
    BaseAttackInfo() : id(GetNextId()) { Reset(); }
    // Takes the other's attack data and id; the flags Copy leaves out start at their defaults.
    BaseAttackInfo(const BaseAttackInfo& info) : std::enable_shared_from_this<BaseAttackInfo>() { Copy(info); }
    BaseAttackInfo& operator=(const BaseAttackInfo&) = delete;
    virtual ~BaseAttackInfo() = default;

    static int GetNextId() { return lastId++; }

    bool IsInitialied = false;
    int id = 0;
    HurtMode mode = HurtMode::None;
    engine::Vector3 force;
    int damage = 0;
    engine::Vector3 point;
    engine::Ref<Agent> sender;
    engine::Ref<Agent> dataHolder;
    int weight = 0;
    int effect = 0;
    std::optional<std::string> anim;
    bool die = false;
    int hint = 0;
    bool endure = false;
    bool faceAttacker = true;
    float skipNormalizedTime = 0;
    float transNormalizedTime = 0.1f;
    int actionId = 0;
    int hitIdx = 0;
    int hittedAmount = 0;
    bool holdPosition = false;
    std::string message;
    float distance = 0;
    bool isSelfInflictedWound = false;
    std::optional<std::string> sources;
    int FxIdx = 0;
    std::shared_ptr<::FxInfo> FxInfo;
    float strength = 1;

    // The attack data and id of `info`; IsInitialied, endure, hittedAmount and message stay.
    virtual void Copy(const BaseAttackInfo& info);
    // A pooled record carrying this one's data and id.
    virtual std::shared_ptr<BaseAttackInfo> Clone() const;
    // Resets the record and pushes it onto the battle object manager's free list.
    virtual void Recycle();
    // Back to the defaults; id, endure, hittedAmount and message stay.
    virtual void Reset();

private:
    static inline int lastId = 0;
};
