#pragma once
// What the two-button dialog shows and does, raised with Texts::EventShowMessageBoxUI.

#include <functional>
#include <string>

// A short text, an icon, a long scrolling text, an input line.
enum class MessageBoxType { Content = 0, Icon = 1, LongContent = 2, Input = 3 };

struct MessageBoxUIModel {
    MessageBoxType Type = MessageBoxType::Content;
    std::string Title;
    std::string Content;
    std::string TextOK;
    std::string TextCancel;
    // The confirm button; the cancel button and closing the dialog both run CloseCallback.
    std::function<void()> OKCallback;
    std::function<void()> CloseCallback;
    bool IsHideClose = false;
    bool IsHideCancel = false;
};
