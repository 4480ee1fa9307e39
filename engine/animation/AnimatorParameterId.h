#pragma once
// A parameter name with its numeric id worked out once, so that code writing the same parameters
// every frame looks them up by number. Keep the name's storage alive as long as the id (a literal,
// as in `static constexpr AnimatorParameterId kSpeed{"Speed"}`).

#include <string_view>

#include "engine/animation/AnimatorHash.h"

namespace engine {

struct AnimatorParameterId {
    std::string_view name;
    int hash = 0;

    constexpr explicit AnimatorParameterId(std::string_view parameterName)
        : name(parameterName), hash(AnimatorNameHash(parameterName)) {}
};

}  // namespace engine
