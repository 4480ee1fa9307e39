/*
 * Plays interface sounds through timed routines and keeps the music in a single source handle.
 * SoundPlay checks the switch and the per-path count, then StartPlay launches two routines:
 * CountEnd gives the count back when the play is over, and PlayClip creates the sounding object,
 * which RemoveAfterClip later destroys. The music calls act on BGMAudioSource and do nothing while
 * it is empty.
 */
#include "game/core/AudioController.h"

#include <utility>

#include "engine/object/GameObject.h"
#include "engine/object/Time.h"
#include "game/core/AudioSwitches.h"

namespace {

// The clip's real length at the current time scale, as scaled seconds.
float ScaledLength(const engine::AudioClip& clip, int factor) {
    // A 2 s clip at time scale 0.5 gives 1 scaled second, which takes 2 real seconds to pass. The
    // scale is read once, when the wait begins, so a later change is not followed.
    return clip.length * engine::Time::timeScale() * static_cast<float>(factor);
}

}  // namespace

void AudioController::Awake() {
    // The first controller stays across scene loads; a later one destroys its whole object.
    if (!Instance) {
        Instance = this;
        engine::Object::DontDestroyOnLoad(gameObject());
    } else if (Instance.Get() != this) {
        engine::Object::Destroy(gameObject());
    }
}

void AudioController::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the controller in use, hence the
    // comparison.
    if (Instance.Get() == this) Instance.Reset();
}

void AudioController::SoundPlay(const std::string& audioname, float volume, int times) {
    if (!AudioSwitches::EnableVoice) return;
    auto entry = AudioDictionary.find(audioname);
    if (entry == AudioDictionary.end()) {
        // The entry starts at 1 and StartPlay raises it to 2 for the first play. The test against
        // MaxAudioCount thus admits a play at 30, the thirtieth, and refuses at 31.
        AudioDictionary.emplace(audioname, 1);
        StartPlay(audioname, volume, 1, 0);
    } else if (entry->second <= MaxAudioCount) {
        StartPlay(audioname, volume, 1, 0);
    }
    // Repeats are scheduled and counted at once, so a waiting repeat already takes up a place.
    // With times 3 and a 2 s clip at scale 1, plays start at 0, 2 and 4 s and their counts end at
    // 2, 4 and 6 s.
    for (int k = 1; k < times; ++k) {
        auto repeat = AudioDictionary.find(audioname);
        if (repeat != AudioDictionary.end() && repeat->second <= MaxAudioCount) StartPlay(audioname, volume, k + 1, k);
    }
}

bool AudioController::StartPlay(const std::string& path, float volume, int endFactor, int delayFactor) {
    Clip clip = GetAudioClip(path);
    if (!clip) return false;
    StartRoutine(CountEnd(path, clip, endFactor));
    StartRoutine(PlayClip(clip, volume, delayFactor));
    ++AudioDictionary[path];
    return true;
}

AudioController::Clip AudioController::GetAudioClip(std::string_view path) const { return engine::AudioClip::Load(path); }

// The clip is taken by value so that the suspended routine keeps its own share of it.
engine::Routine AudioController::PlayClip(Clip clip, float volume, int delayFactor) {
    if (!clip) co_return;
    co_await engine::WaitForSeconds(ScaledLength(*clip, delayFactor));
    engine::GameObject* object = engine::GameObject::Create("SoundClip", transform());
    auto* source = object->AddComponent<engine::AudioSource>();
    source->pitch = 1.0f;
    source->volume = volume;
    source->clip = clip;
    StartRoutine(RemoveAfterClip(object, clip));
    source->Play();
}

// The path is a copy, since the caller's string may be gone when the wait ends. The entry is
// looked up afresh for the same reason: the table can change meanwhile.
engine::Routine AudioController::CountEnd(std::string path, Clip clip, int factor) {
    if (!clip) co_return;
    co_await engine::WaitForSeconds(ScaledLength(*clip, factor));
    auto entry = AudioDictionary.find(path);
    if (entry != AudioDictionary.end() && --entry->second < 1) AudioDictionary.erase(entry);
}

engine::Routine AudioController::RemoveAfterClip(engine::Ref<engine::GameObject> object, Clip clip) {
    if (!object || !clip) co_return;
    co_await engine::WaitForSeconds(ScaledLength(*clip, 1));
    // Tested again after the wait, because the object may have been destroyed in the meantime.
    if (object) engine::Object::Destroy(object.Get());
}

void AudioController::BGMPlay(std::string_view bgmname, float volume) {
    BGMStop();
    if (bgmname.empty()) return;
    if (Clip clip = GetAudioClip(bgmname)) PlayLoopBGMAudioClip(std::move(clip), volume);
}

void AudioController::BGMStop() {
    if (BGMAudioSource) engine::Object::Destroy(BGMAudioSource->gameObject());
    // Emptied right away, so that pause, volume and further stop calls no longer reach the source
    // being destroyed.
    BGMAudioSource.Reset();
}

void AudioController::BGMPause() {
    if (BGMAudioSource) BGMAudioSource->Pause();
}

void AudioController::BGMReplay() {
    if (BGMAudioSource) BGMAudioSource->UnPause();
}

void AudioController::BGMSetVolume(float volume) {
    if (BGMAudioSource) BGMAudioSource->volume = volume;
}

void AudioController::PlayLoopBGMAudioClip(Clip clip, float volume, std::string name) {
    PlayBGMAudioClip(std::move(clip), volume, true, name.empty() ? "LoopSound" : name);
}

void AudioController::PlayOnceBGMAudioClip(Clip clip, float volume, std::string name) {
    PlayBGMAudioClip(std::move(clip), volume, false, name.empty() ? "BGMSound" : name);
}

void AudioController::PlayBGMAudioClip(Clip clip, float volume, bool /*isloop*/, const std::string& name) {
    if (!clip) return;
    engine::GameObject* object = engine::GameObject::Create(name, transform());
    auto* source = object->AddComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    source->volume = volume;
    source->loop = true;
    source->pitch = 1.0f;
    source->Play();
    // Pause, volume and stop act through this handle, so they reach the music started last.
    BGMAudioSource = source;
}
