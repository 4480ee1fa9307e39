#pragma once
// The two-button dialog any code shows by raising Texts::EventShowMessageBoxUI (show, model): a title,
// a text, a confirm button (BtnGet), a cancel button and a corner close button. Confirm runs the
// model's OKCallback, cancel and close its CloseCallback; the dialog hides before the callback runs,
// so a callback may raise the next dialog. The object stays live to hear its event; "ContentShow" is
// what shows and hides.
//
// A dialog raised while another is open shows at once; the one it covered comes back, callbacks and
// all, once the new one is answered or hidden, so that a pending answer (a report's retry) is never
// lost.

#include <memory>
#include <vector>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/MessageBoxUIModel.h"

class MessageBoxUI : public engine::MonoBehaviour {
public:
    MessageBoxUI() = default;
    MessageBoxUI(const MessageBoxUI& other) = default;

    // Builds the dialog from its layout under `parent`, hidden; nullptr (logged) when the layout fails.
    static MessageBoxUI* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::GameObject> ContentShow;
    engine::Ref<engine::ui::Text> TextDes, TextTitle, TextGet, TextCancel;
    engine::Ref<engine::ui::Button> BtnGet, BtnCancel, BtnClose;

    // The event's handler. False hides the dialog; its callbacks are not run.
    void Show(bool show, std::shared_ptr<MessageBoxUIModel> model);
    void OnClickBtnGet();
    void OnClickBtnCancel();
    void OnClickBtnClose();
    bool IsShown() const;
    // Dialogs covered by the one shown, the latest last.
    std::size_t PendingCount() const { return pending_.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Present(const MessageBoxUIModel& model);
    // Hides the dialog, brings back the one it covered, then runs `callback` of the answered one.
    void Answer(bool ok);
    void Bind();

    std::shared_ptr<MessageBoxUIModel> shown_;
    std::vector<std::shared_ptr<MessageBoxUIModel>> pending_;
};
