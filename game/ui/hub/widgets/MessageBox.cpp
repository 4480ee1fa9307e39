/*
 * Builds the message box from a layout and drives it by event. CreateLayout adds the component;
 * Awake finds the parts, hooks the buttons, hides the panel and registers Show for the event, and
 * OnDestroy takes that registration back. Show stores the model's two callbacks, which the button
 * handlers run later.
 */
#include "game/ui/hub/widgets/MessageBox.h"

#include <utility>

#include "engine/base/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

namespace {

// The path is followed from root step by step, as in "MessageBoxPanel/BtnOK/TextOK", so moving a
// part in the layout means changing its path here.
engine::GameObject* Part(engine::Transform* root, const char* path) {
    engine::Transform* found = root->Find(path);
    return found ? found->gameObject() : nullptr;
}

// Gives an empty Ref both when the object is missing and when it lacks the component, so callers
// have one case to test.
template <class T>
engine::Ref<T> PartOf(engine::Transform* root, const char* path) {
    engine::GameObject* part = Part(root, path);
    T* component = part ? part->GetComponent<T>() : nullptr;
    return component ? engine::Ref<T>(component) : engine::Ref<T>();
}

void PlayBackSound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnBack);
}

}  // namespace

MessageBox* MessageBox::CreateLayout(engine::Transform* parent) {
    engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen("MessageBox", parent);
    if (!built) {
        engine::Debug::LogError("MessageBox: " + built.error);
        return nullptr;
    }
    return built.root->AddComponent<MessageBox>();
}

void MessageBox::Awake() {
    engine::Transform* root = transform();
    engine::GameObject* panel = Part(root, "MessageBoxPanel");
    MessageBoxPanel = panel ? engine::Ref<engine::GameObject>(panel) : engine::Ref<engine::GameObject>();
    TextTitle = PartOf<engine::ui::Text>(root, "MessageBoxPanel/TextTitle");
    TextContent = PartOf<engine::ui::Text>(root, "MessageBoxPanel/TextContent");
    TextOK = PartOf<engine::ui::Text>(root, "MessageBoxPanel/BtnOK/TextOK");
    engine::Ref<MessageBox> self(this);
    const auto bind = [&](const char* path, void (MessageBox::*click)()) {
        if (auto button = PartOf<engine::ui::Button>(root, path)) {
            button->onClick.AddListener([self, click] {
                if (MessageBox* box = self.Get()) (box->*click)();
            });
        }
    };
    bind("MessageBoxPanel/BtnOK", &MessageBox::OnClickOK);
    bind("MessageBoxPanel/BtnClose", &MessageBox::OnClickClose);
    // Hides the panel and not the whole object, as this component has to stay active to answer the
    // next event.
    if (panel) panel->SetActive(false);
    EventDispatcher::AddEventListener(Texts::EventShowMessageBox, this, &MessageBox::Show);
}

void MessageBox::Start() {
    if (engine::ui::Text* title = TextTitle.Get()) title->text = Texts::String_Tips();
    if (engine::ui::Text* ok = TextOK.Get()) ok->text = Texts::String_OK();
}

void MessageBox::OnDestroy() {
    // The arguments match those in Awake, so that the same registration is removed and no event
    // reaches a destroyed box.
    EventDispatcher::RemoveEventListener(Texts::EventShowMessageBox, this, &MessageBox::Show);
}

void MessageBox::Show(bool show, std::shared_ptr<MessageBoxModel> model) {
    if (engine::GameObject* panel = MessageBoxPanel.Get()) panel->SetActive(show);
    // Hiding stops here and leaves text and callbacks as they were; the next showing overwrites
    // them.
    if (!show) return;
    if (engine::ui::Text* content = TextContent.Get()) content->text = model ? model->Content : std::string();
    // A showing without a model clears both callbacks, so the buttons cannot run those of an
    // earlier message.
    OKCallback = model ? model->OKCallback : nullptr;
    CloseCallback = model ? model->CloseCallback : nullptr;
}

void MessageBox::OnClickOK() {
    PlayBackSound();
    // A copy: the callback may show the box again with other callbacks.
    if (const std::function<void()> callback = OKCallback) callback();
}

void MessageBox::OnClickClose() {
    PlayBackSound();
    // Hidden before the callback runs: if the callback shows a new message, hiding afterwards
    // would close that one. The callback is copied for the same case, since Show replaces the
    // member.
    if (engine::GameObject* panel = MessageBoxPanel.Get()) panel->SetActive(false);
    if (const std::function<void()> callback = CloseCallback) callback();
}
