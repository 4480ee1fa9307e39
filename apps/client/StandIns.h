#pragma once
// What the shipped resources do not carry yet and the client builds by code: the actors of the troop
// table as pooled templates, the camera on the battle camera rigs, and the screens the menu owns.

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

class GameMenu;

namespace client {

// Pools an actor template for every troop and a prop template for every prop row of the loaded tables
// whose template is not pooled yet, and puts a camera on the rigs' pivots. Returns the templates it made, for the caller to destroy.
std::vector<engine::Ref<engine::GameObject>> BuildStandInTemplates();

// The battle screens and the dialog under one screen-overlay root, handed to the menu; the root.
engine::GameObject* PlaceBattleScreens(GameMenu& menu);
// The battle screens under the placed UI root itself, beside the hub's screens (its dialog stays).
void PlaceBattleScreensUnder(GameMenu& menu);

}  // namespace client
