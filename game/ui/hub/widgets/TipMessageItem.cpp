/*
 * Writes a toast's text to one label and keeps a cloned toast bound to its own labels.
 */
#include "game/ui/hub/widgets/TipMessageItem.h"

#include "engine/object/CloneMap.h"

void TipMessageItem::Init(const std::string& content) {
    if (engine::ui::Text* rich = TMPTextContent.Get()) {
        rich->text = content;
    } else if (engine::ui::Text* plain = TextContent.Get()) {
        plain->text = content;
    }
}

void TipMessageItem::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // The copied references still name the template's labels; without remapping, Init would write
    // there.
    TextContent = map.Remap(TextContent);
    TMPTextContent = map.Remap(TMPTextContent);
}
