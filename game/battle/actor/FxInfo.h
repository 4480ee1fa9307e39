#pragma once
// The effect of one attack.

#include <string>

struct FxInfo {
    std::string point;
    std::string effect;
    std::string sound;
    float stay = 3;
};
