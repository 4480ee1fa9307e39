#pragma once
// A handler of an event, with an identity like a C# delegate's: two handlers are equal when they have the same
// receiver and the same operation, so a receiver can remove what it added by naming it again.
// A receiver (or owner) that is an engine object is also kept by handle: the buses skip and drop a
// handler whose receiver was destroyed without unsubscribing, and a new object that reuses the dead
// one's address is not taken for it.

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "engine/object/Object.h"

struct EventHandlerId {
    const void* receiver = nullptr;
    // Set when the receiver is an engine object.
    engine::ObjectHandle handle;
    // The receiver's class, for messages; null for a free function or a callable without an owner.
    const std::type_info* receiverType = nullptr;
    // The type of the operation (a member or function pointer type, or the tag of a callable with an owner).
    const std::type_info* kind = nullptr;
    std::array<unsigned char, 16> operation{};

    bool operator==(const EventHandlerId& other) const {
        if (receiver != other.receiver || handle != other.handle || operation != other.operation) return false;
        if (kind == nullptr || other.kind == nullptr) return kind == other.kind;
        return *kind == *other.kind;
    }
};

namespace eventdetail {

// A parameter type P takes the argument type A when it is A itself or a const reference to it.
template <class P, class A>
constexpr bool TakesArgument =
    std::is_same_v<std::remove_cvref_t<P>, A> &&
    (!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>);

template <class Params, class Args>
struct ParametersTake : std::false_type {};
template <class... P, class... A>
    requires(sizeof...(P) == sizeof...(A))
struct ParametersTake<std::tuple<P...>, std::tuple<A...>> : std::bool_constant<(TakesArgument<P, A> && ...)> {};

template <class T>
void CopyOperation(std::array<unsigned char, 16>& into, const T& operation) {
    static_assert(sizeof(T) <= 16, "operation pointer too large for a handler identity");
    std::memcpy(into.data(), &operation, sizeof(T));
}

struct CallableTag {};

template <class T>
void SetReceiver(EventHandlerId& id, const T* receiver) {
    id.receiver = receiver;
    if (!receiver) return;
    id.receiverType = &typeid(T);
    if constexpr (std::is_base_of_v<engine::Object, T>) id.handle = static_cast<const engine::Object*>(receiver)->handle();
}

inline std::uint64_t NextCallableId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace eventdetail

template <class... Args>
class EventHandler {
public:
    static constexpr std::size_t Arity = sizeof...(Args);
    using Signature = void(Args...);
    using Function = std::function<void(const Args&...)>;

    EventHandler() = default;

    template <class T, class... P>
        requires eventdetail::ParametersTake<std::tuple<P...>, std::tuple<Args...>>::value
    EventHandler(T* receiver, void (T::*operation)(P...))
        : function_([receiver, operation](const Args&... args) { (receiver->*operation)(args...); }) {
        eventdetail::SetReceiver(id_, receiver);
        id_.kind = &typeid(operation);
        eventdetail::CopyOperation(id_.operation, operation);
    }

    template <class T, class... P>
        requires eventdetail::ParametersTake<std::tuple<P...>, std::tuple<Args...>>::value
    EventHandler(const T* receiver, void (T::*operation)(P...) const)
        : function_([receiver, operation](const Args&... args) { (receiver->*operation)(args...); }) {
        eventdetail::SetReceiver(id_, receiver);
        id_.kind = &typeid(operation);
        eventdetail::CopyOperation(id_.operation, operation);
    }

    template <class... P>
        requires eventdetail::ParametersTake<std::tuple<P...>, std::tuple<Args...>>::value
    EventHandler(void (*operation)(P...)) : function_([operation](const Args&... args) { operation(args...); }) {
        id_.kind = &typeid(operation);
        eventdetail::CopyOperation(id_.operation, operation);
    }

    // Any callable, owned by `owner` (which may be null). Each handler made this way is distinct, so keep it
    // (or use RemoveAllEventListeners(owner)) to remove it; copies of it are equal to it.
    template <class F>
        requires(!std::is_member_pointer_v<std::decay_t<F>> && std::is_invocable_v<F&, const Args&...>)
    EventHandler(const void* owner, F&& callable) : function_(std::forward<F>(callable)) {
        id_.receiver = owner;
        id_.kind = &typeid(eventdetail::CallableTag);
        eventdetail::CopyOperation(id_.operation, eventdetail::NextCallableId());
    }
    // The same with an owner of a known class (kept by handle when it is an engine object).
    template <class O, class F>
        requires(!std::is_void_v<O> && !std::is_member_pointer_v<std::decay_t<F>> &&
                 std::is_invocable_v<F&, const Args&...>)
    EventHandler(const O* owner, F&& callable) : function_(std::forward<F>(callable)) {
        eventdetail::SetReceiver(id_, owner);
        id_.kind = &typeid(eventdetail::CallableTag);
        eventdetail::CopyOperation(id_.operation, eventdetail::NextCallableId());
    }

    const void* Owner() const { return id_.receiver; }
    const EventHandlerId& Id() const { return id_; }
    explicit operator bool() const { return static_cast<bool>(function_); }
    void operator()(const Args&... args) const { function_(args...); }

    bool operator==(const EventHandler& other) const { return id_ == other.id_; }

private:
    Function function_;
    EventHandlerId id_;
};

// Deduces the handler type from a receiver and its operation, or from a free function.
template <class T, class... P>
auto MakeEventHandler(T* receiver, void (T::*operation)(P...)) {
    return EventHandler<std::remove_cvref_t<P>...>(receiver, operation);
}
template <class T, class... P>
auto MakeEventHandler(const T* receiver, void (T::*operation)(P...) const) {
    return EventHandler<std::remove_cvref_t<P>...>(receiver, operation);
}
template <class... P>
auto MakeEventHandler(void (*operation)(P...)) {
    return EventHandler<std::remove_cvref_t<P>...>(operation);
}
template <class... A>
const EventHandler<A...>& MakeEventHandler(const EventHandler<A...>& handler) {
    return handler;
}
