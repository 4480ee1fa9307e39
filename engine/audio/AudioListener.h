#pragma once
// Where the sound is heard from: spatial sources are attenuated by their distance to the listener.

#include "engine/object/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) = default;

    // The first enabled listener, or nullptr.
    static AudioListener* current();

    // The global volume every sound is heard at, 0..1 (1 at start-up); not stored anywhere.
    static float volume() { return volume_; }
    static void SetVolume(float value) { volume_ = !(value > 0) ? 0.0f : (value > 1 ? 1.0f : value); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline float volume_ = 1.0f;
};

}  // namespace engine
