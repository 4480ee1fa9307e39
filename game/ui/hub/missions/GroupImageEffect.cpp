/*
 * Moves three sparkle images between random points of the object's own rectangle and fades each as
 * it nears its target, while a fourth image turns. Awake finds the images and gives each a speed,
 * Start measures the rectangle and picks the first targets, and Update does the rest from
 * moveDataList.
 */
#include "game/ui/hub/missions/GroupImageEffect.h"

#include <algorithm>

#include "engine/object/Time.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::Ref<engine::ui::Image> ImageNamed(engine::Transform* root, std::string_view name) {
    engine::Transform* found = root->FindInSubtree(name);
    return engine::Ref<engine::ui::Image>(found ? found->gameObject()->GetComponent<engine::ui::Image>() : nullptr);
}

}  // namespace

void GroupImageEffect::Awake() {
    ImgRotate = ImageNamed(transform(), "ImgRotate");
    ImgSquare = ImageNamed(transform(), "ImgSquare");
    ImgStar = ImageNamed(transform(), "ImgStar");
    ImgStarTwo = ImageNamed(transform(), "ImgStarTwo");
    // Its own stream: a sparkle never draws from the battles' seeded one.
    random.InitState(static_cast<int>(GetInstanceID()));
    ImgList = {ImgSquare, ImgStar, ImgStarTwo};
    moveDataList.clear();
    // Each image keeps its speed, 50 to 100 units a second, for good; the target stays empty until
    // Start knows the area.
    for (const auto& image : ImgList) moveDataList.push_back({image, {}, random.Range(50.0f, 100.0f), 1.0f});
}

void GroupImageEffect::Start() {
    if (auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>()) {
        const engine::Rect area = rect->rect();
        minPos = area.min();
        maxPos = area.max();
    }
    for (ImageMoveData& data : moveDataList) data.targetPosition = RandomTarget();
}

engine::Vector3 GroupImageEffect::RandomTarget() {
    return {random.Range(minPos.x, maxPos.x), random.Range(minPos.y, maxPos.y), 0.0f};
}

void GroupImageEffect::SetShow(bool show) { gameObject()->SetActive(show); }

void GroupImageEffect::Update() {
    if (engine::ui::Image* rotate = ImgRotate.Get()) rotate->transform()->Rotate({0, 0, -1});
    const float span = (maxPos - minPos).magnitude();
    // Unscaled time keeps the sparkles moving when the game's time scale is zero.
    const float step = engine::Time::unscaledDeltaTime();
    for (ImageMoveData& data : moveDataList) {
        engine::ui::Image* image = data.image.Get();
        if (!image) continue;
        engine::Transform* moved = image->transform();
        const engine::Vector3 position = moved->localPosition();
        const engine::Vector3 toTarget = data.targetPosition - position;
        const float distance = toTarget.magnitude();
        // Capped at the remaining distance, so an image lands on its target and never overshoots
        // it.
        const float travel = std::min(distance, data.moveSpeed * step);
        if (distance > 0.0f) moved->SetLocalPosition(position + toTarget * (travel / distance));
        // Fades over the last fifth of the diagonal: in a 300 by 400 area the diagonal is 500, so
        // alpha is 1 from 100 units out and 0.5 at 50.
        data.alpha = span > 0.0f ? std::clamp(distance / (0.2f * span), 0.0f, 1.0f) : 0.0f;
        // The new target is picked while the image is invisible, so the turn is not seen.
        if (distance < 1.0f) {
            data.targetPosition = RandomTarget();
            data.alpha = 0.0f;
        }
        image->color = engine::Color(1, 1, 1, data.alpha);
    }
}
