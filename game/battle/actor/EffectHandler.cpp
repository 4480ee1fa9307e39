/*
 * Runs one use of a pooled effect, from a hidden wait to its return to the pool. Init hides the
 * object and starts a routine that calls DoDelayActive after Delay; that picks a look, stamps the
 * clocks, places the effect and shows it. From then on LateUpdate follows the anchor, faces the
 * camera and checks Life, ending the use through DespawnNow. pendingActivation_ is set only while
 * a showing is waiting, and ForceCancel clears it.
 */
#include "game/battle/actor/EffectHandler.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/render/Camera.h"
#include "engine/routine/Waits.h"
#include "game/battle/flow/GameWorld.h"
#include "game/core/BattleContext.h"
#include "game/core/BattleManager.h"

void EffectHandler::Awake() {
    for (const engine::Ref<engine::GameObject>& look : Appearances) {
        if (engine::GameObject* object = look.Get()) object->SetActive(false);
    }
    if (SyncParticeLife) {
        std::vector<engine::ParticleSystem*> found;
        gameObject()->GetComponentsInChildren(found, true);
        particleSystems.assign(found.begin(), found.end());
        for (engine::ParticleSystem* system : found) system->Stop(false);
    }
}

void EffectHandler::Init(engine::Transform* anchor, float life, bool unscaledTime) {
    // A showing left from the previous use would otherwise bring the effect up at its old time.
    ForceCancel();
    cacheEP = anchor;
    // This value only sizes the particle systems; the despawn in LateUpdate goes by Life.
    effectLife = life;
    gameObject()->SetActive(false);
    // Hosted by the runtime, not by this script: its routines stop while the effect is hidden.
    if (engine::Runtime* owner = runtime()) {
        pendingActivation_ = owner->routines().Start(ActivateAfter(this, Delay));
    }
    useUnscaledTime = unscaledTime;
}

void EffectHandler::ForceCancel() {
    if (!pendingActivation_) return;
    if (engine::Runtime* owner = runtime()) owner->routines().Stop(pendingActivation_);
    pendingActivation_ = {};
}

void EffectHandler::DespawnNow() {
    if (Game::Core::BattleManager* manager = Game::Core::BattleManager::Current()) {
        // A showing still pending would bring the effect up again while it sits in the pool.
        ForceCancel();
        manager->GameFxDespawner(gameObject(), 0);
    }
}

engine::Routine EffectHandler::ActivateAfter(engine::Ref<EffectHandler> handler, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The effect may be destroyed during the wait, so it is looked up again through its handle.
    // Clearing pendingActivation_ first keeps a later ForceCancel from stopping a routine that has
    // already done its work.
    if (EffectHandler* live = handler.Get()) {
        live->pendingActivation_ = {};
        live->DoDelayActive();
    }
}

void EffectHandler::DoDelayActive() {
    // The clocks start at the showing, so the delay does not use up life: with Delay 1 and Life 3
    // the effect goes about 4 seconds after Init.
    activeTime = engine::Time::time();
    activeUnscaledTime = engine::Time::unscaledTime();
    if (!Appearances.empty()) {
        // The upper bound is exclusive: three looks give 0, 1 or 2.
        const int chosen = engine::Random::Range(0, static_cast<int>(Appearances.size()));
        for (std::size_t i = 0; i < Appearances.size(); ++i) {
            if (engine::GameObject* look = Appearances[i].Get()) look->SetActive(static_cast<int>(i) == chosen);
        }
    }
    // Placed before it is activated, so it does not appear at the spot of its last use. This also
    // happens without Attach; such an effect then stays where the anchor was at this moment.
    if (engine::Transform* anchor = cacheEP.Get()) {
        transform()->SetPositionAndRotation(anchor->position(), anchor->rotation());
    }
    gameObject()->SetActive(true);
    if (SyncParticeLife && !particleSystems.empty() && effectLife > 0) FitParticlesToLife();
}

void EffectHandler::FitParticlesToLife() {
    for (const engine::Ref<engine::ParticleSystem>& ref : particleSystems) {
        engine::ParticleSystem* system = ref.Get();
        if (!system) continue;
        if (system->isPlaying()) system->Stop(false);
        const engine::ParticleSystem::MinMaxCurve& lifetime = system->main.startLifetime;
        const float longest = std::max(lifetime.constantMin, lifetime.constantMax);
        // Emission ends one longest particle lifetime before the effect does. With a life of 3 and
        // particles living up to 1, the duration is 2 and the last particle dies at 3. Particles
        // that outlive the effect give 0 through the clamp.
        system->main.duration = std::clamp(effectLife - longest, 0.0f, effectLife);
        system->main.loop = false;
        system->Play(false);
    }
}

void EffectHandler::LateUpdate() {
    if (Attach) {
        engine::Transform* anchor = cacheEP.Get();
        // An anchor that is merely inactive counts as lost too. The return keeps the facing and
        // life checks from running on an effect already handed back.
        if (!anchor || !anchor->gameObject()->activeInHierarchy()) {
            DespawnNow();
            return;
        }
        if (AttachRotation) {
            transform()->SetPositionAndRotation(anchor->position(), anchor->rotation());
        } else {
            transform()->SetPosition(anchor->position());
        }
    }

    if (FaceToCamera) {
        GameWorld* world = GameWorld::Instance();
        const bool shown = MenuContext::IsPresent() && MenuContext::State() != GameState::Ready;
        engine::Camera* camera = shown && world ? world->MainCamera() : nullptr;
        if (camera) {
            // Copies the camera's angles and does not aim at its position. It runs after the
            // anchor step, so it overrides a rotation taken from the anchor.
            const engine::Vector3 facing = camera->transform()->eulerAngles();
            if (transform()->eulerAngles() != facing) transform()->SetEulerAngles(facing);
        }
    }

    if (Life > 0 && gameObject()->activeInHierarchy()) {
        const float shownFor = useUnscaledTime ? engine::Time::unscaledTime() - activeUnscaledTime
                                               : engine::Time::time() - activeTime;
        if (shownFor >= Life) DespawnNow();
    }
}

void EffectHandler::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    // Without the remap the copy would switch the looks and restart the particles of the original.
    for (engine::Ref<engine::GameObject>& look : Appearances) look = map.Remap(look);
    for (engine::Ref<engine::ParticleSystem>& system : particleSystems) system = map.Remap(system);
    // A copy starts unscheduled; the showing belongs to the original.
    pendingActivation_ = {};
}
