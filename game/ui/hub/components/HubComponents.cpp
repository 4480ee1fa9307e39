// The small components as layout descriptions attach them, by their names and settings.
#include "engine/ui/LayoutBuilder.h"
#include "game/ui/hub/components/RandomMaterialUV.h"
#include "game/ui/hub/components/SmallComponents.h"
#include "game/ui/hub/components/UIBackgroundAdjustor.h"
#include "game/ui/hub/components/UIScaler.h"

namespace {

using engine::ui::ComponentSetting;
using engine::ui::ComponentSettings;
using engine::ui::SettingKind;

// For components that a layout can attach but not configure: the list of settings is empty and the
// factory ignores the settings it is handed. A component that gains a setting needs a registration
// of its own, like those written out below.
template <class T>
void Plain(const char* type) {
    engine::ui::LayoutBuilder::RegisterComponent(type, {}, [](engine::GameObject& object, const ComponentSettings&) { object.AddComponent<T>(); });
}

}  // namespace

// Ties each type name used in layouts to a factory that adds the component and fills in its
// fields. The names and setting keys are plain strings, so renaming a class or field in C++ does
// not rename them, and changing a string cuts off the layouts that use it. A layout can ask for
// these components only after this has run.
void RegisterHubComponents() {
    using engine::ui::LayoutBuilder;
    // Each setting is named twice, once in this list with its kind and once where the factory
    // reads it. Key and kind have to agree in both places: Number with s.Number, Flag with s.Flag,
    // Pair with s.Pair.
    LayoutBuilder::RegisterComponent("RandomMaterialUV",
                                     {{"tileX", SettingKind::Number, {}},
                                      {"tileY", SettingKind::Number, {}},
                                      {"AssignOffsetAndSize", SettingKind::Flag, {}},
                                      {"Offset", SettingKind::Pair, {}},
                                      {"Scale", SettingKind::Pair, {}},
                                      {"Roll", SettingKind::Flag, {}},
                                      {"fps", SettingKind::Number, {}}},
                                     [](engine::GameObject& object, const ComponentSettings& s) {
                                         // The component is created first because its own field
                                         // values serve as the fallbacks below. A layout that
                                         // gives only tileX changes that field and leaves the
                                         // other six at the defaults of the class, so those
                                         // defaults are kept in one place.
                                         auto* uv = object.AddComponent<RandomMaterialUV>();
                                         uv->tileX = s.Number("tileX", uv->tileX);
                                         uv->tileY = s.Number("tileY", uv->tileY);
                                         uv->AssignOffsetAndSize = s.Flag("AssignOffsetAndSize", uv->AssignOffsetAndSize);
                                         uv->Offset = s.Pair("Offset", uv->Offset);
                                         uv->Scale = s.Pair("Scale", uv->Scale);
                                         // Roll and AssignOffsetAndSize are independent settings.
                                         // With both on, the fixed offset and scale are applied on
                                         // enable and then replaced by the rolling tile in Update.
                                         uv->Roll = s.Flag("Roll", uv->Roll);
                                         uv->fps = s.Number("fps", uv->fps);
                                     });
    LayoutBuilder::RegisterComponent("ScrollUV", {{"scrollSpeed_X", SettingKind::Number, {}}, {"scrollSpeed_Y", SettingKind::Number, {}}},
                                     [](engine::GameObject& object, const ComponentSettings& s) {
                                         // Each axis falls back by itself: a layout with only
                                         // scrollSpeed_X keeps the class's own value for the other
                                         // axis.
                                         auto* scroll = object.AddComponent<ScrollUV>();
                                         scroll->scrollSpeed_X = s.Number("scrollSpeed_X", scroll->scrollSpeed_X);
                                         scroll->scrollSpeed_Y = s.Number("scrollSpeed_Y", scroll->scrollSpeed_Y);
                                     });
    LayoutBuilder::RegisterComponent("DestroySelf", {{"lifeLine", SettingKind::Number, {}}},
                                     [](engine::GameObject& object, const ComponentSettings& s) {
                                         // The fallback here is a literal 1, not the field's own
                                         // value, so a layout without lifeLine overrides whatever
                                         // default the class declares.
                                         object.AddComponent<DestroySelf>()->lifeLine = s.Number("lifeLine", 1);
                                     });
    LayoutBuilder::RegisterComponent("SetRenderSortingOrder", {{"Layer", SettingKind::Integer, {}}, {"SortingOrder", SettingKind::Integer, {}}},
                                     [](engine::GameObject& object, const ComponentSettings& s) {
                                         // Both values are read as integers and become 0 when
                                         // absent, whatever the class declares.
                                         auto* sorting = object.AddComponent<SetRenderSortingOrder>();
                                         sorting->Layer = s.Integer("Layer", 0);
                                         sorting->SortingOrder = s.Integer("SortingOrder", 0);
                                     });
    LayoutBuilder::RegisterComponent("ChangeSortingLayerAndOrder", {{"Layer", SettingKind::Integer, {}}, {"Order", SettingKind::Integer, {}}},
                                     [](engine::GameObject& object, const ComponentSettings& s) {
                                         // Takes the same kind of settings as
                                         // SetRenderSortingOrder, but the second key is "Order"
                                         // here and "SortingOrder" there; the two are not
                                         // interchangeable in a layout.
                                         auto* sorting = object.AddComponent<ChangeSortingLayerAndOrder>();
                                         sorting->Layer = s.Integer("Layer", 0);
                                         sorting->Order = s.Integer("Order", 0);
                                     });
    LayoutBuilder::RegisterComponent("ClearTrailRenderOnDisable", {{"ClearOverDistance", SettingKind::Number, {}}},
                                     [](engine::GameObject& object, const ComponentSettings& s) {
                                         // An absent distance is written as 0 and not left at the
                                         // class's value.
                                         object.AddComponent<ClearTrailRenderOnDisable>()->ClearOverDistance = s.Number("ClearOverDistance", 0);
                                     });
    LayoutBuilder::RegisterComponent("FireMotion", {{"revelspeed", SettingKind::Number, {}}, {"SafeDistance", SettingKind::Number, {}}},
                                     [](engine::GameObject& object, const ComponentSettings& s) {
                                         // Back to the fallback by field: what the layout leaves
                                         // out keeps the value declared in FireMotion.
                                         auto* fire = object.AddComponent<FireMotion>();
                                         fire->revelspeed = s.Number("revelspeed", fire->revelspeed);
                                         fire->SafeDistance = s.Number("SafeDistance", fire->SafeDistance);
                                     });
    LayoutBuilder::RegisterComponent("ImageMaterialController",
                                     {{"_Dissolve", SettingKind::Number, {}}, {"_Edge", SettingKind::Number, {}}, {"_FlowOffset", SettingKind::Pair, {}}},
                                     [](engine::GameObject& object, const ComponentSettings& s) {
                                         // The keys carry the same leading underscore as the
                                         // fields, and a layout has to spell them that way. Absent
                                         // values are set to zero, the pair to (0, 0).
                                         auto* driver = object.AddComponent<ImageMaterialController>();
                                         driver->_Dissolve = s.Number("_Dissolve", 0);
                                         driver->_Edge = s.Number("_Edge", 0);
                                         driver->_FlowOffset = s.Pair("_FlowOffset", {0, 0});
                                     });
    LayoutBuilder::RegisterComponent("AnimationInterval", {{"interval", SettingKind::Number, {}}, {"animationName", SettingKind::Text, {}}},
                                     [](engine::GameObject& object, const ComponentSettings& s) {
                                         auto* cycler = object.AddComponent<AnimationInterval>();
                                         cycler->interval = s.Number("interval", cycler->interval);
                                         // The layout gives a single name while the component
                                         // holds a list, so a given name replaces the whole list
                                         // with one entry. The Has test keeps the list as the
                                         // class set it when the key is absent; without it, an
                                         // absent key would leave one empty name in the list.
                                         if (s.Has("animationName")) cycler->animationNames = {s.Text("animationName", {})};
                                     });
    // From here on the components take no settings. Each string has to match what layouts write,
    // and the template argument alone decides which class is attached.
    Plain<UIScaler>("UIScaler");
    Plain<UIBackgroundAdjustor>("UIBackgroundAdjustor");
    Plain<PointerHandler>("PointerHandler");
    Plain<InvertedMaskImage>("InvertedMaskImage");
    Plain<SceneCombine>("SceneCombine");
    Plain<Shrink>("Shrink");
    Plain<UIBreakFindChild>("UIBreakFindChild");
    Plain<UIAddComponent>("UIAddComponent");
}
