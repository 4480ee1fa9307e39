#pragma once
// The base of every batched battle object: instead of its own Update it gets OnUpdate and OnLateUpdate
// from BatchBehaviourManager, once it has registered under its concrete class.

#include "engine/object/MonoBehaviour.h"
#include "game/core/IBatchItem.h"

class BatchBehaviour : public engine::MonoBehaviour, public IBatchItem {
public:
    // The id of the latest registration (a fresh one each time); 0 before the first.
    int BatchUID = 0;
    // The batch the object was filed under: the position of its registering class in the manager.
    int BatchIndex = 0;

    // The pool key; the engine's instance id of this component unless a class says otherwise.
    int BatchId() const override { return GetInstanceID(); }
    // Called by the manager once a frame, batch by batch; skipped while the battle is suspended.
    virtual void OnUpdate() {}
    // Called by the manager after each frame.
    virtual void OnLateUpdate() {}
    void ForceDespawn() override {}

    // Files this object with the manager under class T (its own concrete class), or takes it out.
    template <class T>
    void Register();
    template <class T>
    void UnRegister();

protected:
    BatchBehaviour() = default;
    // A copy is a new object: it starts unregistered.
    BatchBehaviour(const BatchBehaviour& other) : MonoBehaviour(other) {}
};

// The manager defines Register and UnRegister.
#include "game/core/BatchBehaviourManager.h"
