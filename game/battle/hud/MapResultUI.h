#pragma once
// What the victory, defeat and world-boss result screens share: the report sent on opening, the
// granted rewards shown as cells one by one, the close button half a second after the answer, and
// closing, which applies the rewards once and leaves the battle. A reply meant for an earlier opening
// of the screen is dropped.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/MapPassInfo.h"
#include "game/data/RewardInfo.h"
#include "game/ui/hub/GroupRewardItem.h"

class MapResultUI : public engine::MonoBehaviour {
public:
    engine::Ref<engine::ui::Text> TextLevelName;
    engine::Ref<engine::ui::ScrollRect> SVRewardItems;
    engine::Ref<engine::GameObject> ContentRewardItems;
    engine::Ref<engine::GameObject> GroupLoading;
    engine::Ref<engine::ui::Text> TextLoadingContent;
    engine::Ref<engine::ui::Button> BtnClose;

    // The granted rewards in order, and one cell each.
    std::vector<RewardInfo> rewardInfos;
    std::vector<engine::Ref<GroupRewardItem>> items;

    // Applies the rewards once, hides the screen and leaves the battle.
    void OnClickBtnClose();

protected:
    // Music paused, `sound` played, the battle suspended and finished; the record's text.
    std::optional<std::string> FinishBattle(const char* sound);
    // Forgets the last showing's rewards and cells.
    void ClearRewards();
    // Shows the loading group and sends the report; the answer comes to OnReport.
    void SendReport(MapPassInfo report);
    // Appends hidden cells for `rewards`; the index of the first new one.
    std::size_t AddRewards(const std::vector<RewardInfo>& rewards);
    // Waits `delay` of game time, runs BeforeReveal, then reveals the cells from `first` one by one,
    // each 0.1 s of game time after the last (drawing the list toward its end while `scroll`).
    engine::Routine DelayActiveRewards(std::size_t first, float delay, bool scroll);
    // Hides the loading group, waits 0.5 s of game time, then AfterClosable, the close button and
    // AfterCloseShown.
    engine::Routine DelayActiveClose();
    static void PlayClick();
    static void SetShown(const engine::Ref<engine::ui::Button>& button, bool shown);
    static void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);
    bool IsShown(const engine::Ref<engine::ui::Button>& button) const;

    // The report the server accepted; none until then.
    std::optional<MapPassInfo> cacheMapPassInfo;
    int opening = 0;

    // ---- What each screen adds ----
    // The server's answer to the report (accepted or not) has been turned into cells.
    virtual void OnReport(bool accepted, const MapPassInfo& report);
    virtual void BeforeReveal() {}
    // Just before and just after the close button shows.
    virtual void AfterClosable() {}
    virtual void AfterCloseShown() {}
    // The reason the rewards are applied under.
    virtual const char* RewardReason() const = 0;
    virtual bool ScrollsWhileRevealing() const { return true; }

private:
    bool closing = false;
};
