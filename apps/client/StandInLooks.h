#pragma once
// How the stand-ins look on the window back end, which have no models and no screen layouts yet:
// each kind of actor and prop its own shape and colour, and the screens' main widgets placed on
// the 1080 x 1920 reference screen so that a player can see and press them.

#include <optional>

#include "engine/object/GameObject.h"
#include "engine/window/ScenePainter.h"

namespace client {

// Hero, enemy, elite, boss, drop and prop, told apart by shape, colour and rings; nullopt for
// anything else (drawn by its layer).
std::optional<engine::window::ShapeStyle> StandInStyle(const engine::GameObject& object);

// Instanced draws are the bullets' bodies (and the hit numbers' digits): bright dots.
std::optional<engine::window::ShapeStyle> StandInInstancedStyle(const engine::InstancedDraw& draw);

// Places the battle screens' widgets under `screensRoot` and gives the root its overlay canvas.
void LayOutScreens(engine::GameObject& screensRoot);

}  // namespace client
