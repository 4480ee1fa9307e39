/*
 * Hands each call to the shared sound-effect player with this object as the argument; the sound
 * holds its clip but not which channel plays it.
 */
#include "game/core/SoundFX.h"

#include "game/core/SoundFxManager.h"

namespace Game::Sound {

void SoundFX::Initialize() {
    if (clipName.empty() || !SoundFxManager::instance) return;
    clip = SoundFxManager::instance->GetSoundClip(clipName);
}

void SoundFX::Play() {
    if (SoundFxManager::instance && clip) SoundFxManager::instance->PlayOnFreeChannel(*this);
}

void SoundFX::Stop() {
    if (SoundFxManager::instance && clip) SoundFxManager::instance->StopSound(*this);
}

}  // namespace Game::Sound
