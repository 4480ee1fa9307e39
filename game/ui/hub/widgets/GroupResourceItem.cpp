/*
 * Fills a list cell with two looks, one for a need of 1 or more and one for no need; Init sets
 * fill, material and text afresh each time, so a reused cell keeps nothing of its last look.
 */
#include "game/ui/hub/widgets/GroupResourceItem.h"

#include "game/ui/hub/root/GameMenu.h"
#include "game/ui/hub/widgets/CellTemplates.h"

void GroupResourceItem::Bind() {
    engine::Transform* root = transform();
    ImgFillProgress = celltemplates::Find<engine::ui::Image>(root, "ImgFillProgress");
    ImagItemIcon = celltemplates::Find<engine::ui::Image>(root, "ImagItemIcon");
    TextDesc = celltemplates::Find<engine::ui::Text>(root, "TextDesc");
}

void GroupResourceItem::Init(int current, int total, const std::string& desc) {
    if (!ImgFillProgress) Bind();
    engine::ui::Image* bar = ImgFillProgress.Get();
    engine::ui::Text* text = TextDesc.Get();
    if (total < 1) {
        const GameMenu* menu = GameMenu::Instance.Get();
        if (bar) {
            bar->SetFillAmount(0);
            bar->material = menu ? menu->UIGrayMat : nullptr;
        }
        if (text) text->text = desc;
        return;
    }
    if (bar) {
        // The casts come before the division: 3 / 4 in integers would give 0 instead of 0.75.
        bar->SetFillAmount(static_cast<float>(current) / static_cast<float>(total));
        bar->material = nullptr;
    }
    if (text) text->text = desc.empty() ? std::to_string(current) + " / " + std::to_string(total) : desc;
}
