/*
 * Staggers the appearance of a set of objects: OnEnable hides each one and starts a separate
 * ShowAfter routine for it, so the delays run side by side, not one after another.
 */
#include "game/ui/hub/components/DelayActive.h"

#include "engine/routine/Waits.h"

namespace {

engine::Routine ShowAfter(engine::Ref<engine::GameObject> object, float delay) {
    if (delay > 0) co_await engine::WaitForSeconds(delay);
    // Looked up only after the wait, as the object may be gone by then.
    if (engine::GameObject* live = object.Get()) live->SetActive(true);
}

}  // namespace

void DelayActive::OnEnable() {
    for (std::size_t i = 0; i < Gos.size(); ++i) {
        engine::GameObject* object = Gos[i].Get();
        if (!object) continue;
        object->SetActive(false);
        StartRoutine(ShowAfter(Gos[i], i < Delays.size() ? Delays[i] : 0.0f));
    }
}
