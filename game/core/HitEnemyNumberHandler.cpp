/*
 * Init sets the text, pushes the body and starts a coroutine that scales the object up, then down,
 * then returns it to the pool. Awake only looks up references the template left unset.
 */
#include "game/core/HitEnemyNumberHandler.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/object/CloneMap.h"
#include "game/core/Format.h"
#include "game/core/GamePoolManager.h"

void HitEnemyNumberHandler::Awake() {
    if (!TextDamage) TextDamage = engine::Ref<engine::ui::Text>(GetComponentInChildren<engine::ui::Text>(true));
    if (!rb) rb = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void HitEnemyNumberHandler::OnAfterClone(const engine::Component&, const engine::CloneMap& map) {
    TextDamage = map.Remap(TextDamage);
    rb = map.Remap(rb);
}

void HitEnemyNumberHandler::Init(bool isHeadKill, float damage) {
    if (engine::ui::Text* text = TextDamage.Get()) {
        text->text = Format("{0:F0}", damage);
        text->color = isHeadKill ? headKillColor : engine::Color::white;
        text->fontSize = isHeadKill ? 150 : 130;
    }
    const float a = isHeadKill ? 1.2f : 1.0f;
    // A head kill gets 960 to 984 upwards and 120 to 144 sideways; the sideways sign is then an
    // even draw.
    forceTemp.y = a * engine::Random::Range(800.0f, 820.0f);
    forceTemp.x = a * engine::Random::Range(100.0f, 120.0f);
    if (engine::Random::value() <= 0.5f) forceTemp.x = -forceTemp.x;
    if (engine::Rigidbody* body = rb.Get()) {
        // Without this a reused body would add the push to the speed left from its last throw.
        body->velocity = engine::Vector3();
        body->AddForce(forceTemp);
    }
    // One pop at a time: a reused text starts its sequence afresh.
    StopAllRoutines();
    StartRoutine(PopAndShrink(1.2f * a));
}

engine::Routine HitEnemyNumberHandler::PopAndShrink(float peak) {
    co_await ScaleTo(engine::Vector3(peak, peak, peak), 0.1f);
    co_await ScaleTo(engine::Vector3(0.001f, 0.001f, 0.001f), 0.6f);
    GamePoolManager::instance.Despawn(gameObject(), 0, true);
}

engine::Routine HitEnemyNumberHandler::ScaleTo(engine::Vector3 target, float seconds) {
    // Init does not reset the scale, so the pop begins from whatever the last use left.
    const engine::Vector3 start = transform()->localScale();
    float elapsed = 0;
    while (elapsed < seconds) {
        co_await engine::WaitForNextFrame();
        elapsed += engine::Time::deltaTime();
        // The cap at 1 makes the last step land on the target even when a long frame overshoots
        // the duration.
        transform()->SetLocalScale(engine::Vector3::Lerp(start, target, std::min(elapsed / seconds, 1.0f)));
    }
}
