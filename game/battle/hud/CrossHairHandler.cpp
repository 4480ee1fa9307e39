/*
 * Turns one number, currentScale, into the size and spread of the cross hair's parts. Fire events
 * raise it as far as MaxScale, LateUpdate lowers it towards 1, and both hand the result to Apply.
 * The spread is measured from the rest positions that Start records.
 */
#include "game/battle/hud/CrossHairHandler.h"

#include <algorithm>

#include "engine/object/Time.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

void CrossHairHandler::Awake() {
    EventDispatcher::AddEventListener(Texts::EventDoFire, this, &CrossHairHandler::OnFire);
    EventDispatcher::AddEventListener(Texts::EventOnEnterAim, this, &CrossHairHandler::OnEnterAim);
    EventDispatcher::AddEventListener(Texts::EventOnExitAim, this, &CrossHairHandler::OnExitAim);
    EventDispatcher::AddEventListener(Texts::EventOnKill, this, &CrossHairHandler::OnKill);
}

// Has to mirror Awake pair by pair, or the dispatcher would keep a listener for a destroyed
// object.
void CrossHairHandler::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventDoFire, this, &CrossHairHandler::OnFire);
    EventDispatcher::RemoveEventListener(Texts::EventOnEnterAim, this, &CrossHairHandler::OnEnterAim);
    EventDispatcher::RemoveEventListener(Texts::EventOnExitAim, this, &CrossHairHandler::OnExitAim);
    EventDispatcher::RemoveEventListener(Texts::EventOnKill, this, &CrossHairHandler::OnKill);
}

void CrossHairHandler::Start() {
    startPositions.clear();
    for (const auto& rect : ChangePositionTransforms) {
        const engine::ui::RectTransform* live = rect.Get();
        // An unset entry still adds a value, so index i means the same part in both lists.
        startPositions.push_back(live ? live->transform()->localPosition() : engine::Vector3::zero);
    }
}

void CrossHairHandler::OnFire() {
    if (currentScale >= MaxScale) return;
    // With the default speeds, a fire event in a 0.02 s frame adds 0.04 and LateUpdate takes 0.02
    // back, so the net gain is 0.02.
    currentScale = std::min(currentScale + EnlargeSpeed * engine::Time::deltaTime(), MaxScale);
    Apply();
}

void CrossHairHandler::LateUpdate() {
    // The last shrink lands on exactly 1 and is applied; after that, idle frames stop here.
    if (currentScale <= 1.0f) return;
    currentScale = std::max(currentScale - ShrinkSpeed * engine::Time::deltaTime(), 1.0f);
    Apply();
}

void CrossHairHandler::Apply() {
    for (const auto& scaled : ChangeScaleTransforms) {
        if (engine::Transform* t = scaled.Get()) t->SetLocalScale(engine::Vector3(currentScale, currentScale, currentScale));
    }
    // Parts added after Start have no rest position and are not moved.
    const std::size_t count = std::min(ChangePositionTransforms.size(), startPositions.size());
    for (std::size_t i = 0; i < count; ++i) {
        engine::ui::RectTransform* rect = ChangePositionTransforms[i].Get();
        if (!rect) continue;
        engine::Transform* t = rect->transform();
        // Computed from the rest position each time, so no drift builds up. A part 20 high at
        // scale 1.5 sits 10 out.
        t->SetLocalPosition(startPositions[i] + t->up() * rect->rect().height * (currentScale - 1.0f));
    }
}

void CrossHairHandler::OnEnterAim(engine::GameObject*) {
    for (const auto& image : ImgsOnAim) {
        if (engine::ui::Image* live = image.Get()) live->color = engine::Color::red;
    }
}

void CrossHairHandler::OnExitAim() {
    for (const auto& image : ImgsOnAim) {
        if (engine::ui::Image* live = image.Get()) live->color = engine::Color::white;
    }
}

void CrossHairHandler::OnKill() {
    if (engine::Animation* animation = AnimationKill.Get()) animation->Play();
}
