#pragma once
// The loaded configuration tables and the lookups over them. For now only the translation lookups:
// the tables stay unset until they are loaded, and an unset table answers every key with the key.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/GameLanguage.h"

class GameDataManager {
public:
    // Lets a table be searched with a string_view, so a lookup copies nothing.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Source text (or image name) -> its translations, entry i in the language of value i.
    using TranslationTable = std::unordered_map<std::string, std::vector<std::string>, TextHash, std::equal_to<>>;

    // Set from the saved choice or the device language at start-up, and when the player changes it.
    static inline GameLanguage CurrentLanguage = GameLanguage::CN;

    // "Datas/texts" and "Datas/images"; empty optionals until loaded.
    static inline std::optional<TranslationTable> texts;
    static inline std::optional<TranslationTable> images;

    // The text in CurrentLanguage; the key itself when it is empty or has no entry, entry 0 when the
    // entry's list is shorter than the language's index.
    static std::string GetText(std::string_view key);
    // The same over the image table.
    static std::string GetImage(std::string_view key);
    // Loads "Datas/texts" and "Datas/images" through the table reader, each only while it is unset.
    static void InitLanguages();
};
