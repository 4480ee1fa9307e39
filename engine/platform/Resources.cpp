#include "engine/platform/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/base/Debug.h"
#include "engine/object/Runtime.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> kExtensions{".json", ".txt", ".bytes", ""};

void Refuse(std::string_view path) {
    Debug::LogWarning("Resources: refused a path outside the resource root: " + std::string(path));
}

// Relative, no "..", no NUL: the only paths worth looking up.
bool IsConfinedForm(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    std::filesystem::path relative(path);
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) return false;
    return std::none_of(relative.begin(), relative.end(), [](const auto& part) { return part == ".."; });
}

bool IsInside(const std::filesystem::path& candidate, const std::filesystem::path& root) {
    auto [rootEnd, candidateEnd] = std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
    return rootEnd == root.end();
}

}  // namespace

std::filesystem::path Resources::root() {
    Runtime* runtime = Runtime::Current();
    if (runtime && !runtime->options().resourceRoot.empty()) return runtime->options().resourceRoot;
    return SC_DEFAULT_RESOURCE_ROOT;
}

void Resources::SetRoot(std::filesystem::path root) {
    if (Runtime* runtime = Runtime::Current()) runtime->options().resourceRoot = std::move(root);
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!IsConfinedForm(path)) {
        Refuse(path);
        return std::nullopt;
    }
    std::error_code error;
    const std::filesystem::path base = std::filesystem::weakly_canonical(root(), error);
    if (error) return std::nullopt;
    for (std::string_view extension : kExtensions) {
        std::filesystem::path candidate = base / (std::string(path) + std::string(extension));
        if (!std::filesystem::is_regular_file(candidate, error)) continue;
        std::filesystem::path resolved = std::filesystem::canonical(candidate, error);
        if (error) continue;
        if (!IsInside(resolved, base)) {
            Refuse(path);
            return std::nullopt;
        }
        std::ifstream file(resolved, std::ios::binary);
        if (!file) continue;
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return std::nullopt;
}

}  // namespace engine
