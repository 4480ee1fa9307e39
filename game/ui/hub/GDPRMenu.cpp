/*
 * Builds the consent panel and carries out the player's choice. CreateLayout wires the buttons,
 * while the link listener is added in Start and taken off in OnDestroy through the id kept in
 * linkListener_.
 */
#include "game/ui/hub/GDPRMenu.h"

#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiObject.h"
#include "game/player/UserData.h"
#include "game/startup/platform/SDKHelper.h"

namespace {

template <class Widget>
engine::Ref<Widget> Add(const char* name, engine::Transform* parent) {
    return engine::Ref<Widget>(engine::ui::CreateUiObject(name, parent)->AddComponent<Widget>());
}

}  // namespace

GDPRMenu* GDPRMenu::CreateLayout(engine::Transform* parent) {
    engine::GameObject* root = engine::ui::CreateUiObject("GDPRMenu", parent);
    auto* menu = root->AddComponent<GDPRMenu>();
    menu->TextLink = Add<LinkText>("TextLink", root->transform());
    // UA and PP are the names a tap reports. LinkText::ClickLink searches for the exact text
    // "<link=UA>", so quotes or spaces inside the tag would stop the match.
    menu->TextLink->text = "<link=UA>User Agreement</link> <link=PP>Privacy Policy</link>";
    menu->BtnStart = Add<engine::ui::Button>("BtnStart", root->transform());
    Add<engine::ui::Text>("TextStart", menu->BtnStart->transform());
    menu->BtnClose = Add<engine::ui::Button>("BtnClose", root->transform());
    engine::Ref<GDPRMenu> self(menu);
    menu->BtnStart->onClick.AddListener([self] {
        if (self) self.Get()->OnClickStart();
    });
    menu->BtnClose->onClick.AddListener([self] {
        if (self) self.Get()->OnClickClose();
    });
    return menu;
}

void GDPRMenu::Start() {
    if (!TextLink) return;
    engine::Ref<GDPRMenu> self(this);
    linkListener_ = TextLink->onHrefClick.AddListener([self](const std::string& name) {
        if (self) self.Get()->OnLinkClicked(name);
    });
}

void GDPRMenu::OnDestroy() {
    // An id of 0 means Start added no listener; the label may also be gone before the panel.
    if (TextLink && linkListener_ != 0) TextLink->onHrefClick.RemoveListener(linkListener_);
}

// The agreement and the policy have no page of their own in this build.
void GDPRMenu::OnLinkClicked(const std::string&) {}

void GDPRMenu::OnClickStart() {
    SDKHelper::SetPersonalizedAdAgree(true);
    SDKHelper::LogGdprAgree();
    // The flag has to be set before SaveUserData, or the saved record would lack the consent.
    UserData::IsGDPRAgreed = true;
    UserData::SaveUserData();
    gameObject()->SetActive(false);
}

// Leaves IsGDPRAgreed as it was, so closing never counts as consent.
void GDPRMenu::OnClickClose() {
    gameObject()->SetActive(false);
    engine::Application::Quit();
}
