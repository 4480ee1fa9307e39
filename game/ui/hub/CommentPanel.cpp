/*
 * Builds the rating panel and keeps its bookkeeping in static UserData fields, which outlive the
 * panel. Init counts a showing and marks today as used; two paths end the offer by setting
 * IsNewRateShown: reaching the limit there, or a tap on "Yes".
 */
#include "game/ui/hub/CommentPanel.h"

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/ui/UiObject.h"
#include "game/core/AudioController.h"
#include "game/data/StaticDatas.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/startup/platform/AndroidActivity.h"

namespace {

// Creates a child object with the widget on it and hands back a Ref, so the panel's fields do not
// own the widget.
template <class Widget>
engine::Ref<Widget> Add(const char* name, engine::Transform* parent) {
    return engine::Ref<Widget>(engine::ui::CreateUiObject(name, parent)->AddComponent<Widget>());
}

void ButtonSound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
}

}  // namespace

CommentPanel* CommentPanel::CreateLayout(engine::Transform* parent) {
    engine::GameObject* root = engine::ui::CreateUiObject("CommentPanel", parent);
    auto* panel = root->AddComponent<CommentPanel>();
    panel->TextTitle = Add<engine::ui::Text>("TextTitle", root->transform());
    panel->TextContent = Add<engine::ui::Text>("TextContent", root->transform());
    panel->BtnYes = Add<engine::ui::Button>("BtnYes", root->transform());
    Add<engine::ui::Text>("TextYes", panel->BtnYes->transform());
    panel->BtnNo = Add<engine::ui::Button>("BtnNo", root->transform());
    Add<engine::ui::Text>("TextNo", panel->BtnNo->transform());
    // The listeners hold a Ref instead of a raw pointer, and test it, so a click after the panel
    // is destroyed does nothing.
    engine::Ref<CommentPanel> self(panel);
    panel->BtnYes->onClick.AddListener([self] {
        if (self) self.Get()->OnClickYes();
    });
    panel->BtnNo->onClick.AddListener([self] {
        if (self) self.Get()->OnClickNo();
    });
    root->SetActive(false);
    return panel;
}

void CommentPanel::Init() {
    ++UserData::NewRatePanelShowTimes;
    UserData::IsRateShownToday = true;
    // The count is raised first, so this showing is included: with a limit of 3, the third call
    // takes 2 to 3 and ends the offer.
    if (UserData::NewRatePanelShowTimes >= StaticDatas::RateMaxTimes) UserData::IsNewRateShown = true;
}

void CommentPanel::OnClickNo() {
    ButtonSound();
    gameObject()->SetActive(false);
}

void CommentPanel::OnClickYes() {
    ButtonSound();
    // A store page that cannot open is the Android side's error; the offer ends all the same.
    if (sdk::android::IActivity* activity = AndroidActivity::Current()) {
        activity->StartViewIntent("market://details?id=" + engine::Application::identifier());
    } else {
        engine::Debug::LogWarning("CommentPanel: no Android activity to open the store page");
    }
    gameObject()->SetActive(false);
    // Set on both branches above, with or without an activity.
    UserData::IsNewRateShown = true;
}
