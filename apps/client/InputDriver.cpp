#include "apps/client/InputDriver.h"

#include <chrono>

#include <cmath>
#include <numbers>

#include "engine/math/Vector2.h"
#include "game/battle/hud/TouchJoystickParent.h"

namespace client {
namespace {

constexpr const char* kJoystick = "TouchJoystickParent";
// The buttons the player presses, never a video one (the result's extra reward, the relive screen's
// video): the first offer of a skill choice, giving up on the relive screen, closing the result, and
// the dialog's confirm or cancel.
constexpr const char* kSkillChoice = "SkillChoiceUI";
constexpr const char* kSkillChoiceBlock = "SkillChoiceUI/GroupBlock";
constexpr const char* kFirstOffer = "SkillChoiceUI/GroupSelectSkillItem0/BtnItem";
constexpr const char* kFirstOfferName = "SkillChoiceUI/GroupSelectSkillItem0/TextName";
constexpr const char* kReliveGiveUp = "ReliveUI/BtnClose";
constexpr const char* kResultCloses[] = {"VictoryUI/BtnClose", "DefeatUI/BtnClose", "WorldBossResultUI/BtnClose"};
constexpr const char* kDialog = "MessageBoxUI/ContentShow";
constexpr const char* kDialogConfirm = "MessageBoxUI/ContentShow/BtnGet";
constexpr const char* kDialogCancel = "MessageBoxUI/ContentShow/BtnCancel";
constexpr const char* kDialogClose = "MessageBoxUI/ContentShow/BtnClose";
// Where the finger goes down, in panel pixels, and how far it pushes the knob (past its circle, so
// the hero walks at full speed).
constexpr engine::Vector2 kPress{540, 400};
constexpr float kPush = 200;
// One turn of the walking circle, in seconds: wide enough to keep ahead of the crowd.
constexpr float kTurnSeconds = 60;
constexpr int kConfirmedDialogs = 30;
constexpr std::chrono::seconds kDialogWait{1};

}  // namespace

InputDriver::InputDriver(engine::GameObject* screensRoot) : ui_(screensRoot) {}

void InputDriver::Act(float seconds) {
    AnswerDialog();
    PressScreens();
    Walk(seconds);
}

// A screen over the battle takes the finger off the joystick; its button is pressed once it takes input.
void InputDriver::PressScreens() {
    if (ui_.IsShown(kSkillChoice)) {
        Release();
        if (ui_.IsShown(kSkillChoiceBlock) || !ui_.IsShown(kFirstOffer)) return;
        const std::string name = ui_.ReadText(kFirstOfferName).value_or("");
        if (!ui_.Press(kFirstOffer)) return;
        ++offersTaken_;
        skillsTaken_.push_back(name.empty() ? "?" : name);
        return;
    }
    if (ui_.IsShown(kReliveGiveUp)) {
        Release();
        ui_.Press(kReliveGiveUp);
        return;
    }
    for (const char* close : kResultCloses) {
        if (!ui_.IsShown(close)) continue;
        Release();
        if (ui_.Press(close)) resultClosed_ = true;
        return;
    }
}

// The retry dialog of a report the server did not answer: confirmed a second of wall time after it
// showed, so that a server coming back in the meantime is reached; after half a minute of tries it is
// closed, which ends the run with the report kept for the next login's resend. One press answers one
// dialog.
void InputDriver::AnswerDialog() {
    if (!ui_.IsShown(kDialog)) {
        dialogSince_.reset();
        return;
    }
    Release();
    const auto now = std::chrono::steady_clock::now();
    if (!dialogSince_) dialogSince_ = now;
    if (now - *dialogSince_ < kDialogWait) return;
    const bool confirm = dialogsAnswered_ < kConfirmedDialogs;
    const char* button = confirm ? kDialogConfirm : ui_.IsShown(kDialogCancel) ? kDialogCancel : kDialogClose;
    if (ui_.Press(button)) {
        ++dialogsAnswered_;
        dialogSince_.reset();
    }
}

void InputDriver::Walk(float seconds) {
    auto* joystick = ui_.Get<TouchJoystickParent>(kJoystick);
    if (!joystick || !joystick->gameObject()->activeInHierarchy()) {
        fingerDown_ = false;
        return;
    }
    // The battle recentres the joystick (a wave's start, a revival): the finger goes down again.
    if (fingerDown_ && !joystick->isPressed) Release();
    if (!fingerDown_) fingerDown_ = ui_.PointerDown(kJoystick, kPress);
    if (!fingerDown_) return;
    const float angle = 2 * std::numbers::pi_v<float> * std::fmod(seconds, kTurnSeconds) / kTurnSeconds;
    ui_.Drag(kJoystick, kPress + engine::Vector2(std::cos(angle), std::sin(angle)) * kPush);
}

void InputDriver::Release() {
    if (fingerDown_) ui_.PointerUp(kJoystick, kPress);
    fingerDown_ = false;
}

}  // namespace client
