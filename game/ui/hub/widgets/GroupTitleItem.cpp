/*
 * Writes one title into four labels found by object name, binding them first if Awake has not done
 * so.
 */
#include "game/ui/hub/widgets/GroupTitleItem.h"

#include "game/ui/hub/widgets/CellTemplates.h"

void GroupTitleItem::Bind() {
    engine::Transform* root = transform();
    TextTitle1 = celltemplates::Find<engine::ui::Text>(root, "TextTitle1");
    TextTitle2 = celltemplates::Find<engine::ui::Text>(root, "TextTitle2");
    TextTitle3 = celltemplates::Find<engine::ui::Text>(root, "TextTitle3");
    TextTitle4 = celltemplates::Find<engine::ui::Text>(root, "TextTitle4");
}

void GroupTitleItem::SetName(const std::string& name) {
    if (!TextTitle1) Bind();
    // The list holds pointers to the Ref members, so nothing is copied, and a missing label is
    // skipped while the others are still set.
    for (const engine::Ref<engine::ui::Text>* label : {&TextTitle1, &TextTitle2, &TextTitle3, &TextTitle4}) {
        if (engine::ui::Text* live = label->Get()) live->text = name;
    }
}
