#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/JsonRecord.h"

// Lets a translation table be searched with a string_view, so a lookup copies nothing.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
// Source text (or image name) -> its translations, entry i in the language of value i.
using TranslationTable = std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>>;

// A translation payload from the server, and the saved copy of the last one received.
struct TextTranslate {
    // Sent back to the server at the next login.
    std::optional<std::string> UpdateDate;
    // Source text -> its translations, merged over the shipped table.
    std::optional<TranslationTable> Texts;
};
SC_JSON_RECORD(TextTranslate, UpdateDate, Texts)
