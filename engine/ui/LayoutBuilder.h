#pragma once
// Builds a widget tree from a layout description, so that a screen's code binds widgets by name and
// never places them by hand. A description is a JSON object with a list "objects", the root first:
//   {"objects": [
//     {"name": "MailUI", "kind": "Empty", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]}},
//     {"name": "TextTitle", "parent": "MailUI", "kind": "Text", "text": "邮件", "fontSize": 48,
//      "rect": {"position": [0, 800], "size": [600, 80]}},
//     {"name": "BtnClose", "parent": "MailUI", "kind": "Button", "sprite": "UIAssets/btn_close",
//      "components": [{"type": "CanvasGroup", "alpha": 0.5}]}]}
// An object's "parent" is the path of names from the root ("MailUI/GroupTop") and must come before it.
// Kinds: Empty, Image, Text, Button, Toggle, Slider, InputField, ScrollView. Each object may carry
// "rect" (anchorMin, anchorMax, pivot, position, size), "active", "color" ("#RRGGBB" or "#RRGGBBAA"),
// "sprite" (on the kinds that draw an image), "text", "fontSize" and "alignment" (on Text) and
// "components" (CanvasGroup, Canvas, CanvasScaler, HorizontalLayoutGroup, VerticalLayoutGroup,
// GridLayoutGroup, each with its settings, and those an upper layer registers).
// A description with an unknown kind or component, a parent not defined before, two siblings of one
// name or a malformed field is refused whole: nothing is built and the error names the file and the
// object.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector2.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"

namespace engine::ui {

struct LayoutResult {
    GameObject* root = nullptr;
    std::string error;  // empty when built
    explicit operator bool() const { return root != nullptr; }
};

// What a component's setting holds; a description giving another is refused.
enum class SettingKind { Number, Integer, Flag, Text, Pair, Quad };

struct ComponentSetting {
    std::string name;
    SettingKind kind = SettingKind::Number;
    std::vector<std::string> choices;  // for Text: the values allowed, any when empty
};

// One component's settings as the description gives them, already checked against its registration.
class ComponentSettings {
public:
    struct Source;
    explicit ComponentSettings(const Source& source) : source_(&source) {}

    bool Has(std::string_view key) const;
    float Number(std::string_view key, float fallback) const;
    int Integer(std::string_view key, int fallback) const;
    bool Flag(std::string_view key, bool fallback) const;
    std::string Text(std::string_view key, std::string fallback) const;
    Vector2 Pair(std::string_view key, Vector2 fallback) const;
    std::array<float, 4> Quad(std::string_view key, std::array<float, 4> fallback) const;

private:
    const Source* source_;
};

using ApplyComponent = std::function<void(GameObject& object, const ComponentSettings& settings)>;

class LayoutBuilder {
public:
    // Lets descriptions attach the component `type` with these settings; `apply` adds it to the object
    // being built. A type registered again is replaced.
    static void RegisterComponent(std::string type, std::vector<ComponentSetting> settings, ApplyComponent apply);

    // The tree of `json` under `parent`; `file` names the description in errors.
    static LayoutResult Build(std::string_view file, std::string_view json, Transform* parent = nullptr);
    // The description "UILayouts/<screen>.json" of the resources.
    static LayoutResult BuildScreen(std::string_view screen, Transform* parent = nullptr);
    // Its resource path.
    static std::string ScreenPath(std::string_view screen);
};

}  // namespace engine::ui
