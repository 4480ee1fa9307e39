#include "game/data/GameDataManager.h"

namespace {

std::string Lookup(const std::optional<GameDataManager::TranslationTable>& table, std::string_view key) {
    if (key.empty() || !table) {
        return std::string(key);
    }
    auto found = table->find(key);
    // An entry without any translation is shown as its key rather than indexing an empty list.
    if (found == table->end() || found->second.empty()) {
        return std::string(key);
    }
    const auto& list = found->second;
    auto index = static_cast<std::size_t>(GameDataManager::CurrentLanguage);
    return index < list.size() ? list[index] : list[0];
}

}  // namespace

std::string GameDataManager::GetText(std::string_view key) { return Lookup(texts, key); }

std::string GameDataManager::GetImage(std::string_view key) { return Lookup(images, key); }
