#pragma once
// The player's music and sound-effect switches, read by the audio services; the player record's
// EnableSound and EnableVoice are these.

struct AudioSwitches {
    static inline bool EnableSound = true;
    static inline bool EnableVoice = true;
};
