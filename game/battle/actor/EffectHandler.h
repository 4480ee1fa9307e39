#pragma once
// Timing and anchoring of one spawned visual effect: hidden at start, shown after its delay at its
// anchor, following the anchor and facing the battle camera if asked, and back to the pool once its
// life is over or its followed anchor is lost. A pooled effect is started again with Init.

#include <string>
#include <vector>

#include "engine/object/CloneMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routine/RoutineScheduler.h"

class EffectHandler : public engine::MonoBehaviour {
public:
    // ---- Settings of the template ----
    // Seconds between Init and showing the effect.
    float Delay = 0;
    // The actor anchor the spawner attaches the effect to.
    std::string EP = "ef_01";
    // Seconds the effect lives once shown; 0 or less: until its owner despawns it.
    float Life = 3;
    bool Attach = false;
    bool AttachRotation = true;
    bool FaceToCamera = false;
    // Fits the particle systems' duration to the life given to Init, so the last particles die with it.
    bool SyncParticeLife = false;
    // Alternative looks; one is shown at random each time.
    std::vector<engine::Ref<engine::GameObject>> Appearances;

    // ---- State of the current use ----
    engine::Ref<engine::Transform> cacheEP;
    float effectLife = 0;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    float activeTime = 0;
    float activeUnscaledTime = 0;
    bool useUnscaledTime = false;

    // Hides the effect and shows it after Delay (game time) at the anchor, if any.
    void Init(engine::Transform* anchor, float life, bool unscaledTime = false);
    // Drops a showing that is still pending.
    void ForceCancel();
    // Back to the pool at once, a pending showing dropped; nothing without a battle object manager.
    void DespawnNow();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnAfterClone(const engine::Component& source, const engine::CloneMap& map) override;

private:
    static engine::Routine ActivateAfter(engine::Ref<EffectHandler> handler, float delay);
    void DoDelayActive();
    void FitParticlesToLife();

    engine::RoutineHandle pendingActivation_;
};
