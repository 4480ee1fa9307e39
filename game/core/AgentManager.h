/*
 * Files actors under their unique id and pauses or resumes them singly or in bulk. Lookups pass
 * through Live, which turns a handle to a destroyed actor into nullptr, while the entry itself
 * stays until it is deleted, replaced or cleared. The bulk calls share ForActive, which skips dead
 * and inactive actors. The actor class has to offer PauseAI, ResumeAI and a UniqueId.
 */
#pragma once
// A table of actors by their unique id. Actors are held by handle, so a destroyed one reads as absent.
// Main thread only.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Debug.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace Game::Core {

template <class T>
class AgentManager {
public:
    std::unordered_map<int, engine::Ref<T>> Entities;

    // The actor must not be null, as its id is read before anything else. Ids start at 1; zero or
    // less is refused with a warning.
    void Add(T* entity) {
        const int key = KeyOf(entity);
        if (key < 1) {
            engine::Debug::LogWarning("Agent Add Failed " + NameOf(entity) + " -- " + std::to_string(key));
            return;
        }
        // try_emplace leaves an existing entry untouched, so a duplicate id is overwritten by hand
        // below: the latest actor wins, with a warning.
        auto [slot, added] = Entities.try_emplace(key, entity);
        if (!added) {
            slot->second = entity;
            engine::Debug::LogWarning("Agent Add exists " + NameOf(entity) + " -- " + std::to_string(key));
        }
    }

    T* FindAgentById(int id) const {
        auto found = Entities.find(id);
        return found == Entities.end() ? nullptr : Live(found->second);
    }

    void Del(int id) {
        auto found = Entities.find(id);
        if (found == Entities.end()) return;
        T* entity = Live(found->second);
        // Pausing has to come before the erase, because IsVaild looks the id up in the table. An
        // inactive actor is removed without being paused.
        if (IsVaild(entity)) entity->PauseAI();
        Entities.erase(found);
    }

    // True for a live, active actor whose id leads to a live entry. The match is by id, not by
    // comparing pointers. Null gives false, since IsAlive is tested first.
    bool IsVaild(const T* entity) const {
        if (!engine::IsAlive(entity) || !entity->gameObject()->activeInHierarchy()) return false;
        return FindAgentById(KeyOf(entity)) != nullptr;
    }

    void PasueAll() { ForActive({}, false, &T::PauseAI); }
    void PasueAll(const std::vector<std::string>& tags) { ForActive(tags, true, &T::PauseAI); }
    void ResumeAll() { ForActive({}, false, &T::ResumeAI); }
    void ResumeAll(const std::vector<std::string>& tags) { ForActive(tags, true, &T::ResumeAI); }
    void StopAll() { ForActive({}, false, &T::PauseAI); }
    void Clear() { Entities.clear(); }

    // The actor's unique id, whether the actor class offers it as a field or as a call.
    static int KeyOf(const T* entity) {
        // Only the branch that fits T is compiled, so an actor class needs just one of the two
        // forms.
        if constexpr (requires { entity->UniqueId(); }) {
            return entity->UniqueId();
        } else {
            return entity->UniqueId;
        }
    }

private:
    static T* Live(const engine::Ref<T>& ref) {
        T* entity = ref.Get();
        return engine::IsAlive(entity) ? entity : nullptr;
    }
    static std::string NameOf(const T* entity) {
        return engine::IsAlive(entity) && entity->gameObject() ? entity->gameObject()->name : std::string();
    }

    // byTag tells "no filter" from an empty tag list: PasueAll() reaches the live active actors
    // whatever their tag, while PasueAll with an empty vector reaches none.
    template <class Call>
    void ForActive(const std::vector<std::string>& tags, bool byTag, Call call) {
        // A call may add or remove actors; walk a copy.
        std::vector<engine::Ref<T>> filed;
        filed.reserve(Entities.size());
        for (const auto& [key, ref] : Entities) filed.push_back(ref);
        for (const engine::Ref<T>& ref : filed) {
            // Checked at the moment of the call, since an earlier call in this walk may have
            // destroyed or deactivated the actor. One merely taken out of the table meanwhile is
            // still called.
            T* entity = Live(ref);
            if (!entity || !entity->gameObject()->activeInHierarchy()) continue;
            if (byTag && std::find(tags.begin(), tags.end(), entity->gameObject()->tag) == tags.end()) continue;
            (entity->*call)();
        }
    }
};

}  // namespace Game::Core
