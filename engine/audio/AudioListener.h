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

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
