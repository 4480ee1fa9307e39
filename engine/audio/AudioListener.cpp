/*
 * Holds the enabled listeners in one list that OnEnable appends to and OnDisable prunes; current
 * takes the first live one, so a listener enabled again goes to the back.
 */
#include "engine/audio/AudioListener.h"

#include <vector>

#include "engine/object/Ref.h"

namespace engine {
namespace {

// Enabled listeners, in the order they were enabled.
std::vector<Ref<AudioListener>>& Enabled() {
    static std::vector<Ref<AudioListener>> listeners;
    return listeners;
}

}  // namespace

AudioListener* AudioListener::current() {
    for (const Ref<AudioListener>& ref : Enabled()) {
        AudioListener* listener = ref.Get();
        if (listener && !listener->IsDestroyed()) return listener;
    }
    return nullptr;
}

void AudioListener::OnEnable() { Enabled().push_back(Ref<AudioListener>(this)); }

void AudioListener::OnDisable() {
    // Also drops references whose listener is gone.
    std::erase_if(Enabled(), [this](const Ref<AudioListener>& ref) { return !ref || ref.Get() == this; });
}

}  // namespace engine
