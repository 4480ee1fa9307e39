/*
 * Stateless helpers that play the button sound, announce the loading display by event, look up
 * pictures and empty list containers.
 */
#include "game/ui/hub/widgets/PopUpParts.h"

#include "engine/object/GameObject.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"

namespace popup_parts {

void PlayButtonSound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal, 1.0f, 1);
}

void ShowLoading(bool show) { EventDispatcher::TriggerEvent(Texts::EventShowLoading, show); }

std::shared_ptr<const engine::Sprite> Picture(const std::string& path) {
    if (auto sprite = engine::Sprite::Load(path)) return sprite;
    return engine::Sprite::Make(path);
}

namespace {

void ClearFrom(engine::Transform* parent, int first) {
    if (!parent) return;
    // Runs from the last child down, so removing one never shifts the indexes still to visit. With
    // first = 1 and three children it takes 2, then 1, and leaves child 0.
    for (int i = parent->childCount() - 1; i >= first; --i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        // Out of the layout now; gone at the end of the frame.
        child->SetActive(false);
        engine::Object::Destroy(child);
    }
}

}  // namespace

void ClearButFirst(engine::Transform* parent) { ClearFrom(parent, 1); }
void ClearAll(engine::Transform* parent) { ClearFrom(parent, 0); }

}  // namespace popup_parts
