#include "engine/audio/AudioClip.h"

#include <functional>
#include <map>
#include <set>

namespace engine {
namespace {

struct Table {
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    std::optional<float> standInLength;
    std::set<std::string, std::less<>> reloadable;
};

Table& Known() {
    static Table table;
    return table;
}

std::string_view WithoutExtension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "Audio/v1.2/click" comes back whole, while
    // "Audio/click.wav" becomes "Audio/click".
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return path;
    return path.substr(0, dot);
}

std::shared_ptr<const AudioClip> Find(std::string_view path) {
    auto it = Known().clips.find(path);
    return it == Known().clips.end() ? nullptr : it->second;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Make(std::string_view path, float length) {
    auto clip = std::make_shared<AudioClip>();
    const std::size_t slash = path.find_last_of('/');
    clip->name = std::string(WithoutExtension(slash == std::string_view::npos ? path : path.substr(slash + 1)));
    clip->path = std::string(path);
    clip->length = length;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view path) {
    if (path.empty()) return nullptr;
    if (auto clip = Find(path)) return clip;
    if (auto clip = Find(WithoutExtension(path))) return clip;
    if (!Known().standInLength) return nullptr;
    auto clip = Make(path, *Known().standInLength);
    // Stored under the path as given, so the next Load of it returns this same clip.
    AddReloadable(clip);
    return clip;
}

void AudioClip::Add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    std::string path = clip->path;
    // A plain Add keeps its clip from being released, even on a path that was reloadable;
    // AddReloadable must therefore insert the path after calling Add.
    Known().reloadable.erase(path);
    Known().clips.insert_or_assign(std::move(path), std::move(clip));
}

void AudioClip::AddReloadable(std::shared_ptr<const AudioClip> clip) {
    if (!clip) return;
    Add(clip);
    Known().reloadable.insert(clip->path);
}

int AudioClip::ReleaseUnheld() {
    Table& table = Known();
    int released = 0;
    for (auto it = table.reloadable.begin(); it != table.reloadable.end();) {
        const auto found = table.clips.find(*it);
        // A count of 1 is the table's own reference, so nobody else holds the clip.
        if (found == table.clips.end() || found->second.use_count() == 1) {
            if (found != table.clips.end()) {
                table.clips.erase(found);
                ++released;
            }
            it = table.reloadable.erase(it);
        } else {
            ++it;
        }
    }
    return released;
}

void AudioClip::ClearLoaded() {
    Known().clips.clear();
    Known().reloadable.clear();
}

void AudioClip::SetStandInLength(std::optional<float> seconds) { Known().standInLength = seconds; }

}  // namespace engine
