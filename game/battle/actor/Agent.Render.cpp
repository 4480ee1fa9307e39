/*
 * Controls how the actor looks and what it shows or plays. Property values and stealth materials
 * reach the renderers through one cache, rendererInfos, so UpdateCacheRenderers has to fill it
 * before a fade, highlight or stealth change can have an effect. InitStealthMaterials then derives
 * two material tables from that cache, and UpdateStealth picks between them when ToStealth or
 * ExitStealth is called. A fade-in writes its first step at once and leaves the rest to a routine
 * that runs at frame ends. Effects and sounds are found by path or key, and missing ones are
 * passed over silently.
 */
#include <algorithm>
#include <array>
#include <typeinfo>

#include "engine/object/Runtime.h"
#include "engine/object/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/actor/EffectHandler.h"
#include "game/core/BattleManager.h"
#include "game/core/SoundFxManager.h"

namespace {

// Effects without their own life go back to the pool after this long.
constexpr float DefaultEffectLife = 3;

// typeid compares the exact dynamic type, so a class derived from one of these three would not
// count as an effect.
bool IsEffectRenderer(const engine::Renderer& renderer) {
    const std::type_info& type = typeid(renderer);
    return type == typeid(engine::ParticleSystemRenderer) || type == typeid(engine::TrailRenderer) ||
           type == typeid(engine::LineRenderer);
}

}  // namespace

// Without `force` a filled cache is kept, but the two writes at the end still run, so each call
// also puts dissolve back to 1 and highlight to 0.
void Agent::UpdateCacheRenderers(bool force) {
    if (force || rendererInfos.empty()) {
        rendererInfos.clear();
        std::vector<engine::Renderer*> renderers;
        GetComponentsInChildren(renderers, true);
        for (engine::Renderer* renderer : renderers) {
            if (IsEffectRenderer(*renderer) || renderer->gameObject()->name.starts_with("(Hidden)")) continue;
            // The material list does two jobs: its size tells ForEachMaterialBlock how many blocks
            // to write, and InitStealthMaterials takes it as the normal look. Fill the cache while
            // the actor wears its normal materials.
            rendererInfos.push_back({renderer, renderer->sharedMaterials()});
        }
    }
    UpdateDissolveProgress(1);
    UpdateHighlightColor(0);
}

void Agent::ForEachMaterialBlock(const engine::PropertyId& property, float value) {
    for (const RendererInfo& info : rendererInfos) {
        engine::Renderer* renderer = info.renderer.Get();
        // A disabled renderer misses the write and keeps its old value when it is enabled later.
        if (!renderer || !renderer->enabled) continue;
        // In place: a copy of each block out and back in per write was most of a fade-in's frame.
        renderer->SetPropertyBlockFloats(static_cast<int>(info.materials.size()), property, value);
    }
}

// Writes several properties in one walk over the renderers, where the single-value form would need
// a walk for each.
void Agent::ForEachMaterialBlock(std::span<const engine::Renderer::FloatWrite> writes) {
    for (const RendererInfo& info : rendererInfos) {
        engine::Renderer* renderer = info.renderer.Get();
        if (!renderer || !renderer->enabled) continue;
        renderer->SetPropertyBlockFloats(static_cast<int>(info.materials.size()), writes);
    }
}

namespace {

// Written on every spawn and fade-in frame, so found by number.
const engine::PropertyId& HitProperty() {
    // A function-local static is built once, on the first call, and not during program start.
    static const engine::PropertyId hit{"_Hit"};
    return hit;
}
const engine::PropertyId& DissolveProperty() {
    static const engine::PropertyId dissolve{"_Dissolve"};
    return dissolve;
}
const engine::PropertyId& AlphaProperty() {
    static const engine::PropertyId alpha{"_Alpha"};
    return alpha;
}

}  // namespace

void Agent::UpdateHighlightColor(int toggle) { ForEachMaterialBlock(HitProperty(), static_cast<float>(toggle)); }

void Agent::UpdateDissolveProgress(float progress) { ForEachMaterialBlock(DissolveProperty(), progress); }

void Agent::UpdateAlphaProgress(float progress) { ForEachMaterialBlock(AlphaProperty(), progress); }

// With frames of 0.25 s, 0.25 is written here and the routine goes on with 0.5, 0.75 and 1, so the
// fade takes about one second of engine time.
void Agent::StartFadeIn() {
    if (!isActiveAndEnabled()) {
        // The routine is refused and says so; nothing fades.
        UpdateHighlightColor(0);
        UpdateDissolveProgress(1);
        StartRoutine(InitAlpha(0));
        return;
    }
    const float alpha = 0.0f + engine::Time::deltaTime();
    const std::array<engine::Renderer::FloatWrite, 3> writes{{{&HitProperty(), 0.0f},
                                                              {&DissolveProperty(), 1.0f},
                                                              {&AlphaProperty(), std::clamp(alpha, 0.0f, 1.0f)}}};
    // Writing now keeps the actor from being drawn with old values before the routine's first
    // step. If this step already reached 1, the routine ends without writing.
    ForEachMaterialBlock(writes);
    // Filed as waiting for the frame's end, where its first step runs: a StartRoutine would run
    // it only up to that wait.
    runtime()->routines().StartWaiting(InitAlpha(alpha), engine::RoutineWait::Kind::EndOfFrame, GetInstanceID());
}

// Goes on after the step StartFadeIn wrote, at `alpha`, from the end of the frame it was started in
// (the next frame's when started at an end of frame).
engine::Routine Agent::InitAlpha(float alpha) {
    while (!(alpha >= 1)) {
        alpha += engine::Time::deltaTime();
        // The last step usually overshoots: 0.9 plus a frame of 0.25 gives 1.15, written as 1.
        UpdateAlphaProgress(std::clamp(alpha, 0.0f, 1.0f));
        co_await engine::WaitForEndOfFrame();
    }
}

// Needs a filled renderer cache; with an empty one the tables stay as they were.
void Agent::InitStealthMaterials() {
    if (rendererInfos.empty()) return;
    if (!IsPlayer()) {
        // Only the hero can show stealth.
        rendersMats.reset();
        rendersStealthMats.reset();
        return;
    }
    rendersMats.emplace();
    rendersStealthMats.emplace();
    for (const RendererInfo& info : rendererInfos) {
        const engine::Renderer* renderer = info.renderer.Get();
        // A renderer left out here has no entry in either table, so UpdateStealth leaves its
        // materials alone.
        if (!renderer || !renderer->enabled) continue;
        const int id = renderer->GetInstanceID();
        (*rendersMats)[id] = info.materials;
        (*rendersStealthMats)[id] = std::vector<std::shared_ptr<engine::Material>>(info.materials.size(), stealthMat);
    }
}

// 1 puts the stealth materials on, 0 restores the normal ones, and other values do nothing.
// Without the tables, as for an actor that is not the player, the call has no effect.
void Agent::UpdateStealth(int toggle) {
    if (rendererInfos.empty() || !rendersMats || !rendersStealthMats) return;
    if (toggle != 0 && toggle != 1) return;
    const MaterialsById& source = toggle == 1 ? *rendersStealthMats : *rendersMats;
    for (const RendererInfo& info : rendererInfos) {
        engine::Renderer* renderer = info.renderer.Get();
        if (!renderer) continue;
        const auto found = source.find(renderer->GetInstanceID());
        if (found != source.end()) renderer->SetSharedMaterials(found->second);
    }
}

// OnBuff calls this as soon as a stealth buff lands; stealthDuration itself is filled by the next
// DoUpdateBuff.
void Agent::ToStealth(bool) {
    maxStealthDuration = std::max(maxStealthDuration, stealthDuration);
    UpdateStealth(1);
}

void Agent::ExitStealth() {
    stealthDuration = 0;
    UpdateStealth(0);
}

void Agent::SpawnStateEffects(const std::vector<std::string>& paths) {
    Game::Core::BattleManager* manager = Game::Core::BattleManager::Current();
    if (!manager) return;
    for (const std::string& path : paths) {
        engine::GameObject* effect = manager->GameFxSpawner(path, FeetPosition(), engine::Quaternion::identity);
        if (!effect) continue;
        EffectHandler* handler = effect->GetComponent<EffectHandler>();
        if (!handler) {
            // Without a handler there is no anchor or life to read, so the effect stays where it
            // spawned for the default three seconds.
            manager->GameFxDespawner(effect, DefaultEffectLife);
            continue;
        }
        engine::Transform* anchor = nullptr;
        GetAnchor(handler->EP, anchor);
        handler->Init(anchor, handler->Life);
        // A life of 0 or less sets no timed despawn here.
        if (handler->Life > 0) manager->GameFxDespawner(effect, handler->Life);
    }
}

void Agent::PlaySoundFx(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip) return;
    if (Game::Sound::SoundFxManager* sounds = Game::Sound::SoundFxManager::instance.Get()) sounds->PlaySound(clip);
}

// Sound and effect are looked up separately under the same key, so a key may have either one, both
// or neither.
void Agent::PlayFx(const std::string& key) {
    if (const auto sound = SoundFxs.find(key); sound != SoundFxs.end()) PlaySoundFx(sound->second);
    const auto found = Fxs.find(key);
    if (found == Fxs.end() || !found->second) return;
    if (Game::Core::BattleManager* manager = Game::Core::BattleManager::Current()) {
        manager->GameFxSpawner(found->second.Get(), FeetPosition(), transform()->rotation(), DefaultEffectLife);
    }
}
