#pragma once
// The twins VictoryUI and DefeatUI: the map's name and kill count, the "map_finished" report, the
// rewards revealed one by one, one extra reward for a rewarded video on eligible maps, and the gold
// pig's savings. Where the twins differ, `victory` decides.

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/hud/MapResultUI.h"

class PassResultUI : public MapResultUI {
public:
    engine::Ref<engine::ui::Text> TextKillCount;
    // The reward area (VictoryUI's GroupNormalRewards, DefeatUI's GroupNormalReward).
    engine::Ref<engine::GameObject> RewardArea;
    engine::Ref<engine::GameObject> ExtraPAD;
    engine::Ref<engine::ui::Button> BtnExtra;
    // The extra button's ad-free display (DefeatUI's ImgAdWatch and ImgAdFree).
    engine::Ref<engine::GameObject> ImgWatch, ImgFree;
    engine::Ref<engine::ui::Text> TextAdFreeCount;
    engine::Ref<engine::ui::Button> BtnPig;
    engine::Ref<engine::ui::Text> TextGoldPig;
    engine::Ref<engine::GameObject> GroupEffectNormal, GroupEffectFull;

    // Called by the menu after it showed the screen.
    void Init();
    void OnClickBtnExtra();
    // Only the button sound.
    void OnClickBtnPig();

    // The map offers the extra reward: main and expedition maps on victory, main maps on defeat.
    bool IsMapHaveExtraReward() const;
    void CheckExtraReward();
    void FreshAdFreeShow();
    // The gold pig's step: its state, and `addProgress` of savings (capped) when asked.
    void UpdateGoldPigProgress(bool addProgress);

protected:
    explicit PassResultUI(bool isVictory) : victory(isVictory) {}
    PassResultUI(const PassResultUI& other) = default;

    // The defeat's survival and best times.
    virtual void ShowTimes() {}
    void OnReport(bool accepted, const MapPassInfo& report) override;
    void BeforeReveal() override { CheckExtraReward(); }
    void AfterClosable() override;
    void AfterCloseShown() override { CheckExtraReward(); }
    const char* RewardReason() const override;
    // Builds the widgets the twins share under `root`, with `rewardArea`, `watch` and `free` names.
    void BuildShared(engine::Transform* root, const char* rewardArea, const char* watch, const char* free);

    bool victory;
    bool extraTaken = false;

private:
    MapCategory Category() const;
};
