#pragma once
// An event table keyed by strings or by an enumeration: each key holds an ordered list of handlers of one
// signature. Main thread only (checked in debug builds). A handler whose engine-object receiver was
// destroyed without unsubscribing is skipped and dropped at the next raise of its key, with one error.

#include <cstddef>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/base/MainThread.h"
#include "engine/object/Object.h"
#include "game/core/EventException.h"
#include "game/core/EventHandler.h"
#include "game/core/Format.h"

namespace eventdetail {

std::string TypeName(const std::type_info& type);
[[noreturn]] void ThrowAddMismatch(std::string_view key, const std::type_info& current, const std::type_info& added);
[[noreturn]] void ThrowRemoveMismatch(std::string_view key, const std::type_info& current,
                                      const std::type_info& removed);
[[noreturn]] void ThrowTriggerMismatch(std::string_view key);
// Writes the error line of a handler that threw; call inside the catch block. `argument` is set for one argument.
void LogHandlerFailure(std::size_t arity, std::string_view key, const std::string* argument);
void LogDeadReceiver(std::string_view key, const std::type_info* receiverType);
// Debug builds: logs the subscriptions a torn-down receiver left on a bus (nothing when there are none).
void LogLeftSubscriptions(std::string_view bus, std::string_view receiverName, const std::vector<std::string>& keys,
                          const std::type_info* receiverType);

template <class T>
concept HasEnumName = requires(T value) { std::string_view(EnumName(value)); };

template <class T>
concept Streamable = requires(std::ostream& out, const T& value) { out << value; };

std::string StreamText(const void* value, void (*write)(std::ostream&, const void*));

template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_enum_v<TKey>) {
        if constexpr (HasEnumName<TKey>) {
            const std::string_view name = EnumName(key);
            if (!name.empty()) return std::string(name);
        }
        return std::to_string(static_cast<long long>(key));
    } else {
        return std::string(std::string_view(key));
    }
}

// An argument as text for the log, the way C# would write it (an object without its own text shows its type).
template <class T>
std::string ArgumentText(const T& value) {
    if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        return std::string(value);
    } else if constexpr (std::is_same_v<T, const char*>) {
        return value ? std::string(value) : std::string();
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Format("{0}", value);
    } else if constexpr (std::is_enum_v<T>) {
        return KeyText(value);
    } else if constexpr (std::is_pointer_v<T> && std::is_class_v<std::remove_pointer_t<T>>) {
        return value ? TypeName(typeid(*value)) : std::string("null");
    } else if constexpr (Streamable<T>) {
        return StreamText(&value, [](std::ostream& out, const void* p) { out << *static_cast<const T*>(p); });
    } else {
        return TypeName(typeid(T));
    }
}

}  // namespace eventdetail

template <class TKey>
class EventController {
public:
    // String keys are looked up without building a string.
    using KeyArg = std::conditional_t<std::is_same_v<TKey, std::string>, std::string_view, TKey>;

    template <class... Args>
    void AddEventListener(KeyArg eventType, const EventHandler<Args...>& handler, bool clear) {
        engine::AssertMainThread();
        OnListenerAdding(eventType, handler);
        GetHandlers(eventType, clear).push_back(MakeEntry(handler));
    }

    template <class... Args>
    void SetEventListener(KeyArg eventType, const EventHandler<Args...>& handler) {
        engine::AssertMainThread();
        AddEventListener(eventType, handler, true);
    }

    // Removes the first entry equal to the handler.
    template <class... Args>
    void RemoveEventListener(KeyArg eventType, const EventHandler<Args...>& handler) {
        engine::AssertMainThread();
        if (!OnListenerRemoving(eventType, handler)) return;
        List& list = GetHandlers(eventType, false);
        for (auto it = list.begin(); it != list.end(); ++it) {
            if (it->id == handler.Id()) {
                list.erase(it);
                break;
            }
        }
        OnListenerRemoved(eventType);
    }

    // How many handlers of `owner` are subscribed, under every key.
    std::size_t ListenerCount(const void* owner) const {
        std::size_t count = 0;
        for (const auto& [key, list] : m_listeners) {
            for (const Entry& entry : *list) count += entry.id.receiver == owner ? 1 : 0;
        }
        return count;
    }

    // Removes every handler whose receiver or owner is `owner`, under every key; the keys stay.
    void RemoveAllEventListeners(const void* owner) {
        engine::AssertMainThread();
        for (auto& [key, list] : m_listeners) {
            std::erase_if(*list, [owner](const Entry& entry) { return entry.id.receiver == owner; });
        }
    }

    template <class... Args>
    void TriggerEvent(KeyArg eventType, const Args&... args) {
        engine::AssertMainThread();
        using Handler = EventHandler<std::decay_t<Args>...>;
        using Signature = typename Handler::Signature;
        auto found = m_listeners.find(eventType);
        if (found == m_listeners.end()) return;
        // Held so that a handler may clean the table up, or replace the list, while it runs.
        std::shared_ptr<List> list = found->second;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Entry& entry = (*list)[i];
            if (*entry.signature != typeid(Signature)) eventdetail::ThrowTriggerMismatch(eventdetail::KeyText(eventType));
            if (entry.id.handle.slot != 0 && !engine::detail::ResolveObject(entry.id.handle)) {
                eventdetail::LogDeadReceiver(eventdetail::KeyText(eventType), entry.id.receiverType);
                list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
                --i;
                continue;
            }
            // Held so that a handler that removes itself is not destroyed while it runs.
            std::shared_ptr<const void> held = entry.handler;
            try {
                (*static_cast<const Handler*>(held.get()))(args...);
            } catch (...) {
                if constexpr (sizeof...(Args) == 1) {
                    const std::string argument = eventdetail::ArgumentText(args...);
                    eventdetail::LogHandlerFailure(1, eventdetail::KeyText(eventType), &argument);
                } else {
                    eventdetail::LogHandlerFailure(sizeof...(Args), eventdetail::KeyText(eventType), nullptr);
                }
            }
        }
    }

    // Drops every key that is not marked permanent, with its handlers.
    void Cleanup() {
        engine::AssertMainThread();
        for (auto it = m_listeners.begin(); it != m_listeners.end();) {
            bool permanent = false;
            for (const TKey& key : m_permanentEvents) {
                if (key == it->first) {
                    permanent = true;
                    break;
                }
            }
            it = permanent ? std::next(it) : m_listeners.erase(it);
        }
    }

    bool ContainsEvent(KeyArg eventType) const {
        engine::AssertMainThread();
        return m_listeners.find(eventType) != m_listeners.end();
    }

    void MarkAsPermanent(KeyArg eventType) {
        engine::AssertMainThread();
        m_permanentEvents.emplace_back(eventType);
    }

    // The keys under which the engine object still has handlers, one per handler, in key order; and
    // the receiver class of the first of them.
    std::vector<std::string> KeysOf(engine::ObjectHandle receiver, const std::type_info** receiverType) const {
        std::vector<std::string> keys;
        for (const auto& [key, list] : m_listeners) {
            for (const Entry& entry : *list) {
                if (entry.id.handle != receiver) continue;
                if (keys.empty() && receiverType) *receiverType = entry.id.receiverType;
                keys.push_back(eventdetail::KeyText(key));
            }
        }
        return keys;
    }

private:
    struct Entry {
        const std::type_info* signature;
        EventHandlerId id;
        std::shared_ptr<const void> handler;
    };
    using List = std::vector<Entry>;

    template <class... Args>
    static Entry MakeEntry(const EventHandler<Args...>& handler) {
        return Entry{&typeid(typename EventHandler<Args...>::Signature), handler.Id(), std::make_shared<const EventHandler<Args...>>(handler)};
    }

    List& GetHandlers(KeyArg eventType, bool clear) {
        auto found = m_listeners.find(eventType);
        if (found == m_listeners.end()) {
            found = m_listeners.emplace(TKey(eventType), std::make_shared<List>()).first;
        } else if (clear) {
            found->second->clear();
        }
        return *found->second;
    }

    template <class... Args>
    void OnListenerAdding(KeyArg eventType, const EventHandler<Args...>&) {
        auto found = m_listeners.find(eventType);
        if (found == m_listeners.end() || found->second->empty()) return;
        const std::type_info& current = *found->second->front().signature;
        if (current != typeid(typename EventHandler<Args...>::Signature)) {
            eventdetail::ThrowAddMismatch(eventdetail::KeyText(eventType), current, typeid(typename EventHandler<Args...>::Signature));
        }
    }

    template <class... Args>
    bool OnListenerRemoving(KeyArg eventType, const EventHandler<Args...>&) {
        auto found = m_listeners.find(eventType);
        if (found == m_listeners.end() || found->second->empty()) return true;
        const std::type_info& current = *found->second->front().signature;
        if (current != typeid(typename EventHandler<Args...>::Signature)) {
            eventdetail::ThrowRemoveMismatch(eventdetail::KeyText(eventType), current, typeid(typename EventHandler<Args...>::Signature));
        }
        return true;
    }

    // Keys stay when their last handler goes; only Cleanup drops them.
    void OnListenerRemoved(KeyArg) {}

    std::map<TKey, std::shared_ptr<List>, std::less<>> m_listeners;
    std::vector<TKey> m_permanentEvents;
};
