/*
 * Shows one message at a time and reports the answer through the model's callbacks. The event
 * calls Show, which fills the parts by path; a button or the timer then ends in Answer, which
 * hides the dialog and runs the matching callback. `showing_` numbers the calls to Show, so that a
 * timer can tell whether its message is still the current one.
 */
#include "game/ui/account/VerifyMessageBox.h"

#include <string>

#include "engine/object/Later.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

namespace {

// Null when the path doesn't exist; the helpers below then do nothing, so a layout may lack a
// part.
engine::GameObject* Part(engine::Component& root, const char* path) {
    engine::Transform* found = root.transform()->Find(path);
    return found ? found->gameObject() : nullptr;
}

void SetText(engine::Component& root, const char* path, const std::string& text) {
    engine::GameObject* part = Part(root, path);
    if (auto* label = part ? part->GetComponent<engine::ui::Text>() : nullptr) label->text = text;
}

void SetShown(engine::Component& root, const char* path, bool shown) {
    if (engine::GameObject* part = Part(root, path)) part->SetActive(shown);
}

}  // namespace

void VerifyMessageBox::Awake() {
    engine::Ref<VerifyMessageBox> self(this);
    const auto bind = [&](const char* path, void (VerifyMessageBox::*click)()) {
        engine::GameObject* part = Part(*this, path);
        if (auto* button = part ? part->GetComponent<engine::ui::Button>() : nullptr) {
            button->onClick.AddListener([self, click] {
                if (VerifyMessageBox* box = self.Get()) (box->*click)();
            });
        }
    };
    bind("ContentShow/BtnOK", &VerifyMessageBox::OnClickOK);
    bind("ContentShow/BtnCancel", &VerifyMessageBox::OnClickClose);
    // Registered with `this`, so OnDestroy must remove it with the same event and method.
    EventDispatcher::AddEventListener(Texts::EventShowVerifyMessageBox, this, &VerifyMessageBox::Show);
}

void VerifyMessageBox::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventShowVerifyMessageBox, this, &VerifyMessageBox::Show);
}

bool VerifyMessageBox::IsShown() const {
    const engine::Transform* content = transform()->Find("ContentShow");
    return content && content->gameObject()->activeSelf();
}

void VerifyMessageBox::Show(bool show, std::shared_ptr<MessageBoxModel> model) {
    ++showing_;
    SetShown(*this, "ContentShow", show);
    // Hiding through the event runs neither callback; only Answer does.
    if (!show || !model) return;
    model_ = std::move(model);
    const bool longContent = model_->Type == MessageBoxType::LongContent;
    SetText(*this, "ContentShow/TextTitle", model_->Title);
    SetShown(*this, "ContentShow/TextContent", !longContent);
    SetShown(*this, "ContentShow/ScrollContent", longContent);
    // Writes to whichever of the two content parts was just made visible.
    SetText(*this, longContent ? "ContentShow/ScrollContent/TextLongContent" : "ContentShow/TextContent", model_->Content);
    SetText(*this, "ContentShow/BtnOK/TextOK", model_->BtnOKText);
    SetText(*this, "ContentShow/BtnCancel/TextCancel", model_->BtnCancelText);
    SetShown(*this, "ContentShow/BtnCancel", !model_->IsConfirm);
    if (model_->Duration > 0) {
        engine::Ref<VerifyMessageBox> self(this);
        const int showing = showing_;
        // A timeout counts as OK for a message with one confirm button, and as cancel for one with
        // two.
        const bool confirm = model_->IsConfirm;
        engine::RunAfterRealtime(model_->Duration, [self, showing, confirm] {
            VerifyMessageBox* box = self.Get();
            // Both tests are needed. If message 1 is replaced by message 2, the first timer finds
            // 1 against 2 and does nothing; if message 1 was answered, the number still matches
            // but the dialog is hidden.
            if (box && box->showing_ == showing && box->IsShown()) box->Answer(confirm);
        });
    }
}

void VerifyMessageBox::OnClickOK() { Answer(true); }
void VerifyMessageBox::OnClickClose() { Answer(false); }

void VerifyMessageBox::Answer(bool ok) {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnBack);
    SetShown(*this, "ContentShow", false);
    // The model is taken out before the callback runs: a second press finds none and calls
    // nothing, and a callback that shows a new message keeps that one's model. The local pointer
    // keeps the callback alive while it runs.
    std::shared_ptr<MessageBoxModel> model = std::move(model_);
    if (!model) return;
    const std::function<void()>& callback = ok ? model->OKCallback : model->CloseCallback;
    if (callback) callback();
}
