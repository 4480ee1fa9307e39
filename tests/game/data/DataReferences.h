#pragma once
// The ids the shipped tables refer to, as the consistency test checks them: its checks are many small
// functions, so they are compiled in two units (the battle's tables there, the meta game's here).

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace datarefs {

// One id that something refers to, and who refers to it.
struct Reference {
    std::string from;
    int id;
};
using References = std::vector<Reference>;

struct ReferenceCheck {
    const char* what;
    std::function<References()> references;
    std::function<bool(int)> exists;
};

inline std::string Where(const char* table, int id) { return std::string(table) + " " + std::to_string(id); }

template <class Ids>
void Add(References& into, const std::string& from, const std::optional<Ids>& ids) {
    if (ids) {
        for (int id : *ids) into.push_back({from, id});
    }
}

inline void Add(References& into, const std::string& from, const std::vector<int>& ids) {
    for (int id : ids) into.push_back({from, id});
}

template <class Map>
std::function<bool(int)> In(const std::optional<Map>& map) {
    return [&map](int id) { return map && map->count(id) > 0; };
}

// The equipment system's, the quests', the roles' and the costumes' references.
std::vector<ReferenceCheck> MetaReferenceChecks();

}  // namespace datarefs
