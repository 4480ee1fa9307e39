#pragma once
// The main menu's one-line banner: while the menu is idle it takes the queued top-player login tips one
// at a time and scrolls each welcome text from right to left, with a pause between tips. The delays
// run on the game clock; the scroll and its close on real time, so a running tip ends in a pause.

#include <string>

#include "engine/object/MonoBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class NotifyTipsHandler : public engine::MonoBehaviour {
public:
    NotifyTipsHandler() = default;
    NotifyTipsHandler(const NotifyTipsHandler& other) = default;

    // Lets layouts attach it as "NotifyTipsHandler" (settings scrollSpeed, coolDownTime, initDelayTime).
    static void RegisterLayoutComponent();

    void Init() {}

    engine::Ref<engine::GameObject> ImgBg;
    engine::Ref<engine::ui::RectTransform> RTMask, textRect;
    engine::Ref<engine::ui::Text> TextTips;

    bool isShowing = false;
    bool isPlayingExit = false;
    float scrollSpeed = 150;
    float textWidth = 0;
    float maskWidth = 0;
    float startX = 0;
    float coolDownTime = 1;
    float coolDownTimer = 0;
    float initDelayTime = 1;
    float initDelayTimer = 0;
    // The clip last played ("NotifyTipsHandler", "NotifyTipsHandler_Depart").
    std::string playedClip;

protected:
    void Awake() override;
    void Update() override;

private:
    // False when the tip does not parse.
    bool ShowTips(const std::string& tip);
    void Scroll(float unscaledDelta);
    void CloseTip();

    bool scrolling = false;
    float x = 0;
    float target = 0;
    float closeWait = -1;
};
