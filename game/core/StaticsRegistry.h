#pragma once
// One list of how the static holders return to their start-up state. A holder defines its statics with
// SC_STATIC, which registers putting the start-up value back, so tests and benchmarks that run the game
// more than once reset everything through ResetAll and no hand-kept reset list can drift.

#include <string_view>

namespace StaticsRegistry {

using ResetFn = void (*)();

// Called during static initialisation by SC_STATIC; returns true.
bool Register(std::string_view owner, ResetFn reset);
// Puts every registered static of that holder back, in definition order.
void Reset(std::string_view owner);
// Puts every registered static back.
void ResetAll();

}  // namespace StaticsRegistry

#define SC_STATIC_CAT2(a, b) a##b
#define SC_STATIC_CAT(a, b) SC_STATIC_CAT2(a, b)

// Defines the static member `Owner::name` with its start-up value (the braced initialiser, if any) and
// registers putting that value back.
#define SC_STATIC(Owner, name, ...)                                                 \
    decltype(Owner::name) Owner::name{__VA_ARGS__};                                 \
    [[maybe_unused]] static const bool SC_STATIC_CAT(scStaticRegistered, __LINE__) = \
        ::StaticsRegistry::Register(#Owner, [] { Owner::name = decltype(Owner::name){__VA_ARGS__}; })
