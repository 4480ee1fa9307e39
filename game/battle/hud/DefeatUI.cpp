/*
 * Builds the defeat screen's widgets and fills in its time texts. The duration comes from the
 * current world and the best time from the player's record for the current big map.
 */
#include "game/battle/hud/DefeatUI.h"

#include <cmath>

#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/HudLayout.h"
#include "game/core/Saturating.h"
#include "game/player/UserData.h"
#include "game/server/GameHelper.h"
#include "game/ui/hub/root/GameMenu.h"

DefeatUI* DefeatUI::CreateLayout(engine::Transform* parent) {
    using namespace hudlayout;
    engine::GameObject* root = Group("DefeatUI", parent, {1080, 1920}, engine::Vector3(540, 960, 0));
    root->SetActive(false);
    auto* screen = root->AddComponent<DefeatUI>();
    engine::Transform* r = root->transform();
    screen->BuildShared(r, "GroupNormalReward", "ImgAdWatch", "ImgAdFree");
    screen->TextTime = RefOf(Make<engine::ui::Text>("TextTime", r));
    screen->TextBestTime = RefOf(Make<engine::ui::Text>("TextBestTime", r));
    screen->TextNewRecord = engine::Ref<engine::GameObject>(Group("TextNewRecord", r));
    return screen;
}

void DefeatUI::ShowTimes() {
    const GameWorld* world = GameWorld::Instance();
    const GameMenu* menu = GameMenu::Instance.Get();
    const float duration = world ? world->BattleDuration : 0.0f;
    // Stays 0 when there is no menu, no current map or no record for that map; the new-record mark
    // then shows for any duration from 0 up.
    int best = 0;
    if (menu && menu->CurrentBigMapInfo) {
        auto found = UserData::LevelAliveTimeDic.find(menu->CurrentBigMapInfo->Id);
        if (found != UserData::LevelAliveTimeDic.end()) best = found->second;
    }
    if (TextTime) TextTime->text = GameHelper::GetTimeString(duration);
    if (TextBestTime) TextBestTime->text = GameHelper::GetTimeString(static_cast<float>(best));
    // The menu raised the stored best to this battle's whole seconds before the screen opened.
    SetShown(TextNewRecord, SaturatingCast<int>(std::floor(duration)) >= best);
}
