/*
 * Runs the login-tip banner as a small state machine driven by Update: first the initial delay,
 * then waiting for an idle menu and the pause between tips, then one tip from scroll to close.
 * ShowTips fills and measures the label, Scroll moves it left until it reaches its target, and
 * CloseTip hides the banner and starts the pause. A tip stays at the head of NotifyTipsSystem's
 * queue while it is on screen and is removed when it closes.
 */
#include "game/ui/hub/hub/NotifyTipsHandler.h"

#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/base/Debug.h"
#include "engine/object/Time.h"
#include "engine/ui/LayoutBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "game/core/Extensions.h"
#include "game/core/Format.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/TopUserLoginTips.h"
#include "game/meta/NotifyTipsSystem.h"
#include "game/meta/progress/ProgressTables.h"
#include "game/meta/progress/RankingSystem.h"
#include "game/ui/hub/bars/LayoutParts.h"
#include "game/ui/hub/root/GameMenu.h"

namespace {

constexpr const char* kWelcome = "欢迎 [{0}] {1} 进入游戏！";
constexpr const char* kClipShow = "NotifyTipsHandler";
constexpr const char* kClipDepart = "NotifyTipsHandler_Depart";
// The scroll begins this far left of half the mask width, so the text's front has less way to go
// before it is read.
constexpr float kStartInset = 100;
constexpr float kDepartWithin = 100;
constexpr float kCloseAfter = 0.5f;

// Another player's name must not bring markup into the label: its angle brackets become full-width.
std::string EscapeRichText(std::string_view text) {
    // Going byte by byte is fine for UTF-8: the bytes of a multi-byte character are all above 0x7F
    // and can't equal an angle bracket. Each bracket grows from one byte to three, so the reserve
    // is only a lower bound.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '<') {
            out += "\xEF\xBC\x9C";  // U+FF1C
        } else if (c == '>') {
            out += "\xEF\xBC\x9E";  // U+FF1E
        } else {
            out += c;
        }
    }
    return out;
}

// Without a menu instance the banner counts the menu as idle and may show tips.
bool MenuIdle() {
    const GameMenu* menu = GameMenu::Instance.Get();
    return !menu || menu->state == GameState::Ready;
}

}  // namespace

void NotifyTipsHandler::RegisterLayoutComponent() {
    using engine::ui::SettingKind;
    engine::ui::LayoutBuilder::RegisterComponent(
        "NotifyTipsHandler",
        {{"scrollSpeed", SettingKind::Number, {}}, {"coolDownTime", SettingKind::Number, {}}, {"initDelayTime", SettingKind::Number, {}}},
        [](engine::GameObject& object, const engine::ui::ComponentSettings& s) {
            auto* banner = object.AddComponent<NotifyTipsHandler>();
            banner->scrollSpeed = s.Number("scrollSpeed", banner->scrollSpeed);
            banner->coolDownTime = s.Number("coolDownTime", banner->coolDownTime);
            banner->initDelayTime = s.Number("initDelayTime", banner->initDelayTime);
        });
}

void NotifyTipsHandler::Awake() {
    using layout_parts::Get;
    ImgBg = layout_parts::Object(*this, "ImgBg");
    RTMask = Get<engine::ui::RectTransform>(*this, "RTMask");
    TextTips = Get<engine::ui::Text>(*this, "TextTips");
    textRect = Get<engine::ui::RectTransform>(*this, "TextTips");
    // One line that runs past the mask.
    if (engine::ui::Text* label = TextTips.Get()) label->horizontalOverflow = engine::ui::HorizontalWrapMode::Overflow;
    // The initial delay is loaded once, here, so a change of initDelayTime after Awake has no
    // effect on it.
    initDelayTimer = initDelayTime;
    layout_parts::SetShown(ImgBg, false);
}

// At most one stage advances per frame. A running tip returns before the idle check, so it
// finishes even if the menu leaves Ready.
void NotifyTipsHandler::Update() {
    // The scroll and its close run on real time, whatever the menu does.
    if (isShowing) {
        if (scrolling) {
            Scroll(engine::Time::unscaledDeltaTime());
        } else if (closeWait >= 0) {
            closeWait -= engine::Time::unscaledDeltaTime();
            if (closeWait < 0) CloseTip();
        }
        return;
    }
    // This delay runs down whatever the menu's state, while the pause below runs down only in
    // frames when the menu is idle.
    if (initDelayTimer > 0) {
        initDelayTimer -= engine::Time::deltaTime();
        return;
    }
    if (!MenuIdle()) return;
    if (coolDownTimer > 0) {
        coolDownTimer -= engine::Time::deltaTime();
        return;
    }
    std::string tip;
    // A tip that does not parse would stay first for good: it is dropped.
    while (NotifyTipsSystem::GetTips(tip)) {
        // A shown tip is left in the queue here; CloseTip removes it, so that each tip is removed
        // exactly once.
        if (ShowTips(tip)) return;
        engine::Debug::LogWarning("NotifyTipsHandler: a login tip that does not parse is dropped: " + tip);
        NotifyTipsSystem::RemoveTips();
    }
}

// Parsing comes before any change of state, so a false return leaves the banner as it was and the
// caller can go on to the next tip.
bool NotifyTipsHandler::ShowTips(const std::string& tip) {
    TopUserLoginTips record;
    try {
        record = json_record::ReadRecord<TopUserLoginTips>(json_record::ParseJson(tip, "TopUserLoginTips"), "TopUserLoginTips");
    } catch (const json_record::DataError&) {
        return false;
    }
    isPlayingExit = false;
    isShowing = true;
    std::string title;
    // An unknown ranking id leaves the title empty, and the tip is shown all the same.
    if (const auto ranking = RankingSystem::RankingTypeDicById.find(record.RankingId);
        ranking != RankingSystem::RankingTypeDicById.end() && ranking->second) {
        title = ranking->second->RealTopOneTitle();
    }
    engine::ui::Text* label = TextTips.Get();
    if (label) label->text = Format(Extensions::ToLocale(kWelcome), title, EscapeRichText(record.UserName));
    layout_parts::SetShown(ImgBg, true);
    // The new text and the now visible background have to be laid out before the widths below are
    // read; otherwise they could be those of the previous layout.
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*transform());
    textWidth = label ? engine::ui::LayoutUtility::GetPreferredWidth(*label) : 0;
    maskWidth = RTMask ? RTMask->rect().width : 0;
    startX = maskWidth * 0.5f;
    if (engine::ui::RectTransform* rect = textRect.Get()) rect->SetAnchoredPosition({startX, 0});
    // With a mask of 600 and a text of 400, startX is 300, the target is -700 and x begins at 200.
    // That is 900 units, or 6 s at the default speed of 150.
    target = -textWidth - startX;
    x = startX - kStartInset;
    scrolling = true;
    closeWait = -1;
    playedClip = kClipShow;
    if (auto* anim = GetComponent<engine::Animation>()) anim->Play(kClipShow);
    return true;
}

// The last step is clamped to the target, so the next call finds x no longer above it and ends the
// scroll. If text and mask together are no wider than kStartInset, the first call already ends it
// and the departure clip isn't played.
void NotifyTipsHandler::Scroll(float unscaledDelta) {
    if (x > target) {
        x -= scrollSpeed * unscaledDelta;
        if (x < target) x = target;
        if (engine::ui::RectTransform* rect = textRect.Get()) rect->SetAnchoredPosition({x, 0});
        // Plays the departure clip once, while the text covers its last 100 units; isPlayingExit
        // keeps the following frames from restarting it.
        if (!isPlayingExit && x - target < kDepartWithin) {
            isPlayingExit = true;
            playedClip = kClipDepart;
            if (auto* anim = GetComponent<engine::Animation>()) anim->Play(kClipDepart);
        }
        return;
    }
    scrolling = false;
    // From here Update counts closeWait down and calls CloseTip when it falls below zero. A value
    // of -1 means that no close is pending.
    closeWait = kCloseAfter;
}

void NotifyTipsHandler::CloseTip() {
    closeWait = -1;
    isShowing = false;
    layout_parts::SetShown(ImgBg, false);
    NotifyTipsSystem::RemoveTips();
    coolDownTimer = coolDownTime;
}
