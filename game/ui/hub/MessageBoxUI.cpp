/*
 * Shows one dialog at a time and keeps covered ones on a stack. shown_ holds the model on screen
 * and pending_ those beneath it, the newest at the back. Show pushes and pops this stack for the
 * event, the three buttons go through Answer, and Present only draws a model. Awake must have
 * bound the widgets and registered the listener before an event can open the dialog.
 */
#include "game/ui/hub/MessageBoxUI.h"

#include <functional>
#include <utility>

#include "engine/base/Debug.h"
#include "engine/ui/LayoutBuilder.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

namespace {

// Gives an empty Ref when the path or the component is missing; the helpers below skip such a Ref,
// so a layout may leave parts out.
template <class T>
engine::Ref<T> Part(engine::Transform* root, const char* path) {
    engine::Transform* found = root->Find(path);
    T* part = found ? found->gameObject()->GetComponent<T>() : nullptr;
    return part ? engine::Ref<T>(part) : engine::Ref<T>();
}

void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown) {
    if (engine::ui::Button* live = button.Get()) live->gameObject()->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* live = label.Get()) live->text = text;
}

void PlayButtonSound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
}

}  // namespace

MessageBoxUI* MessageBoxUI::CreateLayout(engine::Transform* parent) {
    engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen("MessageBoxUI", parent);
    if (!built) {
        engine::Debug::LogError("MessageBoxUI: " + built.error);
        return nullptr;
    }
    return built.root->AddComponent<MessageBoxUI>();
}

void MessageBoxUI::Bind() {
    engine::Transform* root = transform();
    engine::Transform* content = root->Find("ContentShow");
    ContentShow = content ? engine::Ref<engine::GameObject>(content->gameObject()) : engine::Ref<engine::GameObject>();
    TextTitle = Part<engine::ui::Text>(root, "ContentShow/TextTitle");
    TextDes = Part<engine::ui::Text>(root, "ContentShow/TextDes");
    BtnGet = Part<engine::ui::Button>(root, "ContentShow/BtnGet");
    TextGet = Part<engine::ui::Text>(root, "ContentShow/BtnGet/TextGet");
    BtnCancel = Part<engine::ui::Button>(root, "ContentShow/BtnCancel");
    TextCancel = Part<engine::ui::Text>(root, "ContentShow/BtnCancel/TextCancel");
    BtnClose = Part<engine::ui::Button>(root, "ContentShow/BtnClose");
}

void MessageBoxUI::Awake() {
    Bind();
    engine::Ref<MessageBoxUI> self(this);
    // Attaches a member function to a button if the layout has it. The Ref is copied into the
    // listener, so a click after the box is destroyed is ignored.
    const auto bind = [&self](const engine::Ref<engine::ui::Button>& button, void (MessageBoxUI::*click)()) {
        if (engine::ui::Button* live = button.Get()) {
            live->onClick.AddListener([self, click] {
                if (MessageBoxUI* box = self.Get()) (box->*click)();
            });
        }
    };
    bind(BtnCancel, &MessageBoxUI::OnClickBtnCancel);
    bind(BtnGet, &MessageBoxUI::OnClickBtnGet);
    bind(BtnClose, &MessageBoxUI::OnClickBtnClose);
    if (engine::GameObject* content = ContentShow.Get()) content->SetActive(false);
    SetText(TextGet, Texts::String_OK());
    SetText(TextCancel, Texts::String_Cancel());
    EventDispatcher::AddEventListener(Texts::EventShowMessageBoxUI, this, &MessageBoxUI::Show);
}

void MessageBoxUI::OnDestroy() {
    // Takes the same event, object and method as the registration in Awake, so the two calls must
    // change together.
    EventDispatcher::RemoveEventListener(Texts::EventShowMessageBoxUI, this, &MessageBoxUI::Show);
}

bool MessageBoxUI::IsShown() const {
    const engine::GameObject* content = ContentShow.Get();
    return content && content->activeSelf();
}

void MessageBoxUI::Show(bool show, std::shared_ptr<MessageBoxUIModel> model) {
    if (!show) {
        if (engine::GameObject* content = ContentShow.Get()) content->SetActive(false);
        // The hidden model is dropped, then the newest covered one takes its place, so the box can
        // still be visible after Show(false).
        shown_.reset();
        if (!pending_.empty()) {
            shown_ = std::move(pending_.back());
            pending_.pop_back();
            Present(*shown_);
        }
        return;
    }
    // An event without a model still opens a box, drawn from the model's defaults.
    if (!model) model = std::make_shared<MessageBoxUIModel>();
    // With A open, raising B gives pending_ = [A], then C gives [A, B]; answering C brings back B,
    // then A. Raising the model already on screen only redraws it, so it cannot cover itself.
    if (IsShown() && shown_ && shown_ != model) pending_.push_back(std::move(shown_));
    shown_ = std::move(model);
    Present(*shown_);
}

void MessageBoxUI::Present(const MessageBoxUIModel& model) {
    if (engine::GameObject* content = ContentShow.Get()) content->SetActive(true);
    SetShown(BtnClose, !model.IsHideClose);
    SetShown(BtnCancel, !model.IsHideCancel);
    // For other types the description label is left as it was, both its text and its visibility.
    if (model.Type == MessageBoxType::Content) {
        SetText(TextDes, model.Content);
        if (engine::ui::Text* label = TextDes.Get()) label->gameObject()->SetActive(true);
    }
    SetText(TextTitle, model.Title);
    SetText(TextGet, model.TextOK);
    SetText(TextCancel, model.TextCancel);
}

void MessageBoxUI::OnClickBtnGet() { Answer(true); }
void MessageBoxUI::OnClickBtnCancel() { Answer(false); }
void MessageBoxUI::OnClickBtnClose() { Answer(false); }

// The order matters: the answered model leaves shown_ and the covered one returns before the
// callback runs. If B covered A and B's callback raises C, Show finds A on screen and stacks it,
// so A comes back after C.
void MessageBoxUI::Answer(bool ok) {
    PlayButtonSound();
    if (engine::GameObject* content = ContentShow.Get()) content->SetActive(false);
    std::shared_ptr<MessageBoxUIModel> answered = std::move(shown_);
    shown_.reset();
    if (!pending_.empty()) {
        shown_ = std::move(pending_.back());
        pending_.pop_back();
        Present(*shown_);
    }
    // Nothing was on screen, so there is no callback to run.
    if (!answered) return;
    // A copy: the callback may raise a dialog that replaces what this one held.
    const std::function<void()> callback = ok ? answered->OKCallback : answered->CloseCallback;
    if (callback) callback();
}
