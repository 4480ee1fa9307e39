#include "game/ui/hub/MessageBoxUI.h"

#include <utility>

#include "engine/ui/UiObject.h"

namespace {

template <class Widget>
engine::Ref<Widget> Add(const char* name, engine::Transform* parent) {
    return engine::Ref<Widget>(engine::ui::CreateUiObject(name, parent)->AddComponent<Widget>());
}

}  // namespace

MessageBoxUI* MessageBoxUI::CreateLayout(engine::Transform* parent) {
    engine::GameObject* root = engine::ui::CreateUiObject("MessageBoxUI", parent);
    auto* box = root->AddComponent<MessageBoxUI>();
    box->TextTitle = Add<engine::ui::Text>("TextTitle", root->transform());
    box->TextContent = Add<engine::ui::Text>("TextContent", root->transform());
    box->BtnOK = Add<engine::ui::Button>("BtnOK", root->transform());
    box->TextOK = Add<engine::ui::Text>("TextOK", box->BtnOK->transform());
    box->BtnCancel = Add<engine::ui::Button>("BtnCancel", root->transform());
    box->TextCancel = Add<engine::ui::Text>("TextCancel", box->BtnCancel->transform());
    box->BtnClose = Add<engine::ui::Button>("BtnClose", root->transform());
    engine::Ref<MessageBoxUI> self(box);
    box->BtnOK->onClick.AddListener([self] {
        if (self) self.Get()->OnClickBtnOK();
    });
    box->BtnCancel->onClick.AddListener([self] {
        if (self) self.Get()->OnClickBtnCancel();
    });
    box->BtnClose->onClick.AddListener([self] {
        if (self) self.Get()->OnClickBtnCancel();
    });
    root->SetActive(false);
    return box;
}

void MessageBoxUI::Init(std::shared_ptr<MessageBoxUIModel> shown) {
    model = std::move(shown);
    if (!model) return;
    if (TextTitle) TextTitle->text = model->Title;
    if (TextContent) TextContent->text = model->Content;
    if (TextOK) TextOK->text = model->TextOK;
    if (TextCancel) TextCancel->text = model->TextCancel;
    if (BtnCancel) BtnCancel->gameObject()->SetActive(!model->IsHideCancel);
    if (BtnClose) BtnClose->gameObject()->SetActive(!model->IsHideClose);
}

void MessageBoxUI::OnClickBtnOK() {
    std::shared_ptr<MessageBoxUIModel> answered = std::exchange(model, nullptr);
    gameObject()->SetActive(false);
    if (answered && answered->OKCallback) answered->OKCallback();
}

void MessageBoxUI::OnClickBtnCancel() {
    std::shared_ptr<MessageBoxUIModel> answered = std::exchange(model, nullptr);
    gameObject()->SetActive(false);
    if (answered && answered->CloseCallback) answered->CloseCallback();
}
