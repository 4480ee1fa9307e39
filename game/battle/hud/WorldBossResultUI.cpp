/*
 * Builds the result screen of a world-boss fight and fills it when the fight ends. CreateLayout
 * wires the references while the root is inactive. Init then closes the battle, shows damage and
 * level name, empties the reward list and sends the report; what follows runs in the base class,
 * which calls back through the overridden hooks.
 */
#include "game/battle/hud/WorldBossResultUI.h"

#include "game/battle/flow/GameWorld.h"
#include "game/battle/hud/HudLayout.h"
#include "game/battle/hud/MapPassReport.h"
#include "game/core/MathUtils.h"
#include "game/data/Localisation.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/ui/hub/root/GameMenu.h"

WorldBossResultUI* WorldBossResultUI::CreateLayout(engine::Transform* parent) {
    using namespace hudlayout;
    engine::GameObject* root = Group("WorldBossResultUI", parent, {1080, 1920}, engine::Vector3(540, 960, 0));
    root->SetActive(false);
    engine::Transform* r = root->transform();
    auto* screen = root->AddComponent<WorldBossResultUI>();
    screen->TextLevelName = RefOf(Make<engine::ui::Text>("TextLevelName", r));
    screen->TextTotalDamage = RefOf(Make<engine::ui::Text>("TextTotalDamage", r));
    screen->GroupRewards = engine::Ref<engine::GameObject>(Group("GroupRewards", r, {900, 600}));
    engine::GameObject* view = Group("SVRewardItems", screen->GroupRewards->transform(), {900, 400});
    screen->SVRewardItems = RefOf(view->AddComponent<engine::ui::ScrollRect>());
    engine::GameObject* content = Group("ContentRewardItems", view->transform(), {900, 400});
    screen->ContentRewardItems = engine::Ref<engine::GameObject>(content);
    screen->SVRewardItems->content =
        engine::Ref<engine::ui::RectTransform>(content->GetComponent<engine::ui::RectTransform>());
    screen->GroupLoading = engine::Ref<engine::GameObject>(Group("GroupLoading", r));
    screen->TextLoadingContent = RefOf(Make<engine::ui::Text>("TextLoadingContent", screen->GroupLoading->transform()));
    // The click handler holds a Ref and tests it, so a click after the screen is gone does
    // nothing.
    engine::Ref<WorldBossResultUI> self(screen);
    screen->BtnClose = RefOf(MakeButton("BtnClose", r, [self] {
        if (self) self.Get()->OnClickBtnClose();
    }));
    return screen;
}

void WorldBossResultUI::Init(bool bossBeaten) {
    // Stored first, because RewardReason picks its text by this flag.
    beaten = bossBeaten;
    // The victory sound whatever the outcome.
    const std::optional<std::string> stats = FinishBattle(Texts::SoundPathWin);
    const GameWorld* world = GameWorld::Instance();
    const GameMenu* menu = GameMenu::Instance.Get();
    // Without a world the damage shows as that of 0.
    if (TextTotalDamage) TextTotalDamage->text = MathUtils::GetSpecialUnitNumber(world ? world->TotalPlayerDamage : 0, 4);
    if (TextLevelName) {
        TextLevelName->text = menu && menu->CurrentBigMapInfo ? Localisation::GetText(menu->CurrentBigMapInfo->CNShowName) : "";
    }
    // The button is hidden and the old rewards are cleared before the report goes out, so nothing
    // from an earlier showing remains while it is under way.
    SetShown(BtnClose, false);
    ClearRewards();
    SendReport(MapPassReport::ForWorldBoss(bossBeaten, stats));
}

void WorldBossResultUI::AfterClosable() { UserData::LimitTimeGiftShow(); }
