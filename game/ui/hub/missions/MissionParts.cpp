/*
 * Holds the helpers the mission screens build their lists and cells with. A list container keeps
 * its template as child 0, and rows are copies placed after it. One way to rebuild is to destroy
 * the old copies with ClearFrom and call CopyTemplate again; the other is to walk positions with
 * RowAt and hide the surplus with HideFrom. Sounds, the loading indicator and info boxes go out
 * through the audio controller or as events.
 */
#include "game/ui/hub/missions/MissionParts.h"

#include <unordered_map>

#include "engine/animation/AnimationClip.h"
#include "engine/object/Object.h"
#include "engine/object/Transform.h"
#include "engine/render/Sprite.h"
#include "game/core/AudioController.h"
#include "game/core/EventDispatcher.h"
#include "game/data/Texts.h"
#include "game/ui/hub/root/GameMenu.h"

namespace mission_parts {

void PlayButtonSound() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal, 1.0f, 1);
}

void ShowLoading(bool show) { EventDispatcher::TriggerEvent(Texts::EventShowLoading, show); }

std::shared_ptr<const engine::Sprite> SpriteAt(const std::string& path) {
    // Rows ask for the same few pictures; a lookup by path costs a resource search each time.
    static std::unordered_map<std::string, std::shared_ptr<const engine::Sprite>> seen;
    if (auto found = seen.find(path); found != seen.end()) return found->second;
    auto sprite = engine::Sprite::Load(path);
    if (!sprite) sprite = engine::Sprite::Make(path);
    seen.emplace(path, sprite);
    return sprite;
}

std::shared_ptr<engine::Material> GrayMaterial() {
    GameMenu* menu = GameMenu::Instance.Get();
    return menu ? menu->UIGrayMat : nullptr;
}

void RefreshRedDots() { GameMenu::UpdateRedDot(); }

void ClearFrom(engine::GameObject* content, int keep) {
    if (!content) return;
    engine::Transform* parent = content->transform();
    // Runs backwards because detaching a child shifts the ones after it. With 5 children and keep
    // 2, it removes 4, 3 and 2.
    for (int i = parent->childCount() - 1; i >= keep; --i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        // Out of the list at once: the copies made next are counted from the template.
        child->SetActive(false);
        child->transform()->SetParent(nullptr);
        engine::Object::Destroy(child);
    }
}

engine::GameObject* TemplateOf(engine::GameObject* content) {
    if (!content || content->transform()->childCount() == 0) return nullptr;
    return content->transform()->GetChild(0)->gameObject();
}

engine::GameObject* CopyTemplate(engine::GameObject* content) {
    engine::GameObject* original = TemplateOf(content);
    if (!original) return nullptr;
    engine::GameObject* copy = engine::Object::Instantiate(original, content->transform());
    copy->SetActive(true);
    return copy;
}

// Child 0 is the template, so position 0 is child 1. With a template and 3 rows, position 2 reuses
// child 3 and position 3 makes a copy. Ask for positions in rising order from 0, since a new copy
// goes to the end. A reused row still shows its former entry until its cell is initialised again.
engine::GameObject* RowAt(engine::GameObject* content, int position) {
    if (!content) return nullptr;
    engine::Transform* parent = content->transform();
    if (position + 1 < parent->childCount()) {
        engine::GameObject* row = parent->GetChild(position + 1)->gameObject();
        row->SetActive(true);
        return row;
    }
    return CopyTemplate(content);
}

void HideFrom(engine::GameObject* content, int position) {
    if (!content) return;
    engine::Transform* parent = content->transform();
    for (int i = position + 1; i < parent->childCount(); ++i) parent->GetChild(i)->gameObject()->SetActive(false);
}

engine::Animation* PlayerOf(engine::GameObject& object, std::initializer_list<const char*> clips, bool loop) {
    auto* animation = object.GetComponent<engine::Animation>();
    // A player already on the object is returned as it is; `clips` and `loop` then have no effect.
    if (!animation) {
        animation = object.AddComponent<engine::Animation>();
        animation->playAutomatically = false;
        for (const char* name : clips) animation->AddClip(std::make_shared<engine::AnimationClip>(name, 0.5f, loop), name);
        if (engine::AnimationState* first = animation->GetState(0)) animation->clip = first->clip();
    }
    return animation;
}

// The looping itself comes from the clip's own flag, set when PlayerOf makes it; this only starts
// or stops playback.
void SetLooping(const engine::Ref<engine::Animation>& player, bool on) {
    engine::Animation* animation = player.Get();
    if (!animation) return;
    if (on) {
        animation->SetEnabled(true);
        animation->Play();
    } else {
        animation->Stop();
        animation->SetEnabled(false);
    }
}

void ShowSmallInfoBox(engine::GameObject* anchor, const RewardInfo& reward) {
    if (!anchor) return;
    EventDispatcher::TriggerEvent(Texts::EventOnShowSmallInfoBox, reward.RealName(), reward.RealDesc(),
                                  anchor->transform()->position());
}

std::string ProgressText(int progress, int count) { return std::to_string(progress) + "/" + std::to_string(count); }

float Fraction(int progress, int count) {
    // The result is not clamped: 3 of 5 gives 0.6, 7 of 5 gives 1.4.
    return count == 0 ? 0.0f : static_cast<float>(progress) / static_cast<float>(count);
}

}  // namespace mission_parts
