#pragma once

#include "game/data/JsonRecord.h"

// Where the current battle stands, as the menu shows it.
enum class GameState : int { Ready = 0, Playing = 1, LevelUp = 2, Win = 3, Lost = 5 };
SC_JSON_ENUM(GameState, Ready, Playing, LevelUp, Win, Lost)
