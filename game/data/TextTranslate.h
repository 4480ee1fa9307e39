#pragma once

#include <optional>
#include <string>

#include "game/data/GameDataManager.h"
#include "game/data/JsonRecord.h"

// A translation payload from the server, and the saved copy of the last one received.
struct TextTranslate {
    // Sent back to the server at the next login.
    std::optional<std::string> UpdateDate;
    // Source text -> its translations, merged over the shipped table.
    std::optional<GameDataManager::TranslationTable> Texts;
};
SC_JSON_RECORD(TextTranslate, UpdateDate, Texts)
