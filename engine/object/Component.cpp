/*
 * Drives a component's hooks from its state: RefreshLive compares what the component wants with
 * live_ and runs only the hooks for the difference, while DestroyNow sets removing_ and lets
 * RefreshLive stop it before OnDestroy. Hooks may delete the component, so both check that it
 * still exists before going on.
 */
#include "engine/object/Component.h"

#include <algorithm>
#include <cstdint>

#include "engine/object/RuntimeState.h"
#include "engine/object/Transform.h"

namespace engine {

bool Component::CompareTag(std::string_view tag) const { return gameObject_ && gameObject_->CompareTag(tag); }

Runtime* Component::runtime() const { return gameObject_ ? gameObject_->runtime_ : nullptr; }

void Component::OnAfterClone(const Component&, const CloneMap&) {}

void Component::RefreshLive() {
    GameObject* object = gameObject_;
    if (!object) return;
    // Still here after a callback: nothing was deleted meanwhile, or the table still has it.
    const ObjectHandle self = handle();
    const std::uint64_t endings = detail::hierarchyEndings;
    auto here = [&] { return detail::hierarchyEndings == endings || detail::ResolveObject(self) == this; };
    if (object->activeInHierarchy() && !awoken_ && !removing_) {
        // Set before Awake, so a nested RefreshLive from inside the hook does not wake it twice.
        awoken_ = true;
        SafeCall([&] { Awake(); });
        if (!here()) return;
    }
    // Worked out after Awake, which may have disabled the component or deactivated its object.
    bool want = !removing_ && object->activeInHierarchy() && WantsLive();
    if (want == live_) return;
    live_ = want;
    if (want) {
        EngineEnable();
        SafeCall([&] { OnEnable(); });
    } else {
        SafeCall([&] { OnDisable(); });
        if (here()) EngineDisable();
    }
}

void Component::DestroyNow() {
    if (removing_) return;
    removing_ = true;
    destroyed_ = true;
    Ref<Component> self(this);
    RefreshLive();
    if (!self) return;
    if (awoken_) SafeCall([&] { OnDestroy(); });
    if (!self) return;
    auto& components = gameObject_->components_;
    auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == this; });
    if (it == components.end()) return;
    // Counted so that a RefreshLive further up the stack looks its handle up again instead of
    // relying on its pointer.
    ++detail::hierarchyEndings;
    std::unique_ptr<Component> owned = std::move(*it);
    components.erase(it);
}

}  // namespace engine
