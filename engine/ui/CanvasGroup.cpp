#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine::ui {
namespace {

// Calls visit for each enabled group from `object` upwards until it returns false or a group
// ignores the ones above it.
template <class Visit>
void WalkGroups(const GameObject* object, Visit visit) {
    std::vector<CanvasGroup*> groups;
    for (const Transform* at = object ? object->transform() : nullptr; at; at = at->parent()) {
        at->gameObject()->GetComponents(groups);
        bool stop = false;
        for (const CanvasGroup* group : groups) {
            if (!group->enabled()) continue;
            if (!visit(*group)) return;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) return;
    }
}

}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    bool allowed = true;
    WalkGroups(object, [&](const CanvasGroup& group) {
        allowed = group.interactable;
        return allowed;
    });
    return allowed;
}

float CanvasGroup::CombinedAlpha(const GameObject* object) {
    float alpha = 1.0f;
    WalkGroups(object, [&](const CanvasGroup& group) {
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

}  // namespace engine::ui
