#pragma once
// The tutorial guide: steps chained by predecessor, started by the events the screens and the battle
// raise, shown by the menu's guide panel, and saved with the player's record. Main thread only.

#include <functional>
#include <map>
#include <string>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/data/Condition.h"
#include "game/data/GuideEvent.h"
#include "game/data/GuideObject.h"
#include "game/data/GuideSpecialAction.h"
#include "game/data/GuideStaticData.h"
#include "game/player/GuideInfo.h"

class GuidePanel;

class GuideManager {
public:
    // What the guide asks of the systems above it; each installed by its owner.
    struct Links {
        // The menu closes the screens that would cover the highlighted target.
        std::function<void()> CloseUIByGuide;
        // The menu's rating panel, after the step that asks for it.
        std::function<void()> CheckRateShown;
        // An analytics event with its pairs.
        std::function<void(const std::string& name, const std::map<std::string, std::string>& pairs)> LogEvent;
        std::function<void(bool)> SetAddUpMonthCardAutoOpen;
    };
    static inline Links links;

    static GuideManager& Instance();

    // Copied from the private flag once a frame (OnUpdate).
    bool IsGuiding = false;
    std::map<GuideObject, engine::Ref<engine::GameObject>> GuideObjectDic;
    GuideSpecialAction CurrentSpecialAction = GuideSpecialAction::None;
    // The menu's guide layer.
    engine::Ref<GuidePanel> Panel;

    void OnGuideEvent(GuideEvent e);
    void OnUpdate() { IsGuiding = guiding_; }
    void TriggerGuide(GuideInfo& info);
    void FinishedGuide(int id, GuideInfo& info, bool jump);
    void JumpGuide(GuideInfo& info);
    const GuideInfo* CurrentInfo() const { return currentInfo_; }

    // The first table row with the step's id; none when no row has it.
    static const GuideStaticData* FindRow(int id);
    // Back to the start-up state (tests, and a new login).
    void Reset();

private:
    GuideManager() = default;
    void TriggerGuideAtOnce();

    bool guiding_ = false;
    GuideInfo* currentInfo_ = nullptr;
};
