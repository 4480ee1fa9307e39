#pragma once
// Drives a UI tree the way a player would, for tests: finds widgets under a root by name or by path,
// presses them, types into them and reads them back. A widget that cannot be found is logged as a
// warning and the call answers false (or nothing).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class UiDriver {
public:
    explicit UiDriver(GameObject* root) : root_(root) {}

    // "a/b/c" walks child names from the root; a bare name is searched depth first below the root
    // (the root itself first). Inactive objects are found too.
    GameObject* Find(std::string_view nameOrPath) const;
    template <class T>
    T* Get(std::string_view nameOrPath) const {
        GameObject* object = Find(nameOrPath);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // A button is clicked, a toggle flipped; false when the widget is missing or takes no input.
    bool Press(std::string_view nameOrPath) const;
    bool SetToggle(std::string_view nameOrPath, bool on) const;
    bool SetSlider(std::string_view nameOrPath, float value) const;
    // Types at the end of an input field, then ends the edit.
    bool Type(std::string_view nameOrPath, std::string_view typed) const;

    // The text of the label on the object, or of the first label below it (a button's caption).
    std::optional<std::string> ReadText(std::string_view nameOrPath) const;
    // Whether the object is active in the hierarchy.
    bool IsShown(std::string_view nameOrPath) const;

    // ---- One pointer, at screen points ----
    // The camera of the canvas the pointer events land on; none for a screen-overlay canvas.
    void SetEventCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }
    // Each goes to the handlers of the object's components; false when the object is missing, not
    // shown, or has no handler of that kind. A drag or an up without a press first is refused.
    bool PointerDown(std::string_view nameOrPath, Vector2 screenPoint);
    bool Drag(std::string_view nameOrPath, Vector2 screenPoint);
    bool PointerUp(std::string_view nameOrPath, Vector2 screenPoint);
    // Down and up at the point, then the click.
    bool Click(std::string_view nameOrPath, Vector2 screenPoint);

private:
    GameObject* FindLogged(std::string_view nameOrPath) const;
    GameObject* FindShown(std::string_view nameOrPath) const;
    PointerEventData EventAt(Vector2 screenPoint);

    // A bare name found below the root, kept while the root's tree and every object's name stand as
    // they were: a player driven each frame asks for the same few widgets, and the walk reads every
    // object of the screens.
    // Names are held in place, so that keeping one allocates nothing; a longer name is not kept.
    struct Found {
        std::array<char, 40> name{};
        std::uint8_t length = 0;
        std::string_view Name() const { return {name.data(), length}; }
        GameObject* object = nullptr;
        std::uint64_t stamp = 0;
        std::uint64_t names = 0;
    };
    static constexpr std::size_t kFound = 16;
    GameObject* FindNamed(GameObject& root, std::string_view name) const;

    Ref<GameObject> root_;
    mutable std::array<Found, kFound> found_;
    mutable std::size_t nextFound_ = 0;
    Ref<Camera> camera_;
    bool pressed_ = false;
    PointerEventData pointer_;
};

}  // namespace engine::ui
