#pragma once
// What the two-button dialog shows and does, raised with Texts::EventShowMessageBoxUI.

#include <functional>
#include <string>

#include "game/data/Texts.h"

// A short text, an icon, a long scrolling text, an input line.
enum class MessageBoxType { Content = 0, Icon = 1, LongContent = 2, Input = 3 };

// The default texts are translated when the model is made, in the language of that moment.
struct MessageBoxUIModel {
    MessageBoxType Type = MessageBoxType::Content;
    std::string Title = Texts::String_Tips();
    std::string Content;
    std::string TextOK = Texts::String_OK();
    std::string TextCancel = Texts::String_Cancel();
    // The confirm button; the cancel button and closing the dialog both run CloseCallback.
    std::function<void()> OKCallback;
    std::function<void()> CloseCallback;
    bool IsHideClose = false;
    bool IsHideCancel = false;
};
