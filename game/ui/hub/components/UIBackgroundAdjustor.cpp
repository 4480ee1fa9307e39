/*
 * Keeps a background's size matched to the screen by comparing width-to-height ratios. Awake takes
 * the reference resolution and the image's own size once, and each later fit starts from those
 * stored values, so repeated screen changes do not compound. LateUpdate only compares the screen
 * size and leaves the work to Adjust, which applies the pure function Fit.
 */
#include "game/ui/hub/components/UIBackgroundAdjustor.h"

#include "engine/object/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/hub/root/GameMenu.h"

engine::Vector2 UIBackgroundAdjustor::Fit(engine::Vector2 size, engine::Vector2 reference, engine::Vector2 screen) {
    // Heights are divisors below; the negated tests also turn away NaN.
    if (!(size.y > 0) || !(reference.y > 0) || !(screen.y > 0)) return size;
    const float aspect = size.x / size.y;
    const float s = screen.x / screen.y;
    const float r = reference.x / reference.y;
    if (s > r) {
        // An image already at least as wide in shape as the screen covers it at its own size.
        if (!(s > aspect)) return size;
        // For an image of 1080x1920 and a screen of ratio 1.125: 1.125 / 0.5625 * 1080 = 2160
        // wide, then 3840 high.
        const float width = s / aspect * size.x;
        return {width, width / aspect};
    }
    // With a reference ratio of 0.5625 and a screen of 0.45, a height of 1920 becomes 1.25 * 1920
    // = 2400.
    const float height = r / s * size.y;
    return {height * aspect, height};
}

void UIBackgroundAdjustor::Awake() {
    const engine::ui::CanvasScaler* scaler = nullptr;
    if (const GameMenu* menu = GameMenu::Instance.Get()) scaler = menu->GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) scaler = gameObject()->GetComponentInParent<engine::ui::CanvasScaler>(true);
    referenceSize = scaler ? scaler->referenceResolution : engine::Vector2(100, 100);
    // Must be read before Adjust, which overwrites sizeDelta.
    if (const auto* rect = GetComponent<engine::ui::RectTransform>()) {
        width = rect->sizeDelta.x;
        height = rect->sizeDelta.y;
        aspect = height > 0 ? width / height : 1;
    }
    Adjust();
}

void UIBackgroundAdjustor::LateUpdate() {
    const engine::Vector2 now(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    if (now != screenSize) Adjust();
}

void UIBackgroundAdjustor::Adjust() {
    screenSize = engine::Vector2(static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (!rect) return;
    rect->sizeDelta = Fit({width, height}, referenceSize, screenSize);
}
