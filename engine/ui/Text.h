#pragma once
// A label. With rich text on, the text may carry markup ("<color=#FFE11C>3</color>"), kept as written.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    Text() = default;
    explicit Text(std::string text_) : text(std::move(text_)) {}
    Text(const Text& other) = default;

    std::string text;
    int fontSize = 14;
    bool supportRichText = true;
};

}  // namespace engine::ui
