#pragma once
// A sound asset: its resource path and length. Clips are shared read-only; Load finds them by path.
// Until the resource layer reads sound files, the clips that exist are the ones added here, or,
// with a stand-in length set, any path (so a build without sound assets still plays its sounds).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct AudioClip {
    std::string name;  // the last part of the path, without extension
    std::string path;  // resource path, "Audio/button_normal"
    float length = 0.0f;  // seconds at pitch 1

    static std::shared_ptr<const AudioClip> Make(std::string_view path, float length);

    // The clip of a path (tried as given, then without its extension), or nullptr when there is none.
    // The same path gives the same clip each time.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);
    static void Add(std::shared_ptr<const AudioClip> clip);
    // The same for a clip that can be made again from its path (read from a file, or a stand-in):
    // ReleaseUnheld may drop it.
    static void AddReloadable(std::shared_ptr<const AudioClip> clip);
    // Drops the reloadable clips that nobody but the table holds; the number dropped.
    static int ReleaseUnheld();
    static void ClearLoaded();
    // A length for paths that are not in the table; nullopt (the default) makes them missing.
    static void SetStandInLength(std::optional<float> seconds);
};

}  // namespace engine
