#pragma once
// The process-wide player of interface sounds and background music. Each interface sound gets a
// short-lived object of its own; at most MaxAudioCount plays of one path overlap. The music is one
// looping source at a time. Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"

class AudioController : public engine::MonoBehaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    static inline engine::Ref<AudioController> Instance;

    static constexpr int MaxAudioCount = 30;
    // Per path: 1 once the path was asked for, plus one for every play under way.
    std::unordered_map<std::string, int> AudioDictionary;
    engine::Ref<engine::AudioSource> BGMAudioSource;

    // Nothing while the player's sound effects are off. `times` plays follow one another, each a clip
    // length after the one before.
    void SoundPlay(const std::string& audioname, float volume = 1.0f, int times = 1);
    // nullptr when the path has no clip.
    Clip GetAudioClip(std::string_view path) const;

    // Stops the music, then loops the clip of the path when there is one.
    void BGMPlay(std::string_view bgmname, float volume);
    void BGMStop();
    void BGMPause();
    void BGMReplay();
    void BGMSetVolume(float volume);

    void PlayLoopBGMAudioClip(Clip clip, float volume, std::string name = {});
    void PlayOnceBGMAudioClip(Clip clip, float volume, std::string name = {});
    // Starts the clip as the music on a child object of that name; earlier music is not stopped.
    // The source loops whatever `isloop` says.
    void PlayBGMAudioClip(Clip clip, float volume, bool isloop, const std::string& name);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // True when the play was started.
    bool StartPlay(const std::string& path, float volume, int endFactor, int delayFactor);
    engine::Routine PlayClip(Clip clip, float volume, int delayFactor);
    engine::Routine CountEnd(std::string path, Clip clip, int factor);
    engine::Routine RemoveAfterClip(engine::Ref<engine::GameObject> object, Clip clip);
};
