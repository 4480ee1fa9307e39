/*
 * Turns a JSON description of a screen into a tree of UI objects in two passes. Build parses the
 * text, then ReadNodes checks every object and its settings against the kind, anchor and component
 * tables and records them as Nodes, parents before children. The first fault throws Refused, which
 * Build catches and turns into an error result while no object exists yet. The second pass creates
 * the objects in list order, and Fill gives each its rect, graphic, widget and components without
 * checking again, so any value it reads must have been covered by the first pass. The component
 * table is shared by both passes, and RegisterComponent extends it.
 */
#include "engine/ui/LayoutBuilder.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObject.h"

namespace engine::ui {

using nlohmann::json;

// Only this file sees the JSON type behind the settings, which keeps the library out of the
// header. It holds a reference, so the parsed document must outlive it.
struct ComponentSettings::Source {
    const json& value;
};

namespace {

// A new kind also needs a name in Kinds(), a case in Fill and, if it draws a picture, a place in
// DrawsImage.
enum class Kind { Empty, Image, Text, Button, Toggle, Slider, InputField, ScrollView };

const std::map<std::string, Kind, std::less<>>& Kinds() {
    static const std::map<std::string, Kind, std::less<>> kinds{
        {"Empty", Kind::Empty},   {"Image", Kind::Image},   {"Text", Kind::Text},
        {"Button", Kind::Button}, {"Toggle", Kind::Toggle}, {"Slider", Kind::Slider},
        {"InputField", Kind::InputField}, {"ScrollView", Kind::ScrollView}};
    return kinds;
}

// Both the "alignment" field and the "childAlignment" setting are read through this table, so they
// accept the same nine names.
const std::map<std::string, TextAnchor, std::less<>>& Anchors() {
    static const std::map<std::string, TextAnchor, std::less<>> anchors{
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return anchors;
}

// Decides both whether "sprite" is accepted and whether Fill adds an Image, so the check and the
// building cannot disagree.
bool DrawsImage(Kind kind) {
    return kind == Kind::Image || kind == Kind::Button || kind == Kind::Toggle || kind == Kind::Slider ||
           kind == Kind::InputField || kind == Kind::ScrollView;
}

// One object of the description, checked and read before anything is built.
struct Node {
    std::string name;
    // Names joined by '/' from the root down, such as "MailUI/GroupTop"; children name their
    // parent by it.
    std::string path;
    // Index into the node list, less than the node's own index; -1 marks the root.
    int parent = -1;
    Kind kind = Kind::Empty;
    // Points into the document that Build holds, so nodes must not be used after it is gone.
    const json* source = nullptr;
};

// A refusal carries its message up to Build.
struct Refused {
    std::string message;
};

// Throws in every case, so callers can read a value right after the check without an else. An
// empty object name leaves that part out: "a.json: no list \"objects\"" against "a.json: object
// \"BtnClose\": unknown kind \"Foo\"".
[[noreturn]] void Refuse(std::string_view file, std::string_view object, const std::string& what) {
    std::string message(file);
    if (!object.empty()) message += ": object \"" + std::string(object) + "\"";
    throw Refused{message + ": " + what};
}

// The settings list is what CheckSetting holds a description to; apply runs later and relies on
// that check.
struct Registered {
    std::vector<ComponentSetting> settings;
    ApplyComponent apply;
};

void ApplyPadding(LayoutGroup& group, const ComponentSettings& settings) {
    // Numbers with a fraction pass the Quad check and lose it here: 2.7 becomes 2.
    const auto p = settings.Quad("padding", {0, 0, 0, 0});
    group.padding = {static_cast<int>(p[0]), static_cast<int>(p[1]), static_cast<int>(p[2]), static_cast<int>(p[3])};
    // The lookup is used without testing for a miss, so a type that calls this must declare
    // childAlignment with AnchorNames() as its choices. Left out, the alignment is set to
    // UpperLeft, whatever the group had.
    group.childAlignment = Anchors().find(settings.Text("childAlignment", "UpperLeft"))->second;
}

std::vector<std::string> AnchorNames() {
    std::vector<std::string> names;
    for (const auto& [name, anchor] : Anchors()) names.push_back(name);
    return names;
}

// The row and the column take the same settings, so one registration serves both; Group only
// decides which component is added.
template <class Group>
Registered RowOrColumn() {
    return {{{"padding", SettingKind::Quad, {}}, {"spacing", SettingKind::Number, {}}, {"childAlignment", SettingKind::Text, AnchorNames()}},
            [](GameObject& object, const ComponentSettings& settings) {
                auto* group = object.AddComponent<Group>();
                ApplyPadding(*group, settings);
                // The fallback is the new component's own value, so a setting left out keeps the
                // component's default.
                group->spacing = settings.Number("spacing", group->spacing);
            }};
}

// The built-in types are put in on first use, so a registration made by an upper layer always
// comes after them and can replace one. Returned by reference because RegisterComponent writes to
// it.
std::map<std::string, Registered, std::less<>>& Registry() {
    static std::map<std::string, Registered, std::less<>> registry{
        {"CanvasGroup",
         {{{"alpha", SettingKind::Number, {}}, {"interactable", SettingKind::Flag, {}}, {"blocksRaycasts", SettingKind::Flag, {}}},
          [](GameObject& object, const ComponentSettings& settings) {
              auto* group = object.AddComponent<CanvasGroup>();
              group->alpha = settings.Number("alpha", group->alpha);
              group->interactable = settings.Flag("interactable", group->interactable);
              group->blocksRaycasts = settings.Flag("blocksRaycasts", group->blocksRaycasts);
          }}},
        {"Canvas",
         {{{"sortingOrder", SettingKind::Number, {}}},
          [](GameObject& object, const ComponentSettings& settings) {
              // Declared as a Number, so 2.9 is accepted and cut to 2.
              object.AddComponent<Canvas>()->sortingOrder = static_cast<int>(settings.Number("sortingOrder", 0));
          }}},
        {"CanvasScaler",
         {{{"referenceResolution", SettingKind::Pair, {}},
           {"matchWidthOrHeight", SettingKind::Number, {}},
           {"uiScaleMode", SettingKind::Text, {"ConstantPixelSize", "ScaleWithScreenSize"}}},
          [](GameObject& object, const ComponentSettings& settings) {
              auto* scaler = object.AddComponent<CanvasScaler>();
              scaler->referenceResolution = settings.Pair("referenceResolution", scaler->referenceResolution);
              scaler->matchWidthOrHeight = settings.Number("matchWidthOrHeight", scaler->matchWidthOrHeight);
              // Only ConstantPixelSize is written; ScaleWithScreenSize or no setting at all leaves
              // the mode the new scaler starts with.
              if (settings.Text("uiScaleMode", {}) == "ConstantPixelSize") scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
          }}},
        {"HorizontalLayoutGroup", RowOrColumn<HorizontalLayoutGroup>()},
        {"VerticalLayoutGroup", RowOrColumn<VerticalLayoutGroup>()},
        {"GridLayoutGroup",
         {{{"padding", SettingKind::Quad, {}},
           {"childAlignment", SettingKind::Text, AnchorNames()},
           {"cellSize", SettingKind::Pair, {}},
           {"spacing", SettingKind::Pair, {}},
           {"constraint", SettingKind::Text, {"Flexible", "FixedColumnCount", "FixedRowCount"}},
           {"constraintCount", SettingKind::Integer, {}}},
          [](GameObject& object, const ComponentSettings& settings) {
              auto* grid = object.AddComponent<GridLayoutGroup>();
              ApplyPadding(*grid, settings);
              grid->cellSize = settings.Pair("cellSize", grid->cellSize);
              grid->spacing = settings.Pair("spacing", grid->spacing);
              const std::string constraint = settings.Text("constraint", "Flexible");
              // CheckSetting lets through only the three declared names, so the last branch is
              // reached by "Flexible", given or by default.
              grid->constraint = constraint == "FixedColumnCount" ? GridLayoutGroup::Constraint::FixedColumnCount
                                 : constraint == "FixedRowCount"  ? GridLayoutGroup::Constraint::FixedRowCount
                                                                  : GridLayoutGroup::Constraint::Flexible;
              grid->constraintCount = settings.Integer("constraintCount", grid->constraintCount);
          }}}};
    return registry;
}

// The length must match exactly, so a Pair of three numbers is refused rather than cut short.
bool NumberList(const json& value, std::size_t count) {
    return value.is_array() && value.size() == count &&
           std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_number(); });
}

// Checks the form alone: ranges are not looked at, so a negative or very large number of the right
// kind passes on to apply.
void CheckSetting(const ComponentSetting& setting, const json& value, std::string_view file, std::string_view object) {
    const std::string& key = setting.name;
    switch (setting.kind) {
        case SettingKind::Number:
            if (!value.is_number()) Refuse(file, object, key + " is not a number");
            break;
        // The JSON spelling decides: 3 is whole, while 3.0 is parsed as a floating-point number
        // and refused.
        case SettingKind::Integer:
            if (!value.is_number_integer()) Refuse(file, object, key + " is not a whole number");
            break;
        case SettingKind::Flag:
            if (!value.is_boolean()) Refuse(file, object, key + " is not true or false");
            break;
        case SettingKind::Text:
            // A value that is not a string is refused before the choices are searched; an empty
            // choice list accepts any string.
            if (!value.is_string() || (!setting.choices.empty() && std::find(setting.choices.begin(), setting.choices.end(),
                                                                               value.get<std::string>()) == setting.choices.end()))
                Refuse(file, object, "unknown " + key);
            break;
        case SettingKind::Pair:
            if (!NumberList(value, 2)) Refuse(file, object, key + " is not a pair of numbers");
            break;
        case SettingKind::Quad:
            if (!NumberList(value, 4)) Refuse(file, object, key + " is not four numbers");
            break;
    }
}


Vector2 ReadVector(const json& value, std::string_view file, std::string_view object, const char* field) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        Refuse(file, object, std::string(field) + " is not a pair of numbers");
    return {value[0].get<float>(), value[1].get<float>()};
}

// Serves both passes: CheckFields calls it for the refusal alone and Fill for the value. "#FF8000"
// gives 1, 128/255 (about 0.5) and 0, with alpha 1 because there are no last two digits.
Color ReadColor(const json& value, std::string_view file, std::string_view object) {
    // Anything but a string becomes an empty text, which the length test then refuses with the
    // same message.
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    const bool wellFormed = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!wellFormed) Refuse(file, object, "color is not \"#RRGGBB\" or \"#RRGGBBAA\"");
    // The digits were checked above, so stoi cannot fail here; two hex digits give 0 to 255,
    // scaled to 0 to 1.
    const auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    return Color(channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f);
}

// Field checks that need no object built, so a refusal leaves nothing behind.
void CheckFields(const Node& node, std::string_view file) {
    const json& o = *node.source;
    // Unlisted fields are refused, so a misspelt one is reported instead of being ignored. A new
    // field has to be added here as well as read in Fill.
    static const std::set<std::string, std::less<>> known{"name", "parent", "kind", "rect", "active", "color", "sprite",
                                                          "text", "fontSize", "alignment", "components"};
    for (const auto& [key, value] : o.items()) {
        (void)value;
        if (!known.count(key)) Refuse(file, node.name, "unknown field \"" + key + "\"");
    }
    if (o.contains("active") && !o["active"].is_boolean()) Refuse(file, node.name, "active is not true or false");
    if (o.contains("color")) ReadColor(o["color"], file, node.name);
    if (o.contains("sprite") && (!o["sprite"].is_string() || !DrawsImage(node.kind)))
        Refuse(file, node.name, "sprite is a resource path, on a kind that draws an image");
    // These belong to Text, except that "text" is also allowed on an InputField, where it is the
    // starting content.
    for (const char* textField : {"text", "fontSize", "alignment"}) {
        if (o.contains(textField) && node.kind != Kind::Text && !(node.kind == Kind::InputField && std::string_view(textField) == "text"))
            Refuse(file, node.name, std::string(textField) + " is for a Text object");
    }
    if (o.contains("text") && !o["text"].is_string()) Refuse(file, node.name, "text is not a string");
    if (o.contains("fontSize") && !o["fontSize"].is_number_integer()) Refuse(file, node.name, "fontSize is not a whole number");
    if (o.contains("alignment") && (!o["alignment"].is_string() || !Anchors().count(o["alignment"].get<std::string>())))
        Refuse(file, node.name, "unknown alignment");
    if (o.contains("rect")) {
        const json& rect = o["rect"];
        if (!rect.is_object()) Refuse(file, node.name, "rect is not an object");
        for (const auto& [key, value] : rect.items()) {
            // Each rect field is optional, but those given must be pairs, because ApplyRect
            // indexes them without looking.
            if (key != "anchorMin" && key != "anchorMax" && key != "pivot" && key != "position" && key != "size")
                Refuse(file, node.name, "unknown rect field \"" + key + "\"");
            ReadVector(value, file, node.name, key.c_str());
        }
    }
    if (o.contains("components")) {
        const json& list = o["components"];
        if (!list.is_array()) Refuse(file, node.name, "components is not a list");
        for (const json& component : list) {
            // An entry that is not an object or has no string "type" gets an empty type, which
            // matches no built-in component, so it is refused as unknown.
            const std::string type = component.is_object() && component.contains("type") && component["type"].is_string()
                                         ? component["type"].get<std::string>()
                                         : std::string();
            const auto found = Registry().find(type);
            if (found == Registry().end()) Refuse(file, node.name, "unknown component \"" + type + "\"");
            for (const auto& [key, value] : component.items()) {
                if (key == "type") continue;
                // Only the settings given are checked. None is required, so apply must bring a
                // fallback for each.
                const auto setting = std::find_if(found->second.settings.begin(), found->second.settings.end(),
                                                  [&](const ComponentSetting& s) { return s.name == key; });
                if (setting == found->second.settings.end())
                    Refuse(file, node.name, "unknown setting \"" + key + "\" of " + type);
                CheckSetting(*setting, value, file, node.name);
            }
        }
    }
}

// One pass is enough because a parent must come earlier in the list: its path is already in byPath
// when a child asks for it. The result keeps the list's order and is never empty, which lets Build
// use the first node as the root.
std::vector<Node> ReadNodes(std::string_view file, const json& document) {
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array() ||
        document["objects"].empty())
        Refuse(file, {}, "no list \"objects\"");
    std::vector<Node> nodes;
    std::map<std::string, int, std::less<>> byPath;
    for (const json& o : document["objects"]) {
        Node node;
        node.source = &o;
        // An object without a usable name is reported by its place in the list, counted from 0.
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>().empty())
            Refuse(file, {}, "object " + std::to_string(nodes.size()) + " has no name");
        node.name = o["name"].get<std::string>();
        // With '/' inside a name, two different places in the tree could share one path.
        if (node.name.find('/') != std::string::npos) Refuse(file, node.name, "a name holds no '/'");
        const std::string kind = o.contains("kind") && o["kind"].is_string() ? o["kind"].get<std::string>() : std::string();
        const auto foundKind = Kinds().find(kind);
        if (foundKind == Kinds().end()) Refuse(file, node.name, "unknown kind \"" + kind + "\"");
        node.kind = foundKind->second;
        // Only the first object may do without a parent, so there is exactly one root.
        if (nodes.empty()) {
            if (o.contains("parent")) Refuse(file, node.name, "the first object is the root and has no parent");
            node.path = node.name;
        } else {
            // A missing parent, or one that is not a string, becomes an empty path; names are
            // never empty, so it is not found and the object is refused.
            const std::string parent = o.contains("parent") && o["parent"].is_string() ? o["parent"].get<std::string>() : std::string();
            const auto found = byPath.find(parent);
            if (found == byPath.end()) Refuse(file, node.name, "parent \"" + parent + "\" is not defined before it");
            node.parent = found->second;
            node.path = parent + "/" + node.name;
        }
        // Equal paths mean the same parent and the same name; the same name under different
        // parents is fine.
        if (byPath.count(node.path)) Refuse(file, node.name, "a sibling has the same name");
        CheckFields(node, file);
        // Entered only after the node's own checks, so an object cannot name itself as its parent.
        // The size before push_back is the index the node is about to get.
        byPath.emplace(node.path, static_cast<int>(nodes.size()));
        nodes.push_back(std::move(node));
    }
    return nodes;
}

// Fields left out keep what the transform already has, except the position, which falls back to
// (0, 0). Anchors, pivot and size go first because the position is given relative to them.
void ApplyRect(RectTransform& rect, const json& o) {
    const json empty = json::object();
    const json& r = o.contains("rect") ? o["rect"] : empty;
    const auto pair = [&](const char* key, Vector2 fallback) {
        return r.contains(key) ? Vector2(r[key][0].get<float>(), r[key][1].get<float>()) : fallback;
    };
    rect.anchorMin = pair("anchorMin", rect.anchorMin);
    rect.anchorMax = pair("anchorMax", rect.anchorMax);
    rect.pivot = pair("pivot", rect.pivot);
    rect.sizeDelta = pair("size", rect.sizeDelta);
    // From the anchors, as a designer places it; the transform keeps the result.
    rect.SetAnchoredPosition(pair("position", Vector2(0, 0)));
}

// Adds the components in the order listed, with no test for an unknown type since CheckFields has
// refused those.
void AddComponents(GameObject& object, const json& list) {
    for (const json& c : list) {
        // Lives on the stack for one turn of the loop, so apply must not keep the settings, nor a
        // reference to them, in a callback that runs later.
        const ComponentSettings::Source source{c};
        Registry().find(c["type"].get<std::string>())->second.apply(object, ComponentSettings(source));
    }
}

// Expects an object that already has a RectTransform and a node that passed CheckFields. Build
// does not catch a refusal from here, so new checks belong in CheckFields.
void Fill(GameObject& object, const Node& node, std::string_view file) {
    const json& o = *node.source;
    RectTransform* rect = object.GetComponent<RectTransform>();
    ApplyRect(*rect, o);
    Graphic* graphic = nullptr;
    if (DrawsImage(node.kind)) {
        auto* image = object.AddComponent<Image>();
        if (o.contains("sprite")) {
            const std::string path = o["sprite"].get<std::string>();
            image->sprite = Sprite::Load(path);
            // When no sprite can be loaded from the path, one is made from the path instead, so a
            // missing picture does not stop the build.
            if (!image->sprite) image->sprite = Sprite::Make(path);
        }
        graphic = image;
    }
    switch (node.kind) {
        case Kind::Text: {
            auto* text = object.AddComponent<Text>(o.value("text", std::string()));
            text->fontSize = o.value("fontSize", text->fontSize);
            if (o.contains("alignment")) text->alignment = Anchors().find(o["alignment"].get<std::string>())->second;
            graphic = text;
            break;
        }
        case Kind::Button: object.AddComponent<Button>(); break;
        case Kind::Toggle: object.AddComponent<Toggle>(); break;
        case Kind::Slider: object.AddComponent<Slider>(); break;
        // The starting text is set without raising onValueChanged. The new field has no character
        // limit yet, so nothing is cut.
        case Kind::InputField: object.AddComponent<InputField>()->SetTextWithoutNotify(o.value("text", std::string())); break;
        case Kind::ScrollView: object.AddComponent<ScrollRect>(); break;
        case Kind::Empty:
        case Kind::Image: break;
    }
    // Tints the Image, or the Text on a Text object. An Empty object has no graphic here, so its
    // color is checked but has no effect.
    if (graphic && o.contains("color")) graphic->color = ReadColor(o["color"], file, node.name);
    if (o.contains("components")) AddComponents(object, o["components"]);
}

}  // namespace

bool ComponentSettings::Has(std::string_view key) const { return source_->value.contains(key); }

// This and the getters below test Has first because indexing a const JSON object with a missing
// key is undefined. They do not check the type again: apply should ask for each key by the kind it
// was registered with, as reading a string as a number throws.
float ComponentSettings::Number(std::string_view key, float fallback) const {
    return Has(key) ? source_->value[std::string(key)].get<float>() : fallback;
}

int ComponentSettings::Integer(std::string_view key, int fallback) const {
    return Has(key) ? source_->value[std::string(key)].get<int>() : fallback;
}

bool ComponentSettings::Flag(std::string_view key, bool fallback) const {
    return Has(key) ? source_->value[std::string(key)].get<bool>() : fallback;
}

std::string ComponentSettings::Text(std::string_view key, std::string fallback) const {
    return Has(key) ? source_->value[std::string(key)].get<std::string>() : fallback;
}

Vector2 ComponentSettings::Pair(std::string_view key, Vector2 fallback) const {
    if (!Has(key)) return fallback;
    const json& v = source_->value[std::string(key)];
    return {v[0].get<float>(), v[1].get<float>()};
}

std::array<float, 4> ComponentSettings::Quad(std::string_view key, std::array<float, 4> fallback) const {
    if (!Has(key)) return fallback;
    const json& v = source_->value[std::string(key)];
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
}

// Must run before the first Build whose description uses the type, or that description is refused.
// Replacing a type drops its old settings list along with its apply.
void LayoutBuilder::RegisterComponent(std::string type, std::vector<ComponentSetting> settings, ApplyComponent apply) {
    Registry()[std::move(type)] = Registered{std::move(settings), std::move(apply)};
}

LayoutResult LayoutBuilder::Build(std::string_view file, std::string_view text, Transform* parent) {
    // With exceptions turned off, bad JSON comes back as a discarded value, tested on the next
    // line.
    const json document = json::parse(text, nullptr, false);
    if (document.is_discarded()) return {nullptr, std::string(file) + ": not JSON"};
    std::vector<Node> nodes;
    try {
        nodes = ReadNodes(file, document);
    } catch (const Refused& refused) {
        return {nullptr, refused.message};
    }
    // Built inactive, so that no widget wakes before the whole tree and its settings stand.
    std::vector<GameObject*> made(nodes.size(), nullptr);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // A parent's index is lower than its child's, so its object has already been made. Only
        // the root goes under the caller's parent, which may be null.
        Transform* under = nodes[i].parent < 0 ? parent : made[static_cast<std::size_t>(nodes[i].parent)]->transform();
        made[i] = CreateUiObject(nodes[i].name, under);
        // Done before Fill adds any component, and the children made below it are then inactive in
        // the tree too.
        if (i == 0) made[i]->SetActive(false);
        Fill(*made[i], nodes[i], file);
        // The root's own "active" is left to the line after the loop; applying it here would wake
        // the tree too early.
        if (i > 0 && !nodes[i].source->value("active", true)) made[i]->SetActive(false);
    }
    if (nodes[0].source->value("active", true)) made[0]->SetActive(true);
    return {made[0], {}};
}

std::string LayoutBuilder::ScreenPath(std::string_view screen) { return "UILayouts/" + std::string(screen) + ".json"; }

// The resource path also serves as the file name in errors, so a screen "MailUI" with no
// description reports "UILayouts/MailUI.json: missing".
LayoutResult LayoutBuilder::BuildScreen(std::string_view screen, Transform* parent) {
    const std::string path = ScreenPath(screen);
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return {nullptr, path + ": missing"};
    return Build(path, *text, parent);
}

}  // namespace engine::ui
