#pragma once
// The simple message box, shown by Texts::EventShowMessageBox (show, model): a fixed title, the
// model's text, an OK button and a close button. OK runs the model's OKCallback and leaves the box
// open (its caller closes it with the event); close hides it and runs CloseCallback. A new showing
// replaces the callbacks of the one before. The object stays live; "MessageBoxPanel" shows and hides.

#include <functional>
#include <memory>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/MessageBoxModel.h"

class MessageBox : public engine::MonoBehaviour {
public:
    MessageBox() = default;
    MessageBox(const MessageBox& other) = default;

    // Builds the box from its layout under `parent`, hidden; nullptr (logged) when the layout fails.
    static MessageBox* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::GameObject> MessageBoxPanel;
    engine::Ref<engine::ui::Text> TextTitle, TextContent, TextOK;

    void Show(bool show, std::shared_ptr<MessageBoxModel> model);
    void OnClickOK();
    void OnClickClose();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::function<void()> OKCallback;
    std::function<void()> CloseCallback;
};
