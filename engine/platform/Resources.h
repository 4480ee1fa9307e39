#pragma once
// Text assets shipped with the game, read by path under the resource root. Paths are relative,
// without "..", and must resolve inside the root (symlinks included); anything else is refused
// with a warning. A path is tried with ".json", ".txt", ".bytes" and then as given.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    static std::optional<std::string> LoadText(std::string_view path);

    // The current runtime's root, or the build's default.
    static std::filesystem::path root();
    static void SetRoot(std::filesystem::path root);
};

}  // namespace engine
