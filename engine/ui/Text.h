#pragma once
// A label. With rich text on, the text may carry markup ("<color=#FFE11C>3</color>"), kept as written.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

// Where the lines sit in the rectangle.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// Lines longer than the rectangle wrap or run on; lines below it are cut or run on.
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text_) : text(std::move(text_)) {}
    Text(const Text& other) = default;

    std::string text;
    int fontSize = 14;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
};

}  // namespace engine::ui
