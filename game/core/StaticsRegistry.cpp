#include "game/core/StaticsRegistry.h"

#include <string>
#include <utility>
#include <vector>

namespace StaticsRegistry {
namespace {

// Built on first use: registrations run during static initialisation, in any order of files.
std::vector<std::pair<std::string, ResetFn>>& Entries() {
    static std::vector<std::pair<std::string, ResetFn>> entries;
    return entries;
}

}  // namespace

bool Register(std::string_view owner, ResetFn reset) {
    Entries().emplace_back(std::string(owner), reset);
    return true;
}

void Reset(std::string_view owner) {
    for (const auto& [name, reset] : Entries()) {
        if (name == owner) reset();
    }
}

void ResetAll() {
    for (const auto& entry : Entries()) entry.second();
}

}  // namespace StaticsRegistry
