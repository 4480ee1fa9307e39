/*
 * Runs the pause screen laid over a battle. CreateLayout builds it switched off; Init then pauses
 * the game and fills the cells from the current hero, so it has to run at each opening. Continue
 * resumes the game and hides the screen. Quit goes through a confirm dialog, then finishes the
 * battle, reports it as broken off and leads back to the main menu.
 */
#include "game/battle/hud/SuspendUI.h"

#include <string>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "game/battle/actor/Agent.h"
#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/MapPassReport.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/core/MessageBoxUIModel.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/startup/GameLauncher.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

constexpr int kSlotsPerRow = 6;

void PlayClick() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
}

}  // namespace

SuspendUI* SuspendUI::CreateLayout(engine::Transform* parent) {
    using namespace hudlayout;
    engine::GameObject* root = Group("SuspendUI", parent, {1080, 1920}, engine::Vector3(540, 960, 0));
    root->SetActive(false);
    engine::Transform* r = root->transform();
    auto* screen = root->AddComponent<SuspendUI>();
    for (int i = 0; i < 2 * kSlotsPerRow; ++i) {
        const std::string index = std::to_string(i);
        // The index runs on through both rows, which keeps the names distinct: 0 to 5 are weapon
        // cells, 6 to 11 equipment cells.
        engine::GameObject* slot = Group("GroupPauseUIWeaponItem" + index, r);
        engine::Ref<GroupPauseUIWeaponItem> cell(
            GroupPauseUIWeaponItem::Create(slot->transform(), "GroupPauseUIWeaponItemGroupPauseUIWeaponItem" + index));
        (i < kSlotsPerRow ? screen->WeaponSlots : screen->EquipSlots).push_back(cell);
    }
    // The handlers capture this reference and test it, so a click that comes after the screen is
    // gone does nothing.
    engine::Ref<SuspendUI> self(screen);
    screen->BtnQuit = RefOf(MakeButton("BtnQuit", r, [self] {
        if (self) self.Get()->OnClickBtnQuit();
    }));
    screen->BtnMute = RefOf(MakeButton("BtnMute", r, [self] {
        if (self) self.Get()->OnClickBtnMute();
    }));
    screen->ImgIconSoundOn = engine::Ref<engine::GameObject>(Group("ImgIconSoundOn", screen->BtnMute->transform()));
    screen->ImgIconSoundOff = engine::Ref<engine::GameObject>(Group("ImgIconSoundOff", screen->BtnMute->transform()));
    screen->BtnContinue = RefOf(MakeButton("BtnContinue", r, [self] {
        if (self) self.Get()->OnClickBtnContinue();
    }));
    return screen;
}

// Clears the quitting flag as well, without which a screen that had quit one battle would ignore
// Quit in the next.
void SuspendUI::Init() {
    quitting = false;
    GameLauncher::GamePause();
    ShowSoundIcons();
    Agent* hero = GameWorld::CurrentPlayer.Get();
    static const std::vector<std::shared_ptr<EquipInfo>> none;
    // With no living hero both rows get the empty list, which resets their cells instead of
    // leaving old items in them.
    const bool live = engine::IsAlive(hero);
    UpdatePlayerSlots(live ? hero->slotWeapons : none, EquipType::Weapon);
    UpdatePlayerSlots(live ? hero->slotEquips : none, EquipType::Equip);
}

void SuspendUI::UpdatePlayerSlots(const std::vector<std::shared_ptr<EquipInfo>>& slots, EquipType type) {
    const auto& cells = type == EquipType::Weapon ? WeaponSlots : EquipSlots;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Runs over the cells, not the items: with 4 items and 6 cells, cells 4 and 5 get null,
        // and a seventh item would not be shown.
        if (GroupPauseUIWeaponItem* cell = cells[i].Get()) cell->Init(i < slots.size() ? slots[i] : nullptr);
    }
}

void SuspendUI::ShowSoundIcons() {
    const bool on = engine::AudioListener::volume() > 0;
    if (ImgIconSoundOn) ImgIconSoundOn->SetActive(on);
    if (ImgIconSoundOff) ImgIconSoundOff->SetActive(!on);
}

void SuspendUI::OnClickBtnContinue() {
    PlayClick();
    GameLauncher::GameResume();
    gameObject()->SetActive(false);
}

void SuspendUI::OnClickBtnMute() {
    PlayClick();
    // Any volume above 0 becomes 0, and 0 becomes the full 1. The icons are refreshed afterwards
    // because they read the listener's volume.
    engine::AudioListener::SetVolume(engine::AudioListener::volume() > 0 ? 0.0f : 1.0f);
    ShowSoundIcons();
}

void SuspendUI::OnClickBtnQuit() {
    PlayClick();
    auto model = std::make_shared<MessageBoxUIModel>();
    model->Content = Texts::String_QuitGameTips();
    model->TextOK = Texts::String_ExitGame();
    model->TextCancel = Texts::String_ContinueGame();
    engine::Ref<SuspendUI> self(this);
    model->OKCallback = [self] {
        if (SuspendUI* screen = self.Get()) screen->Quit();
    };
    // Cancelling only closes the dialog: the screen stays and the game stays paused.
    EventDispatcher::TriggerEvent(Texts::EventShowMessageBoxUI, true, model);
}

void SuspendUI::Quit() {
    // A repeated confirmation stops here, so the battle is finished and reported once per Init.
    if (quitting) return;
    quitting = true;
    gameObject()->SetActive(false);
    GameWorld* world = GameWorld::Instance();
    // Finishing comes before the report, which takes its result; without a world the report gets
    // an empty optional.
    std::optional<std::string> stats = world ? world->BattleFinish() : std::nullopt;
    // The callback ignores its flag, so the player returns to the main menu whether it is true or
    // false. It captures nothing and looks the menu up when it runs.
    UserData::DoMapBreakOff(MapPassReport::ForBreakOff(std::move(stats)), [](bool) {
        GameMenu* menu = GameMenu::Instance.Get();
        if (!menu) return;
        menu->LogBattleEvent(Texts::StatisticsEventBattleQuit);
        menu->DoBackToMain();
    });
}
