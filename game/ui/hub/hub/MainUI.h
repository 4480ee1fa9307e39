#pragma once
// The main tab of the menu: the chosen chapter with its scenery, title and best survival time, the
// season battle-pass strip, the start button and the entry buttons to the other screens, each with its
// visibility rule and its badge. A click raises the open event of its screen; the start button begins a
// main-chapter battle through the map-start request and the UI root's battle entry.

#include <string>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/DateTime.h"

class MainUI : public engine::MonoBehaviour {
public:
    // ---- Called by the UI root ----
    // The chapter, the battle-pass strip and the buttons afresh, then the panel visible and live.
    void Init();
    // Another tab is in front: invisible and deaf to input, yet alive (badges stay current).
    void OnHide();
    // Times each ran, for the root's own checks.
    int InitCount = 0;
    int HideCount = 0;

    // ---- Refreshes ----
    // The chapter at the selected index: scenery, "N.name", best survival time or cleared.
    void OnUpdateSelectedBigMap();
    void SeasonBattlePassShow();
    // Every button's visibility, the limited-time gift countdown, the month card, the event entries
    // and the notice button.
    void UpdateBtns();
    // Every badge copies its flag(s).
    void UpdateRedDot();
    // A level-up may have opened the hopeless or the defense mode.
    void OpenLevelUpUI();
    void UpdateNoticeUI();
    void ShowNoticeUI(bool isShow);

    // ---- Clicks (each bound to its button by name) ----
    void OnClickBtnPlay();
    void OnClickBtnMonthCardPopUp();
    void OnClickBtnCreateShortcut();

    // The limited-time gift countdown: whole hours (days counted in) and minutes, " {0:D2}时{1:D2}分".
    static std::string LimitTimeGiftText(double remainingSeconds);
    // The month card's days shown: the low card's, unless it is below 1 or below the senior card's.
    static int MonthCardDays(int lowDays, int seniorDays);
    // Whether an event's configured end time is unset or lies after `now`.
    static bool NotEnded(const std::string& endTime, const DateTime& now);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::GameObject* Part(const char* name) const;
    void Show(const char* name, bool shown) const;
    void SetText(const char* name, const std::string& text) const;
    void RefreshModeGroups();
    void CloseAct();
    void OnMapStarted(bool success, const struct MapStartResponse* reply, int mapIndex);
    void Listen(bool add);

    engine::Ref<engine::ui::CanvasGroup> group_;
    // A start whose reply has not come: a second tap would enter twice.
    bool starting_ = false;
};

// The notice and redeem-code pop-ups the hub drives itself.
class NoticePopUpUI : public engine::MonoBehaviour {
public:
    void Init(std::string title, std::string content) {
        Title = std::move(title);
        Content = std::move(content);
    }
    std::string Title, Content;
};
class ExchangePopUpUI : public engine::MonoBehaviour {};
