/*
 * Builds a cell layout once, keeps it as a template under its name and hands out live copies. Load
 * must come first, as Copy works from the template it returns.
 */
#include "game/ui/hub/widgets/CellTemplates.h"

#include <map>
#include <string>

#include "engine/base/Debug.h"
#include "engine/object/Object.h"
#include "engine/ui/LayoutBuilder.h"

namespace celltemplates {
namespace {

// A template ends with its runtime; its handle then reads as gone and the next use builds it again.
std::map<std::string, engine::Ref<engine::GameObject>, std::less<>>& Templates() {
    // The transparent comparison lets Load search by string_view without making a string.
    static std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> templates;
    return templates;
}

}  // namespace

engine::GameObject* Load(std::string_view layout, const std::function<void(engine::GameObject& root)>& setup) {
    auto found = Templates().find(layout);
    if (found != Templates().end()) {
        // A dead handle falls through to a new build, which replaces its entry below.
        if (engine::GameObject* kept = found->second.Get()) return kept;
    }
    engine::GameObject* holder = engine::GameObject::CreateTemplate(std::string(layout) + "Templates");
    engine::ui::LayoutResult built = engine::ui::LayoutBuilder::BuildScreen(layout, holder->transform());
    // Nothing is stored on failure, so the next call tries and logs again.
    if (!built) {
        engine::Debug::LogError(std::string(layout) + ": " + built.error);
        return nullptr;
    }
    // Runs on the template before any copy is made, so copies carry what it adds.
    if (setup) setup(*built.root);
    Templates()[std::string(layout)] = engine::Ref<engine::GameObject>(built.root);
    return built.root;
}

engine::GameObject* Copy(const engine::GameObject* templateObject, engine::Transform* parent) {
    if (!templateObject) return nullptr;
    engine::GameObject* copy = engine::Object::Instantiate(templateObject, parent);
    copy->transform()->SetLocalPosition({0, 0, 0});
    copy->SetActive(true);
    return copy;
}

engine::Ref<engine::GameObject> FindObject(engine::Transform* root, std::string_view name) {
    // `root` must not be null; a missing name gives an empty handle.
    engine::Transform* found = root->FindInSubtree(name);
    return found ? engine::Ref<engine::GameObject>(found->gameObject()) : engine::Ref<engine::GameObject>();
}

}  // namespace celltemplates
