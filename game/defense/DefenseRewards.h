#pragma once

#include <optional>
#include <string>

#include "game/data/JsonRecord.h"

// The defense mode's reward definition, sent with the login and resume replies and kept whole by the
// defense system; its rules read it.
struct DefenseRewards {
    std::optional<std::string> Version;
};
SC_JSON_RECORD(DefenseRewards, Version)
