#pragma once
// One registry per item class of the live items of that class, as a list (for walking, in order of
// registration) and by BatchId (for lookup). Items file themselves when enabled and leave when
// disabled. Engine objects are held by handle, so an item destroyed without leaving reads as gone.
// Main thread only.

#include <algorithm>
#include <concepts>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/core/IBatchItem.h"

template <class T>
class BatchPool {
    static_assert(std::derived_from<T, IBatchItem>, "pooled items implement IBatchItem");

public:
    // How the registry holds an item: a handle for engine objects, else a pointer from its owner.
    using Handle = std::conditional_t<std::derived_from<T, engine::Object>, engine::Ref<T>, T*>;

    // The live list itself.
    static const std::vector<Handle>& All() { return _list; }
    // A copy of the list (items destroyed without leaving are left out).
    static std::vector<T*> Values() {
        std::vector<T*> values;
        values.reserve(_list.size());
        for (const Handle& handle : _list) {
            if (T* item = Resolve(handle)) values.push_back(item);
        }
        return values;
    }
    static std::vector<int> Keys() {
        std::vector<int> keys;
        keys.reserve(_map.size());
        for (const auto& [key, handle] : _map) keys.push_back(key);
        return keys;
    }
    static int Count() { return static_cast<int>(_list.size()); }
    // The item at that position of the list; the position must be inside it.
    static T* IndexOf(int index) { return Resolve(_list[static_cast<std::size_t>(index)]); }

    // The item filed under the id, or nullptr.
    static T* Get(int key) {
        auto found = _map.find(key);
        return found == _map.end() ? nullptr : Resolve(found->second);
    }
    // The same, keyed by the instance id of the component's object, or of the object.
    static T* Get(const engine::Component* component) {
        return component && component->gameObject() ? Get(component->gameObject()->GetInstanceID()) : nullptr;
    }
    static T* Get(const engine::GameObject* object) { return object ? Get(object->GetInstanceID()) : nullptr; }

    // Files the item under its BatchId; registering it again moves it to the end of the list.
    static void Register(T* item) {
        const int key = item->BatchId();
        if (auto found = _map.find(key); found != _map.end()) {
            std::erase(_list, Handle(item));
            found->second = Handle(item);
        } else if (!_spare.empty()) {
            // Items with fresh ids come and go every frame: their map entries reuse the old ones.
            auto node = std::move(_spare.back());
            _spare.pop_back();
            node.key() = key;
            node.mapped() = Handle(item);
            _map.insert(std::move(node));
        } else {
            _map.emplace(key, Handle(item));
        }
        _list.push_back(Handle(item));
    }
    static void Unregister(T* item) {
        auto found = _map.find(item->BatchId());
        if (found == _map.end()) return;
        std::erase(_list, Handle(item));
        _spare.push_back(_map.extract(found));
    }
    static void Remove(int key) {
        auto found = _map.find(key);
        if (found == _map.end()) return;
        const Handle filed = found->second;
        _spare.push_back(_map.extract(found));
        std::erase(_list, filed);
    }
    // Despawns every filed item (which as a rule unregisters it), then empties the registry.
    static void Clear() {
        for (int key : Keys()) {
            if (T* item = Get(key)) item->ForceDespawn();
        }
        _map.clear();
        _list.clear();
    }

private:
    static T* Resolve(const Handle& handle) {
        if constexpr (std::is_pointer_v<Handle>) {
            return handle;
        } else {
            T* item = handle.Get();
            return engine::IsAlive(item) ? item : nullptr;
        }
    }

    static inline std::vector<Handle> _list;
    static inline std::unordered_map<int, Handle> _map;
    static inline std::vector<typename std::unordered_map<int, Handle>::node_type> _spare;
};
