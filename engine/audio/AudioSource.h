#pragma once
// Plays clips at its object's position. Playback runs in real time (the time scale does not slow
// it), at `pitch` times the clip's speed, and advances after each frame's LateUpdate pass, starting
// with the frame after the one that started it. A clip that does not loop ends by itself; one-shots
// play beside the main clip and end by themselves. Every start, stop and end goes to the AudioLog.

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/object/MonoBehaviour.h"

namespace engine {

class AudioSource : public MonoBehaviour {
public:
    AudioSource() = default;
    // A copy takes the settings, not what is playing.
    AudioSource(const AudioSource& other) = default;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; 0 or below holds the sound
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays `clip` whenever the source is enabled
    float spatialBlend = 0.0f;  // 0 heard the same everywhere, 1 fully by distance
    float minDistance = 1.0f;   // full volume up to here, then falling as minDistance / distance
    float maxDistance = 500.0f;  // no further fall beyond here
    bool bypassEffects = false;
    bool bypassListenerEffects = false;
    bool bypassReverbZones = false;
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // Starts `clip` from the beginning (restarting it when it plays). Refused on a disabled source.
    void Play();
    // Plays the clip once beside whatever plays, at volume × volumeScale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Ends the main clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();

    // Something plays and is not paused.
    bool isPlaying() const;
    // Position in the main clip, in seconds.
    float time() const { return playback_.time; }
    void SetTime(float seconds);
    // What a listener would hear of this source now (0..1).
    float heardVolume() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float remaining = 0.0f;  // clip seconds left
        int startFrame = 0;
    };
    // Cleared on copy: a copied source starts silent.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this = Playback(); }
        Playback& operator=(Playback&&) = default;

        bool playing = false;
        bool paused = false;
        float time = 0.0f;
        int startFrame = 0;
        std::vector<OneShot> oneShots;
    };

    bool CanStart(const char* what) const;
    // Mute, the mixer groups and the distance to the listener, as one factor.
    float Attenuation() const;
    void Note(AudioEvent::Kind kind, const AudioClip* sound, float volumeAsked) const;

    Playback playback_;
};

}  // namespace engine
