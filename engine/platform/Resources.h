#pragma once
// Text assets shipped with the game, read by path under the resource root. Paths are relative,
// without "..", and must resolve inside the root (symlinks included); anything else is refused
// with a warning. A path is tried with ".json", ".txt", ".bytes" and then as given.
//
// Templates are object trees kept in "<path>.prefab" files (JSON): an object is
//     {"name": "...", "active": true, "layer": 0, "tag": "...", "position": [x, y, z],
//      "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z], "components": [...], "children": [...]}
// and a component {"type": "MeshFilter", ...} of the kinds the loader knows (see Resources.Templates.cpp).
// Sound clips are "<path>.clip" files: {"length": seconds}.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/object/GameObject.h"

namespace engine {

class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view path);
    // The same text read into `buffer`, which is kept between loads and only grows: the view is its
    // start, and at least `slack` bytes of the buffer follow it (for parsers that read past the end).
    static std::optional<std::string_view> LoadTextInto(std::string_view path, std::string& buffer,
                                                        std::size_t slack);
    // Any file's whole content in one sized read; none when it cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
    // The template object of the path, built on first use and kept (the same object each time while
    // the runtime lives); nullptr, with a warning, when there is none or the file is malformed. A
    // template never wakes: it is copied or drawn, never placed itself.
    static GameObject* LoadTemplate(std::string_view path);
    // A clip already known to the audio layer, else the clip file of the path; nullptr when neither.
    static std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view path);
    // Forgets the templates built so far (their objects stay until their runtime ends).
    static void ClearTemplates();
    // Releases what the caches keep that nobody else holds: sound clips read from files (or made as
    // stand-ins) with no holder left, and the entries of templates already destroyed. The number of
    // clips released; a later load reads them again.
    static int UnloadUnusedAssets();

    // While one lives on a thread, that thread's loads open their files beneath one opening of the
    // root rather than opening the root for each: for a run of many loads, such as the tables. Holders
    // nest; the root is opened again when the runtime's root changes meanwhile.
    class KeepRootOpen {
    public:
        KeepRootOpen();
        ~KeepRootOpen();
        KeepRootOpen(const KeepRootOpen&) = delete;
        KeepRootOpen& operator=(const KeepRootOpen&) = delete;
    };

    // The current runtime's root, or the build's default.
    static std::filesystem::path root();
    static void SetRoot(std::filesystem::path root);
};

}  // namespace engine
