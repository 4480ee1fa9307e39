#pragma once
// The languages the texts carry, by the codes a player types: "EN", "CN", "CT", "JP", ...

#include <optional>
#include <string>
#include <string_view>

#include "game/data/GameLanguage.h"

namespace client {

// Case does not matter; nullopt for a code the texts do not carry.
std::optional<GameLanguage> LanguageByCode(std::string_view code);
// "EN, CN, ..." for messages.
std::string LanguageCodes();

}  // namespace client
