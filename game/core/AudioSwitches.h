#pragma once
// The player's music and sound-effect switches, read by the audio services; the player record's
// EnableSound and EnableVoice are these.

struct AudioSwitches {
    static bool EnableSound;
    static bool EnableVoice;
};
