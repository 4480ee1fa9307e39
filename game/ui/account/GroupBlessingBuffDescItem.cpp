/*
 * Writes a blessing's description into one text row and builds the inactive template that rows are
 * cloned from.
 */
#include "game/ui/account/GroupBlessingBuffDescItem.h"

#include "engine/object/CloneMap.h"
#include "game/battle/hud/HudLayout.h"

void GroupBlessingBuffDescItem::Init(std::shared_ptr<const BlessingBuffData> data) {
    // Null data empties the label, so a reused row doesn't keep its old text.
    if (engine::ui::Text* text = TextDesc.Get()) text->text = data ? data->RealDesc() : std::string();
}

void GroupBlessingBuffDescItem::OnAfterClone(const engine::Component& source, const engine::CloneMap& map) {
    MonoBehaviour::OnAfterClone(source, map);
    // Points the copy at its own label; otherwise Init on a copy would write to the source's.
    TextDesc = map.Remap(TextDesc);
}

engine::GameObject* GroupBlessingBuffDescItem::CreateTemplate(engine::Transform* parent) {
    engine::GameObject* root = hudlayout::Group("GroupBlessingBuffDescItem", parent, {600, 60});
    root->SetActive(false);
    auto* row = root->AddComponent<GroupBlessingBuffDescItem>();
    row->TextDesc = hudlayout::RefOf(hudlayout::Make<engine::ui::Text>("TextDesc", root->transform()));
    return root;
}
