/*
 * Plays clips on a pool of audio sources that Awake builds when it publishes the object as the
 * shared instance. Both PlaySound overloads end in PlayOnFreeChannel, which gives the clip and
 * volume to an idle source; the one taking a name goes through the cache first. A channel keeps
 * the clip and not the SoundFX, so StopSound finds a sound by comparing clip pointers.
 */
#include "game/core/SoundFxManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Random.h"
#include "engine/object/GameObject.h"
#include "game/core/AudioSwitches.h"
#include "game/core/BattleManager.h"

namespace Game::Sound {

void SoundFxManager::Awake() {
    instance = this;
    channels.clear();
    // ChannelCount is read here only, so changing it later does not resize the pool.
    for (int i = 0; i < ChannelCount; ++i) {
        auto* channel = gameObject()->AddComponent<engine::AudioSource>();
        channel->playOnAwake = false;
        channel->bypassEffects = true;
        channel->bypassListenerEffects = true;
        channel->bypassReverbZones = true;
        channels.emplace_back(channel);
    }
}

void SoundFxManager::OnDestroy() {
    // Another player may have published itself since; its entry must survive this one's end.
    if (instance.Get() == this) instance.Reset();
}

std::shared_ptr<SoundFX> SoundFxManager::PlaySound(Clip clip) {
    if (!AudioSwitches::EnableVoice) return nullptr;
    auto sound = CreateSound(std::move(clip));
    PlayOnFreeChannel(*sound);
    // Returned even when every channel was busy, so a non-null result does not mean that the sound
    // is heard.
    return sound;
}

std::shared_ptr<SoundFX> SoundFxManager::PlaySound(std::string_view name) {
    const Core::BattleManager* battle = Core::BattleManager::Current();
    if ((battle && !battle->IsEnableSounds) || name.empty()) return nullptr;
    std::string key(name);
    auto cached = CacheSoundFxs.find(key);
    if (cached == CacheSoundFxs.end()) {
        auto sound = std::make_shared<SoundFX>();
        const std::size_t slash = name.find_last_of('/');
        const std::size_t dot = name.find_last_of('.');
        // A dot counts as an extension only after the last slash: "fx.v2/hit" has its dot at 2 and
        // its slash at 5, so it becomes "fx.v2/hit.wav".
        const bool hasExtension = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
        sound->clipName = hasExtension ? key : key + ".wav";
        sound->Initialize();
        // Filed under the name as given, so "hit" and "hit.wav" get separate entries. An entry
        // with a null clip stays too and plays nothing until ClearCache drops it.
        cached = CacheSoundFxs.emplace(std::move(key), std::move(sound)).first;
    }
    PlayOnFreeChannel(*cached->second);
    return cached->second;
}

void SoundFxManager::PlayOnFreeChannel(const SoundFX& sound) {
    if (!sound.clip) return;
    for (const auto& channel : channels) {
        if (!channel || channel->isPlaying()) continue;
        if (!IsFxOn) return;
        channel->volume = FxVolume;
        channel->clip = sound.clip;
        channel->Play();
        return;
    }
}

bool SoundFxManager::StopSound(const SoundFX& sound) {
    for (const auto& channel : channels) {
        // Two sounds sharing a clip cannot be told apart here: the lowest busy channel with that
        // clip stops, whichever sound started it.
        if (channel && channel->isPlaying() && channel->clip == sound.clip) {
            channel->Stop();
            return true;
        }
    }
    return false;
}

SoundFxManager::Clip SoundFxManager::GetSoundClip(std::string_view clipName) const {
    return engine::AudioClip::Load(clipName);
}

void SoundFxManager::ClearCache() { CacheSoundFxs.clear(); }

std::shared_ptr<SoundFX> SoundFxManager::CreateSound(Clip clip) {
    auto sound = std::make_shared<SoundFX>();
    sound->clip = std::move(clip);
    return sound;
}

std::vector<std::shared_ptr<SoundFX>> SoundFxManager::SetupSoundArray(engine::Transform* /*parentTrans*/,
                                                                       std::span<const Clip> fxClips,
                                                                       bool /*randomPitch*/, bool /*distanceOn*/) {
    std::vector<std::shared_ptr<SoundFX>> sounds;
    sounds.reserve(fxClips.size());
    for (const Clip& clip : fxClips) sounds.push_back(CreateSound(clip));
    return sounds;
}

void SoundFxManager::PlayRandomSound(std::span<const std::shared_ptr<SoundFX>> sounds) {
    if (sounds.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(sounds.size()));
    // A null entry can be drawn; then nothing plays and there is no second draw.
    if (sounds[pick]) sounds[pick]->Play();
}

float SoundFxManager::GetSoundDistanceMultiplier(engine::Vector3 soundOrigin) {
    const float dx = soundOrigin.x - soundCentre.x;
    // The y of soundCentre holds world z; height plays no part.
    const float dz = soundOrigin.z - soundCentre.y;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // At 10 units this gives 1.5 - 0.75 = 0.75; the clamp keeps near sounds at 1 and far ones at
    // 0.
    return std::clamp(1.5f - 0.075f * distance, 0.0f, 1.0f);
}

}  // namespace Game::Sound
