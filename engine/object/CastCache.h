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
inline constexpr std::size_t kCastSlots = 64;  // a power of two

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
        // Open addressing: a type keeps its slot once it has one, however the type_info addresses fall
        // (a fixed pair of slots let three types met in turn push each other out on every call).
        const std::size_t home = static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 58);
        static_assert(detail::kCastSlots == 64, "home takes the top six bits");
        detail::CastSlot* slots = detail::castSlots<Target, Source>;
        using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
        // Same type_info object, same type; a type seen through another type_info just takes its own slot.
        std::size_t at = home;
        for (std::size_t probe = 0; probe < detail::kCastSlots; ++probe, at = (at + 1) & (detail::kCastSlots - 1)) {
            const detail::CastSlot& slot = slots[at];
            if (slot.type == type) {
                if (slot.offset == detail::kCastFails) return nullptr;
                return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + slot.offset);
            }
            if (!slot.type) break;
        }
        To* found = dynamic_cast<To*>(from);
        // The first free slot on the way; a full table gives up the home slot.
        detail::CastSlot& slot = slots[slots[at].type ? home : at];
        slot.offset = found ? reinterpret_cast<Byte*>(found) - reinterpret_cast<Byte*>(from) : detail::kCastFails;
        slot.type = type;
        return found;
    }
}

}  // namespace engine
