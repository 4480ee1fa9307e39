#pragma once
// The least form of a screen the UI root opens: its `Init` takes the screen's arguments and, until the
// screen's own code replaces it, only remembers them, so that what opened it can be seen.

#include <optional>
#include <tuple>
#include <utility>

#include "engine/object/MonoBehaviour.h"

template <class... Args>
class MenuScreen : public engine::MonoBehaviour {
public:
    void Init(Args... args) {
        ++InitCount;
        LastInit.emplace(std::move(args)...);
    }
    // Times Init ran and the arguments of the last.
    int InitCount = 0;
    std::optional<std::tuple<Args...>> LastInit;
};
