#include "engine/render/PropertySheet.h"

#include <deque>
#include <mutex>
#include <unordered_map>

namespace engine {
namespace {

// Every property name seen by the process, numbered in the order first seen. Names are few; they
// are kept for the process (left to the system at exit, so late static destructors may still ask).
struct PropertyRegistry {
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
    };
    std::mutex lock;
    std::deque<std::string> names;  // stable addresses
    std::unordered_map<std::string_view, int, Hash, std::equal_to<>> ids;

    std::pair<int, const std::string*> Intern(std::string_view name) {
        const std::lock_guard<std::mutex> guard(lock);
        if (auto found = ids.find(name); found != ids.end()) {
            return {found->second, &names[static_cast<std::size_t>(found->second)]};
        }
        const int id = static_cast<int>(names.size());
        const std::string& kept = names.emplace_back(name);
        ids.emplace(kept, id);
        return {id, &kept};
    }
};

PropertyRegistry& Registry() {
    static auto* registry = new PropertyRegistry();
    return *registry;
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
    const auto [id, kept] = Registry().Intern(name);
    id_ = id;
    name_ = kept;
}

int PropertySheet::IdOf(std::string_view property) { return Registry().Intern(property).first; }

}  // namespace engine
