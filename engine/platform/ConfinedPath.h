#pragma once
// Paths that outside text (a table, a downloaded file, a server) names below a folder of ours: relative,
// without "..", without NUL, and resolving inside the folder through any symlinks.

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The form alone: relative, no "..", no NUL, not empty.
bool IsConfinedForm(std::string_view path);

// Whether `candidate` lies at or below `root`; both are compared as given (resolve them first).
bool IsInside(const std::filesystem::path& candidate, const std::filesystem::path& root);

// `root / path` resolved (symlinks followed as far as the path exists), or none when the form is not
// confined or the result leaves the root.
std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& root, std::string_view path);

}  // namespace engine
