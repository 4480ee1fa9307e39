#pragma once
// The player's whole state. So far the name of the downloaded update set in use; the player's record
// blocks come with the login.

#include <string>

#include "game/core/AudioSwitches.h"

class UserData {
public:
    // The version folder of the downloaded update set; empty until the login sets it.
    static std::string UpdateDataVersion;
    // The player's music and sound-effect switches; both on until the settings say otherwise.
    static inline bool& EnableSound = AudioSwitches::EnableSound;
    static inline bool& EnableVoice = AudioSwitches::EnableVoice;
    // The player's double-speed switch, and whether a month card or a speed-up ticket is active to
    // honour it (kept by the progression systems).
    static inline bool UsingQuicklyBattle = false;
    static inline bool HasSpeedUpRight = false;
    // Main maps passed, and the one selected for play.
    static inline int PassedBigMapIndex = 0;
    static inline int SelectedBigMapIndex = 0;
    // Whether the hero aims by itself on hopeless maps.
    static inline bool IsAUTOAimInHopeless = true;
    // The mount the hero takes into battles; 0 for none.
    static inline int SelectedMountId = 0;
};
