#pragma once

#include <string>

#include "engine/math/Color.h"

// The look of an achievement card for scores from Score on.
struct InBattleAchievementTipsStyle {
    int Score = 0;
    std::string BgPath;
    std::string ScorePath;
    engine::Color NameColor;
};
