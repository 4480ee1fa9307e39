#pragma once
// The pause screen: the game stands while it shows the hero's weapons and equipment with their levels.
// From it the player resumes, switches the sound off or on (not stored: leaving the battle turns it on
// again), or quits after a confirmation: the battle is reported as broken off and the player returns
// to the main screen without rewards, whatever the server answers.

#include <array>
#include <memory>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "game/battle/hud/GroupPauseUIWeaponItem.h"
#include "game/data/EquipInfo.h"
#include "game/data/EquipType.h"

class SuspendUI : public engine::MonoBehaviour {
public:
    // Builds the screen under `parent`, inactive, with every reference set.
    static SuspendUI* CreateLayout(engine::Transform* parent);

    engine::Ref<engine::ui::Button> BtnQuit, BtnMute, BtnContinue;
    engine::Ref<engine::GameObject> ImgIconSoundOn, ImgIconSoundOff;
    // Cells 0..5 and 6..11.
    std::vector<engine::Ref<GroupPauseUIWeaponItem>> WeaponSlots, EquipSlots;

    // Called by the menu after it showed the screen: the game pauses.
    void Init();
    // Cell i of the row shows the i-th skill, or stays empty.
    void UpdatePlayerSlots(const std::vector<std::shared_ptr<EquipInfo>>& slots, EquipType type);
    void OnClickBtnContinue();
    void OnClickBtnMute();
    void OnClickBtnQuit();

private:
    void ShowSoundIcons();
    void Quit();
    bool quitting = false;
};
