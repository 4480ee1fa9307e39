#pragma once
// The battle scene's controller: one per loaded battle scene.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class GameWorld : public engine::MonoBehaviour {
public:
    // The running battle world while a battle scene is loaded; nullptr otherwise.
    static GameWorld* Instance();

    // The battle is paused: the batched per-frame pass is skipped while this is set.
    bool IsSuspended = false;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GameWorld> instance_;
};
