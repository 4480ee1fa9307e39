#include "engine/platform/ConfinedPath.h"

#include <algorithm>

namespace engine {

bool IsConfinedForm(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    std::filesystem::path relative(path);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return false;
    return std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
}

bool IsInside(const std::filesystem::path& candidate, const std::filesystem::path& root) {
    auto [rootEnd, candidateEnd] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    // weakly_canonical keeps a trailing separator as an empty last part.
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

std::optional<std::filesystem::path> ConfinedPath(const std::filesystem::path& root, std::string_view path) {
    if (!IsConfinedForm(path)) return std::nullopt;
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root, error);
    if (error) return std::nullopt;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(base / std::filesystem::path(path), error);
    if (error || !IsInside(resolved, base)) return std::nullopt;
    return resolved;
}

}  // namespace engine
