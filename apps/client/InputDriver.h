#pragma once
// The scripted player of the headless client: one finger on the battle panel's joystick walking a
// fixed circle, and presses on the screens a player must answer. Aiming needs no finger: on a survival
// map the hero's weapons aim at the nearest enemy by themselves (aiming by hand is a hopeless-map mode). It acts through the screens' own
// pointer and button handlers, the way touches reach them, and never presses a video button (a video
// is granted at once without ads, which would change the battle).

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/UiDriver.h"

namespace client {

class InputDriver {
public:
    // The root the battle screens and the dialog are placed under. The driver also answers the
    // two-button dialog: a failed report is sent again a second after each failure, for half a minute;
    // then the dialog is cancelled (the report stays kept for a resend), so that a server that keeps
    // failing cannot hold the run.
    explicit InputDriver(engine::GameObject* screensRoot);
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    // Before the frame at `seconds` of battle input: the finger's position on its circle, a new press
    // when the battle let go of it, and the presses on open screens.
    void Act(float seconds);
    // Lifts the finger.
    void Release();

    // Skill offers the driver took, and whether it closed the result screen.
    int OffersTaken() const { return offersTaken_; }
    // The names the taken offers showed, in the order they were taken.
    const std::vector<std::string>& SkillsTaken() const { return skillsTaken_; }
    bool ResultClosed() const { return resultClosed_; }

private:
    void Walk(float seconds);
    void AnswerDialog();
    void PressScreens();

    engine::ui::UiDriver ui_;
    bool fingerDown_ = false;
    int dialogsAnswered_ = 0;
    // Since when the dialog on screen has been shown (wall time).
    std::optional<std::chrono::steady_clock::time_point> dialogSince_;
    int offersTaken_ = 0;
    std::vector<std::string> skillsTaken_;
    bool resultClosed_ = false;
};

}  // namespace client
