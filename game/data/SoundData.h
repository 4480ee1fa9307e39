#pragma once

#include <string>

#include "game/data/JsonRecord.h"

namespace UI::WebViewPopup {

// A web page asks the game to play a sound.
struct SoundData {
    std::string soundName;
    float volume = 1;
    bool loop = false;
};
SC_JSON_RECORD(SoundData, soundName, volume, loop)

}  // namespace UI::WebViewPopup
