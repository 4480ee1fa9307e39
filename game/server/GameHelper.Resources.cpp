// Effect templates and sound clips by resource path.

#include <string>

#include "engine/base/Debug.h"
#include "engine/platform/Resources.h"
#include "game/server/GameHelper.h"

namespace {

// The part of a sound path the resources know it by: no asset-folder prefix, no extension.
std::string_view SoundResourcePath(std::string_view path) {
    // At most one prefix is removed: "Assets/PS_A_Sounds/ui/click.wav" becomes "ui/click.wav" here
    // and "ui/click" after the extension is cut.
    for (std::string_view prefix : {std::string_view("Assets/PS_B_Sounds/"), std::string_view("Assets/PS_A_Sounds/")}) {
        if (path.starts_with(prefix)) {
            path.remove_prefix(prefix.size());
            break;
        }
    }
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // Only a dot behind the last slash starts an extension, so "v1.2/click" stays whole. The
    // result is a view into the caller's path and lives no longer than that text.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) path = path.substr(0, dot);
    return path;
}

}  // namespace

engine::Ref<engine::GameObject> GameHelper::TryLoadEffect(std::string_view path) {
    // An empty path means no effect is wanted, so it returns an empty reference without the
    // warning that a missing template gets.
    if (path.empty()) return {};
    if (engine::GameObject* found = engine::Resources::LoadTemplate(path)) return engine::Ref<engine::GameObject>(found);
    engine::Debug::LogWarning("No effect found for " + std::string(path));
    return {};
}

std::shared_ptr<const engine::AudioClip> GameHelper::TryLoadAudioClip(std::string_view path) {
    if (path.empty()) return nullptr;
    const std::string_view resource = SoundResourcePath(path);
    if (auto clip = engine::Resources::LoadAudioClip(resource)) return clip;
    // Names the shortened path, since that is the one the resources were asked for.
    engine::Debug::LogWarning("No audio clip found for " + std::string(resource));
    return nullptr;
}
