#pragma once
// The scripted player of the headless client: one finger on the battle panel's joystick walking a
// fixed circle, and presses on the screens a player must answer. It acts through the screens' own
// pointer and button handlers, the way touches reach them, and never presses a video button (a video
// is granted at once without ads, which would change the battle).

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/UiDriver.h"

namespace client {

class InputDriver {
public:
    // The root the battle screens are placed under.
    explicit InputDriver(engine::GameObject* screensRoot);

    // Before the frame at `seconds` of battle input: the finger's position on its circle, a new press
    // when the battle let go of it, and the presses on open screens.
    void Act(float seconds);
    // Lifts the finger.
    void Release();

private:
    void Walk(float seconds);

    engine::ui::UiDriver ui_;
    bool fingerDown_ = false;
};

}  // namespace client
