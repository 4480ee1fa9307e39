#include "game/battle/bullets/weapon/WeaponSoundManager.h"

#include "engine/base/Debug.h"
#include "engine/math/Random.h"
#include "game/core/SoundFxManager.h"

void WeaponSoundManager::Awake() {
    if (_instance && _instance.Get() != this) {
        engine::Object::Destroy(this);
        return;
    }
    _instance = this;
}

void WeaponSoundManager::OnDestroy() {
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

void WeaponSoundManager::OnHitEvent(const engine::Collider*) {
    // Engine colliders carry no physics material yet, so every hit takes the default sounds; once they
    // do, the first entry of materialSounds with the collider's material plays instead.
    PlayOneOf(defaulSounds);
}

void WeaponSoundManager::DoWarmachineHit(engine::GameObject*, float) {
    if (!warMachinceHitSound.empty()) engine::Debug::Log("PLaying warmachine sound");
}
