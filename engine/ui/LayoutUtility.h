#pragma once
// Sizes a layout reads from its elements, and a layout placed at once rather than after the frame's
// updates. A label's width comes from a fixed measure, the same with or without a window: a character
// of the basic Latin range takes half the font size, any other a whole one; rich-text tags take none.

#include <string_view>

#include "engine/object/Transform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class LayoutUtility {
public:
    // The widest line of the label at its font size.
    static float GetPreferredWidth(const Text& text);
    // The same measure of a text at a size; `richText` leaves the markup out.
    static float MeasureWidth(std::string_view text, int fontSize, bool richText);
};

class LayoutRebuilder {
public:
    // Every active layout group under `root` (itself included) places its children now, the deepest
    // first, so that a group sized by its children sees their final sizes.
    static void ForceRebuildLayoutImmediate(Transform& root);
};

}  // namespace engine::ui
