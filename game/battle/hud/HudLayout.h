#pragma once
// Building the battle screens' widget trees in code: named objects under a parent, so the UI driver
// finds them by the names the screens' fields carry. Internal to the battle screens.

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObject.h"
#include "game/core/AudioController.h"
#include "game/data/Texts.h"

namespace hudlayout {

inline engine::GameObject* Group(const std::string& name, engine::Transform* parent, engine::Vector2 size = {100, 100},
                                 engine::Vector3 at = {}) {
    engine::GameObject* object = engine::ui::CreateUiObject(name, parent);
    auto* rect = object->GetComponent<engine::ui::RectTransform>();
    rect->sizeDelta = size;
    object->transform()->SetLocalPosition(at);
    return object;
}

template <class Widget>
Widget* Make(const std::string& name, engine::Transform* parent, engine::Vector2 size = {100, 40}) {
    return Group(name, parent, size)->AddComponent<Widget>();
}

inline engine::ui::Button* MakeButton(const std::string& name, engine::Transform* parent, std::function<void()> onClick) {
    auto* button = Make<engine::ui::Button>(name, parent);
    button->onClick.AddListener(std::move(onClick));
    return button;
}

template <class T>
engine::Ref<T> RefOf(T* widget) {
    return engine::Ref<T>(widget);
}

// Small shared steps of the screens' handlers.
inline void PlayClick() {
    if (AudioController* audio = AudioController::Instance.Get()) audio->SoundPlay(Texts::SoundPathBtnNormal);
}

// Shows or hides a live object or widget; nothing for a dead one.
template <class T>
void SetShown(const engine::Ref<T>& widget, bool shown) {
    if (T* live = widget.Get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>) live->SetActive(shown);
        else live->gameObject()->SetActive(shown);
    }
}

inline bool Listed(const std::optional<std::vector<int>>& ids, int id) {
    return ids && std::find(ids->begin(), ids->end(), id) != ids->end();
}

// `dir` followed by the id, written into `into`, which keeps its room: a sprite path built on every
// opening of a screen allocates nothing once warm.
inline const std::string& IdPath(std::string& into, std::string_view dir, int id) {
    char digits[12];
    const auto written = std::to_chars(digits, digits + sizeof digits, id);
    into.assign(dir);
    into.append(digits, written.ptr);
    return into;
}

}  // namespace hudlayout
