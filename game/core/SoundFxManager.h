#pragma once
// The battle's sound-effect player: a fixed set of channels on one object. Bullets, hits, deaths and
// weapons play clips; the defense mode plays sounds by name, loaded once and cached. A request that
// finds every channel busy is dropped. The battle world moves the object to the hero and keeps
// soundCentre there. Main thread only.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "game/core/SoundFX.h"

namespace Game::Sound {

class SoundFxManager : public engine::MonoBehaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static inline engine::Ref<SoundFxManager> instance;
    static inline int ChannelCount = 16;
    static inline bool IsFxOn = true;
    static inline float FxVolume = 1.0f;
    // World x and z of the listener's place on the ground.
    static inline engine::Vector2 soundCentre;

    std::vector<engine::Ref<engine::AudioSource>> channels;
    std::unordered_map<std::string, std::shared_ptr<SoundFX>> CacheSoundFxs;

    // nullptr while the player's sound effects are off.
    std::shared_ptr<SoundFX> PlaySound(Clip clip);
    // nullptr for an empty name or while the battle object manager has its sounds off; the player's
    // sound-effect switch does not apply. A name without extension is looked up with ".wav".
    std::shared_ptr<SoundFX> PlaySound(std::string_view name);
    // Stops the first playing channel with the sound's clip; false when none plays it.
    bool StopSound(const SoundFX& sound);
    Clip GetSoundClip(std::string_view clipName) const;
    void ClearCache();

    // The first idle channel, in order, plays the sound at FxVolume; nothing while IsFxOn is off.
    void PlayOnFreeChannel(const SoundFX& sound);

    static std::shared_ptr<SoundFX> CreateSound(Clip clip);
    // One sound per clip; the transform, pitch and distance switches do not change them.
    static std::vector<std::shared_ptr<SoundFX>> SetupSoundArray(engine::Transform* parentTrans,
                                                                 std::span<const Clip> fxClips, bool randomPitch,
                                                                 bool distanceOn);
    static void PlayRandomSound(std::span<const std::shared_ptr<SoundFX>> sounds);
    // 1 up to 6.67 units from soundCentre on the ground, falling to 0 at 20.
    static float GetSoundDistanceMultiplier(engine::Vector3 soundOrigin);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Game::Sound
