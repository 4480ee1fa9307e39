#pragma once
// Spawns the avatar an actor turns into (the owner hidden) or calls up beside itself (the owner
// visible), keeps it at the owner's side while it lives and ends it. One on every battle actor.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/tween/Sequence.h"

class Agent;

class ChangeAgentController : public engine::MonoBehaviour {
public:
    ChangeAgentController() = default;
    ChangeAgentController(const ChangeAgentController& other) = default;

    engine::Ref<Agent> Owner;
    // The live avatar, or none.
    engine::Ref<Agent> ChangeAgent;
    // Seconds of a hiding avatar's dissolve-in.
    float dissolveDuration = 0.5f;
    // Whether the current avatar hides its owner.
    bool cachedIsHideOwner = false;

    void Init(Agent* owner);
    // A live avatar is ended first (shown owner kept as the new avatar asks). An unknown troop or an
    // avatar template that does not spawn leaves the owner as it is, with an error logged.
    void EnterChangeAgent(int troopId, bool isHideOwner);
    // `fromDestroy`: the avatar is already going (its own death), so it is not destroyed again.
    void ExitChangeAgent(bool isShowOwner, bool fromDestroy);
    // Tweens the avatar's dissolve between the two values over dissolveDuration.
    void PlayChangeAgentDissolveAnim(float from, float to);
    // Keeps the avatar at the owner's feet, idle while the owner stands and walking its way while it
    // moves (unless the avatar attacks).
    void Follow();

protected:
    void Update() override { Follow(); }
    void OnDestroy() override;

private:
    // Every renderer under the owner, on or off.
    void SetOwnerRenderers(bool enabled);

    engine::TweenHandle tween_;
};
