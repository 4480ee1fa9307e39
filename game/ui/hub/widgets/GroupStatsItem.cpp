/*
 * Writes a name and a value into two labels found by object name; Init binds first if Awake has
 * not run yet, and a label the layout lacks is passed over.
 */
#include "game/ui/hub/widgets/GroupStatsItem.h"

#include "game/ui/hub/widgets/CellTemplates.h"

void GroupStatsItem::Bind() {
    engine::Transform* root = transform();
    ImgScoreIcon = celltemplates::Find<engine::ui::Image>(root, "ImgScoreIcon");
    TextScoreName = celltemplates::Find<engine::ui::Text>(root, "TextScoreName");
    TextScoreNumber = celltemplates::Find<engine::ui::Text>(root, "TextScoreNumber");
}

void GroupStatsItem::Init(const std::string& name, const std::string& value) {
    if (!TextScoreName) Bind();
    if (engine::ui::Text* label = TextScoreName.Get()) label->text = name;
    if (engine::ui::Text* label = TextScoreNumber.Get()) label->text = value;
}
