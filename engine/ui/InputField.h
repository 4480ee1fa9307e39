#pragma once
// A line of text the player types. The character limit counts characters (code points), not bytes.

#include <string>
#include <string_view>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class InputField : public Selectable {
public:
    InputField() = default;
    InputField(const InputField& other) = default;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    // 0: no limit. A lower limit cuts what is already there on the next change.
    int characterLimit = 0;

    const std::string& text() const { return text_; }
    // Cut to the limit; raises onValueChanged when the text changes.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    // The player typing `typed` at the end: refused when the field takes no input; the limit holds.
    bool Type(std::string_view typed);
    // The player leaving the field: raises onEndEdit with the text.
    bool EndEdit();

    // The first `limit` characters of UTF-8 text (all of it for a limit of 0 or less).
    static std::string_view Truncate(std::string_view text, int limit);

private:
    void Apply(std::string_view text, bool notify);

    std::string text_;
};

}  // namespace engine::ui
