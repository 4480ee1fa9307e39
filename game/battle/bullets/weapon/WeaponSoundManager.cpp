/*
 * Plays weapon sounds through the shared SoundFxManager. Hits pick a clip list by the collider's
 * material, PlayOneOf draws one clip from it, and OnFireEvent plays that clip or does nothing when
 * there is no clip or no player.
 */
#include "game/battle/bullets/weapon/WeaponSoundManager.h"

#include <algorithm>

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "game/core/SoundFxManager.h"

void WeaponSoundManager::Awake() {
    if (_instance && _instance.Get() != this) {
        // The manager already registered stays; the newcomer goes without touching the reference.
        engine::Object::Destroy(this);
        return;
    }
    _instance = this;
}

void WeaponSoundManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the live manager.
    if (_instance.Get() == this) _instance.Reset();
}

void WeaponSoundManager::OnFireEvent(const std::shared_ptr<const engine::AudioClip>& clip) {
    if (!clip) return;
    if (Game::Sound::SoundFxManager* player = Game::Sound::SoundFxManager::instance.Get()) player->PlaySound(clip);
}

void WeaponSoundManager::PlayOneOf(const std::vector<std::shared_ptr<const engine::AudioClip>>& clips) {
    if (clips.empty()) return;
    OnFireEvent(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))]);
}

void WeaponSoundManager::OnHitEvent(const engine::Collider* collider) {
    if (collider && !collider->sharedMaterial.empty()) {
        const auto listed = std::find_if(materialSounds.begin(), materialSounds.end(), [&](const MaterialSound& entry) {
            return entry.material == collider->sharedMaterial;
        });
        // A material nobody listed sounds like any other surface.
        if (listed != materialSounds.end()) {
            // A listed material with no sounds stays silent; it does not fall back to the default
            // list.
            PlayOneOf(listed->sounds);
            return;
        }
    }
    PlayOneOf(defaulSounds);
}

void WeaponSoundManager::DoWarmachineHit(engine::GameObject*, float) {
    if (!warMachinceHitSound.empty()) engine::Debug::Log("PLaying warmachine sound");
}
