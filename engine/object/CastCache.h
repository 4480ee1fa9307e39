#pragma once
// dynamic_cast with a memo of its answer per dynamic type. A failed dynamic_cast walks the whole class
// graph and compares type names on the way; lookups by interface run on every hit of every bullet, so
// each thread keeps, per (target, source) pair, a small table from the object's dynamic type to the
// offset the cast came to (or that it failed). The answer depends only on the dynamic type while no
// class of ours inherits virtually, which holds for the whole tree.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <typeinfo>

namespace engine {

namespace detail {

struct CastSlot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
};

inline constexpr std::ptrdiff_t kCastFails = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::size_t kCastSlots = 32;  // a power of two

// Per thread: worker threads may look up components while the main thread does.
template <class To, class From>
inline thread_local CastSlot castSlots[kCastSlots];

}  // namespace detail

// The same answer as dynamic_cast<To*>(from), cached after the first cast of each dynamic type.
template <class To, class From>
To* CachedCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "CachedCast reads the dynamic type of From");
    using Source = std::remove_cv_t<From>;
    using Target = std::remove_cv_t<To>;
    if constexpr (std::is_base_of_v<Target, Source>) {
        return from;
    } else {
        if (!from) return nullptr;
        const std::type_info* type = &typeid(*from);
        const auto bits = reinterpret_cast<std::uintptr_t>(type);
        const std::size_t index = ((bits >> 4) ^ (bits >> 10)) & (detail::kCastSlots - 1);
        // Two slots per entry, so that two types met in turn (a collider and the component beside it)
        // do not push each other out when their type_info addresses fall on the same entry.
        detail::CastSlot* slots = detail::castSlots<Target, Source>;
        using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
        // Same type_info object, same type; a type seen through another type_info just takes its own slot.
        for (const std::size_t at : {index, index ^ 1}) {
            const detail::CastSlot& slot = slots[at];
            if (slot.type != type) continue;
            if (slot.offset == detail::kCastFails) return nullptr;
            return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + slot.offset);
        }
        To* found = dynamic_cast<To*>(from);
        // The newest answer takes the first slot; the one it displaces moves to the second.
        slots[index ^ 1] = slots[index];
        slots[index].offset = found ? reinterpret_cast<Byte*>(found) - reinterpret_cast<Byte*>(from) : detail::kCastFails;
        slots[index].type = type;
        return found;
    }
}

}  // namespace engine
