#pragma once
// The translation lookups over GameDataManager's text and image tables, for callers that need nothing
// else of the tables.

#include <string>
#include <string_view>

#include "game/data/TextTranslate.h"

namespace Localisation {

// The text in GameDataManager::CurrentLanguage; the key itself when it is empty or has no entry, entry
// 0 when the entry's list is shorter than the language's index.
std::string GetText(std::string_view key);
// GetText without the copy: a view of the table's text, or of `key` itself where GetText returns the key,
// so it lives as long as the table and that key; read it before either changes.
std::string_view TextView(std::string_view key);
// The same over the image table.
std::string GetImage(std::string_view key);

}  // namespace Localisation
