#include "engine/platform/ConfinedPath.h"

#include <algorithm>

namespace engine {

bool IsConfinedForm(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    // On this platform a path has no root name: only a leading separator makes it absolute. The parts
    // are read in place, as every table load asks this.
    if (path.front() == '/') return false;
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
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
