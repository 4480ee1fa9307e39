#pragma once
// What the simple message box and the verification and agreement dialog show and do, raised with
// Texts::EventShowMessageBox and Texts::EventShowVerifyMessageBox.

#include <functional>
#include <string>

#include "game/core/MessageBoxUIModel.h"

struct MessageBoxModel {
    MessageBoxType Type = MessageBoxType::Content;
    std::string Title;
    std::string Content;
    std::string BtnOKText;
    std::string BtnCancelText;
    std::function<void()> OKCallback;
    std::function<void()> CloseCallback;
    // One confirm button only, which an expired Duration presses.
    bool IsConfirm = false;
    // Seconds after which the dialog answers by itself; 0 or less never.
    float Duration = -1;
};
