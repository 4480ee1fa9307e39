/*
 * Works out label widths by walking UTF-8 bytes line by line, and rebuilds nested layout groups at
 * once. Measuring relies on one helper to step over whole characters and another to skip rich-text
 * tags, so markup adds no width. The rebuild is a depth-first walk in which children settle before
 * their parent's groups run.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

namespace {

// Bytes of the UTF-8 sequence that starts with `lead` (1 for a stray byte, so a broken text still ends).
int SequenceLength(std::uint8_t lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    // Leads of 0xF8 and above also reach this test and count as one byte.
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The tag that starts at `at` ("<color=#FF0000>", "</b>"), or 0 when the '<' there opens none.
std::size_t TagLength(std::string_view text, std::size_t at) {
    static constexpr std::string_view kTags[] = {"color", "b", "i", "size", "material", "quad"};
    std::size_t name = at + 1;
    if (name < text.size() && text[name] == '/') ++name;
    const std::size_t close = text.find('>', name);
    // A '<' that is never closed is plain text and gets measured.
    if (close == std::string_view::npos) return 0;
    const std::string_view inner = text.substr(name, close - name);
    for (std::string_view tag : kTags) {
        // The name must fill the tag or be followed by '=', so "<b>" matches but "<bold>" does
        // not.
        if (inner.substr(0, tag.size()) == tag && (inner.size() == tag.size() || inner[tag.size()] == '=')) return close - at + 1;
    }
    return 0;
}

}  // namespace

float LayoutUtility::MeasureWidth(std::string_view text, int fontSize, bool richText) {
    const float half = static_cast<float>(fontSize) * 0.5f;
    float widest = 0.0f;
    float line = 0.0f;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0.0f;
            ++i;
            continue;
        }
        if (richText && c == '<') {
            if (const std::size_t tag = TagLength(text, i)) {
                i += tag;
                continue;
            }
        }
        const int length = SequenceLength(static_cast<std::uint8_t>(c));
        // At size 20, "<b>Hi</b>" takes 10 + 10 = 20, while a single 'é' (two bytes) also takes
        // 20.
        line += length == 1 ? half : 2.0f * half;
        // A sequence cut off at the end carries i past the size, which ends the loop.
        i += static_cast<std::size_t>(length);
    }
    return std::max(widest, line);
}

float LayoutUtility::GetPreferredWidth(const Text& text) { return MeasureWidth(text.text, text.fontSize, text.supportRichText); }

void LayoutRebuilder::ForceRebuildLayoutImmediate(Transform& root) {
    // An inactive object ends the walk for its whole subtree.
    if (!root.gameObject()->activeInHierarchy()) return;
    for (int i = 0; i < root.childCount(); ++i) ForceRebuildLayoutImmediate(*root.GetChild(i));
    std::vector<LayoutGroup*> groups = root.gameObject()->GetComponents<LayoutGroup>();
    for (LayoutGroup* group : groups) {
        if (group->enabled()) group->SetLayout();
    }
}

}  // namespace engine::ui
