/*
 * Moves a resource block from the ground or a pile onto the stack an agent carries. Init reads the
 * block's kind and count, the enable and disable hooks keep it in its own pool, and DoPickResource
 * makes the transfer and then reports it to the world, the spawn events and, if asked, the agent's
 * triggers.
 */
#include "game/battle/flow/BlocksHandler.h"

#include "engine/base/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/bullets/BulletEventPlace.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/flow/IPropMaster.h"
#include "game/battle/spawn/SpawnEventSystem.h"
#include "game/core/BatchPool.h"
#include "game/defense/WobblingStack.h"

void BlocksHandler::Awake() {
    SurvivalPropBase::Awake();
    blockCollider = GetComponent<engine::Collider>();
}

void BlocksHandler::OnEnable() {
    Register<BlocksHandler>();
    // Both registrations are undone in OnDisable, so a sleeping block is in neither.
    BatchPool<BlocksHandler>::Register(this);
}

void BlocksHandler::OnDisable() {
    UnRegister<BlocksHandler>();
    BatchPool<BlocksHandler>::Unregister(this);
}

void BlocksHandler::Init(const PropInfo& info, IPropMaster* master) {
    // Has to come first, as Info is read right after it.
    SurvivalPropBase::Init(info, master);
    const std::optional<std::vector<int>>& params = Info->Params;
    if (!params || params->size() < 2) {
        engine::Debug::LogError("BlocksHandler: prop " + std::to_string(Info->Id) +
                                " needs a stack type and a count in its Params");
        stackType = ::StackType::None;
        count = 0;
        return;
    }
    stackType = static_cast<::StackType>((*params)[0]);
    count = (*params)[1];
}

void BlocksHandler::DoPickResource(Agent* agent, engine::Transform*, bool sendPickTriggers) {
    if (SpawnEventSystem::IsWaveStart() || !engine::IsAlive(agent)) return;
    WobblingStack* stack = agent->Stack();
    // With a capacity of 5, a stack of 4 takes one more and a stack of 5 refuses.
    if (!stack || stack->Count >= agent->StackCapacity()) return;
    SurvivalPropBase* handed = nullptr;
    if (IPropMaster* master = Master) {
        // A pile answers its top block (and puts it on the stack itself), a stack this block.
        handed = master->OnPropRemoved(*this, stack);
    } else {
        stack->OnPropAdded(*this);
        handed = this;
    }
    // The master may hand over nothing; the pick then ends with no event counted.
    if (!handed) return;
    if (GameWorld* world = GameWorld::Instance()) world->OnPlayerPicked(handed);
    // From here on physics forces no longer move the block while it is carried.
    if (engine::Rigidbody* body = handed->Rig.Get()) body->isKinematic = true;
    SpawnEventSystem::Check(SurvivalCompleteType::Pick, Info ? Info->Id : 0, 1, QuestsOperator::Add);
    if (sendPickTriggers) agent->DoAgentEventTriggers(nullptr, BulletEventPlace::Pick, handed, 0);
}

void BlocksHandler::ForceDespawn() {
    // Undoes the kinematic state set by a pick, so the body answers to physics again at its next
    // use.
    if (engine::Rigidbody* body = Rig.Get()) body->isKinematic = false;
    SurvivalPropBase::ForceDespawn();
}
