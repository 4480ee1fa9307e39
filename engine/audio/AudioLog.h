#pragma once
// What would have been heard: every start, stop and end of a sound, in order. The headless back end
// plays nothing; tests (and later a sound back end) read this. Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

struct AudioEvent {
    enum class Kind { Play, PlayOneShot, Stop, Pause, UnPause, End };

    Kind kind = Kind::Play;
    std::string clip;    // the clip's path
    std::string object;  // the name of the source's object
    int sourceId = 0;    // the source's instance id
    float volume = 0.0f;       // as asked: the source's volume (times the one-shot scale)
    float heardVolume = 0.0f;  // after mute, the mixer groups and the distance to the listener
    float pitch = 1.0f;
    bool loop = false;
    Vector3 position;
    std::string group;  // the mixer group, empty when the source goes straight out
    int frame = 0;
};

class AudioLog {
public:
    static const std::vector<AudioEvent>& Events();
    // Events of the kind, for the clip path when one is given.
    static int Count(AudioEvent::Kind kind, std::string_view clip = {});
    static void Clear();

    static void Record(AudioEvent event);
};

}  // namespace engine
