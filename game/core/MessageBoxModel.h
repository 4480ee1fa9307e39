#pragma once
// What the simple message box and the verification and agreement dialog show and do, raised with
// Texts::EventShowMessageBox and Texts::EventShowVerifyMessageBox.

#include <functional>
#include <string>

#include "game/core/MessageBoxUIModel.h"

struct MessageBoxModel {
    MessageBoxType Type = MessageBoxType::Content;
    // Translated when the model is made; the simple box shows only Content.
    std::string Title = Texts::String_Tips();
    std::string Content;
    std::string BtnOKText = Texts::String_OK();
    std::string BtnCancelText = Texts::String_Cancel();
    std::function<void()> OKCallback;
    std::function<void()> CloseCallback;
    // One confirm button only, which an expired Duration presses.
    bool IsConfirm = false;
    // Seconds after which the dialog answers by itself; 0 or less never.
    float Duration = -1;
};
