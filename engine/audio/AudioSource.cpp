/*
 * Tracks what a source plays as plain state, touching no audio samples. Play, PlayOneShot, Pause,
 * UnPause and Stop change playback_ and report through Note, while LateUpdate moves the clock and
 * finds the sounds that ran out. The main clip and the one-shots share one pause flag and one time
 * step. Note and heardVolume both take their loudness factor from Attenuation.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "engine/object/Transform.h"

namespace engine {

// A missing clip returns before CanStart, so it logs no warning. Clearing the shared pause flag
// also lets one-shots held by Pause run on.
void AudioSource::Play() {
    if (!clip || !CanStart("Play")) return;
    playback_.playing = true;
    playback_.paused = false;
    playback_.time = 0.0f;
    playback_.startFrame = Time::frameCount();
    Note(AudioEvent::Kind::Play, clip.get(), volume);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !CanStart("PlayOneShot")) return;
    // Noted before the push, because the move leaves oneShot null; the length is then read through
    // the stored entry.
    Note(AudioEvent::Kind::PlayOneShot, oneShot.get(), volume * volumeScale);
    playback_.oneShots.push_back({std::move(oneShot), 0.0f, Time::frameCount()});
    playback_.oneShots.back().remaining = playback_.oneShots.back().clip->length;
}

void AudioSource::Stop() {
    if (!playback_.playing && playback_.oneShots.empty()) return;
    Note(AudioEvent::Kind::Stop, clip.get(), volume);
    playback_.playing = false;
    playback_.paused = false;
    playback_.time = 0.0f;
    playback_.oneShots.clear();
}

void AudioSource::Pause() {
    if (playback_.paused || (!playback_.playing && playback_.oneShots.empty())) return;
    playback_.paused = true;
    Note(AudioEvent::Kind::Pause, clip.get(), volume);
}

void AudioSource::UnPause() {
    if (!playback_.paused) return;
    playback_.paused = false;
    Note(AudioEvent::Kind::UnPause, clip.get(), volume);
}

bool AudioSource::isPlaying() const {
    return (playback_.playing || !playback_.oneShots.empty()) && !playback_.paused;
}

void AudioSource::SetTime(float seconds) {
    const float length = clip ? clip->length : 0.0f;
    playback_.time = std::clamp(seconds, 0.0f, length);
}

float AudioSource::heardVolume() const { return std::clamp(volume, 0.0f, 1.0f) * Attenuation(); }

float AudioSource::Attenuation() const {
    if (mute) return 0.0f;
    float gain = outputAudioMixerGroup ? outputAudioMixerGroup->Gain() : 1.0f;
    const AudioListener* listener = AudioListener::current();
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (listener && blend > 0.0f) {
        const float distance = Vector3::Distance(listener->transform()->position(), transform()->position());
        // With a minDistance of 0 the ratio below would be 0 at any distance above 0, hence the
        // small floor.
        const float nearest = std::max(minDistance, 1e-4f);
        const float fall = distance <= nearest ? 1.0f : nearest / std::min(distance, std::max(maxDistance, nearest));
        // Blends between no fall and full fall: with minDistance 1, distance 4 and blend 0.5, fall
        // is 0.25 and the factor is 1 + (0.25 - 1) * 0.5 = 0.625.
        gain *= 1.0f + (fall - 1.0f) * blend;
    }
    return gain;
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

// A disabled source falls silent, as it would on a device.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() {
    if (playback_.paused) return;
    const int frame = Time::frameCount();
    const float step = Time::unscaledDeltaTime() * std::max(pitch, 0.0f);
    if (step <= 0.0f) return;

    if (playback_.playing && frame != playback_.startFrame) {
        const float length = clip ? clip->length : 0.0f;
        playback_.time += step;
        if (playback_.time >= length) {
            if (loop && length > 0.0f) {
                // Keeps the overshoot so that a loop does not drift: 2.5 s in a 2 s clip becomes
                // 0.5 s. The length check above keeps fmod from dividing by zero and giving NaN.
                playback_.time = std::fmod(playback_.time, length);
            } else {
                playback_.playing = false;
                playback_.time = 0.0f;
                Note(AudioEvent::Kind::End, clip.get(), volume);
            }
        }
    }
    for (OneShot& shot : playback_.oneShots) {
        if (frame != shot.startFrame) shot.remaining -= step;
    }
    // The predicate runs once per one-shot, so each finished one records a single End.
    std::erase_if(playback_.oneShots, [&](const OneShot& shot) {
        if (shot.remaining > 0.0f) return false;
        Note(AudioEvent::Kind::End, shot.clip.get(), volume);
        return true;
    });
}

bool AudioSource::CanStart(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(std::string("AudioSource.") + what + ": can not play a disabled audio source");
    return false;
}

void AudioSource::Note(AudioEvent::Kind kind, const AudioClip* sound, float volumeAsked) const {
    AudioEvent event;
    event.kind = kind;
    event.clip = sound ? sound->path : std::string();
    event.object = gameObject() ? gameObject()->name : std::string();
    event.sourceId = GetInstanceID();
    event.volume = volumeAsked;
    // The event's volume stays as asked, while this one is clamped first: 0.8 scaled by 2 is
    // logged as 1.6 but heard as 1.0 times the attenuation.
    event.heardVolume = std::clamp(volumeAsked, 0.0f, 1.0f) * Attenuation();
    event.pitch = pitch;
    event.loop = loop;
    event.position = transform() ? transform()->position() : Vector3();
    event.group = outputAudioMixerGroup ? outputAudioMixerGroup->name() : std::string();
    event.frame = Time::frameCount();
    AudioLog::Record(std::move(event));
}

}  // namespace engine
