#pragma once
// The data-protection consent panel: "Start" records the consent and saves the record; "Close"
// leaves the game. Its text links to the user agreement ("UA") and the privacy policy ("PP").

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/hub/LinkText.h"

class GDPRMenu : public engine::MonoBehaviour {
public:
    // Builds the panel under `parent`, with every reference set.
    static GDPRMenu* CreateLayout(engine::Transform* parent);

    engine::Ref<LinkText> TextLink;
    engine::Ref<engine::ui::Button> BtnStart, BtnClose;

    void OnClickStart();
    void OnClickClose();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnLinkClicked(const std::string& name);
    int linkListener_ = 0;
};
