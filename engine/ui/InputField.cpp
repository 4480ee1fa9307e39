#include "engine/ui/InputField.h"

namespace engine::ui {

std::string_view InputField::Truncate(std::string_view text, int limit) {
    if (limit <= 0) return text;
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Continuation bytes (10xxxxxx) belong to the character before them.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (characters == limit) return text.substr(0, i);
        ++characters;
    }
    return text;
}

void InputField::Apply(std::string_view text, bool notify) {
    const std::string_view kept = Truncate(text, characterLimit);
    if (kept == text_) return;
    text_ = std::string(kept);
    if (!notify) return;
    // Listeners get their own copy: one of them may change the text again.
    const std::string changed = text_;
    onValueChanged.Invoke(changed);
}

void InputField::SetText(std::string_view text) { Apply(text, true); }
void InputField::SetTextWithoutNotify(std::string_view text) { Apply(text, false); }

bool InputField::Type(std::string_view typed) {
    if (!IsInteractable()) return false;
    Apply(text_ + std::string(typed), true);
    return true;
}

bool InputField::EndEdit() {
    if (!IsInteractable()) return false;
    const std::string ended = text_;
    onEndEdit.Invoke(ended);
    return true;
}

}  // namespace engine::ui
