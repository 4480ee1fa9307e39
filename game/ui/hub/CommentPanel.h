#pragma once
// The rate-the-game panel under the main menu: "Yes" opens the game's store page and never offers
// the panel again; "No" only hides it. The menu offers it at most once a day, and no more once it
// has been shown StaticDatas::RateMaxTimes times.

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class CommentPanel : public engine::MonoBehaviour {
public:
    // Builds the panel under `parent`, inactive, with every reference set.
    static CommentPanel* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::ui::Text> TextTitle, TextContent;
    engine::Ref<engine::ui::Button> BtnYes, BtnNo;

    // One more showing; the menu calls it after activating the panel.
    void Init();
    void OnClickYes();
    void OnClickNo();
};
