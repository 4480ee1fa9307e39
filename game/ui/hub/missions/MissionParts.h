#pragma once
// What the mission, newbie and sign-in screens share: widgets found by name, lists rebuilt from their
// template child, looping cell animations, the button sound and the busy indicator.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/Animation.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "game/data/RewardInfo.h"
#include "game/ui/hub/bars/LayoutParts.h"

namespace mission_parts {

using layout_parts::Find;
using layout_parts::Get;
// A widget object by name; empty when missing.
inline engine::Ref<engine::GameObject> Widget(const engine::Component& screen, std::string_view name) {
    return layout_parts::Object(screen, name);
}
using layout_parts::SetShown;

void PlayButtonSound();
void ShowLoading(bool show);
// The sprite at a resource path, or a stand-in named after it.
std::shared_ptr<const engine::Sprite> SpriteAt(const std::string& path);
// The UI root's grey material; none without a root.
std::shared_ptr<engine::Material> GrayMaterial();
// The badges again, through the UI root.
void RefreshRedDots();

// Destroys the children of `content` from the last down to index `keep` (the first `keep` stay).
void ClearFrom(engine::GameObject* content, int keep);
// A shown copy of the first child of `content`, added last; none without a child.
engine::GameObject* CopyTemplate(engine::GameObject* content);
// The row at `position` below the template: the copy already there, shown, or a new one. Lists that
// are rebuilt often reuse their rows instead of making them again.
engine::GameObject* RowAt(engine::GameObject* content, int position);
// Hides the rows from `position` on (they wait for the next rebuild).
void HideFrom(engine::GameObject* content, int position);
// The first child of `content`, to which its cell component is added once.
engine::GameObject* TemplateOf(engine::GameObject* content);

// Binds the button on `object` to `click` while `owner` lives.
template <class T>
void Bind(T& owner, engine::GameObject* object, void (T::*click)()) {
    auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr;
    if (!button) return;
    engine::Ref<T> self(&owner);
    button->onClick.AddListener([self, click] {
        if (T* live = self.Get()) (live->*click)();
    });
}
template <class T>
void Bind(T& owner, std::string_view name, void (T::*click)()) {
    Bind(owner, Find(owner, name), click);
}

// The object's animation player, made with these clips (looping when `loop`) when it has none.
engine::Animation* PlayerOf(engine::GameObject& object, std::initializer_list<const char*> clips, bool loop);
// Runs the player's first clip in a loop, or stops it.
void SetLooping(const engine::Ref<engine::Animation>& player, bool on);
// The small info box over `anchor` with the reward's name and description.
void ShowSmallInfoBox(engine::GameObject* anchor, const RewardInfo& reward);
// "3/5".
std::string ProgressText(int progress, int count);
// progress / count, 0 for a count of 0.
float Fraction(int progress, int count);

}  // namespace mission_parts
