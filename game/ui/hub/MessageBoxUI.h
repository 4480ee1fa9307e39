#pragma once
// The two-button dialog: a title, a text, a confirm and a cancel button and a close button. Confirm
// runs the model's OKCallback, cancel and close its CloseCallback; each hides the dialog first.

#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/MessageBoxUIModel.h"

class MessageBoxUI : public engine::MonoBehaviour {
public:
    // Builds the dialog under `parent`, inactive, with every reference set.
    static MessageBoxUI* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::ui::Text> TextTitle, TextContent, TextOK, TextCancel;
    engine::Ref<engine::ui::Button> BtnOK, BtnCancel, BtnClose;

    // Shows the model (replacing one still shown, whose callbacks then never run).
    void Init(std::shared_ptr<MessageBoxUIModel> model);
    void OnClickBtnOK();
    void OnClickBtnCancel();

private:
    std::shared_ptr<MessageBoxUIModel> model;
};
