#pragma once
// Places the UI root: a canvas object "GameMenu" fitted to the screen, every screen of the registry
// built from its layout description (resources/UILayouts/<property>.json) and placed inactive under
// it with its screen component, the two masks, the touch effect's parent and the agreement dialog;
// then the root goes live and the menu wakes. A layout that does not build is logged, naming its file
// and object, and its screen stays unplaced.

#include "engine/object/Transform.h"

class GameMenu;

GameMenu* PlaceUIRoot(engine::Transform* parent = nullptr);

// Lets the loader's GameStart place the root (once, when there is none yet).
void InstallUIRootPlacement();
