#include "game/data/GameDataManager.h"

namespace {

std::string Lookup(const std::optional<GameDataManager::TranslationTable>& table, const std::string& key) {
    if (key.empty() || !table) {
        return key;
    }
    auto found = table->find(key);
    // An entry without any translation is shown as its key rather than indexing an empty list.
    if (found == table->end() || found->second.empty()) {
        return key;
    }
    const auto& list = found->second;
    auto index = static_cast<std::size_t>(GameDataManager::CurrentLanguage);
    return index < list.size() ? list[index] : list[0];
}

}  // namespace

std::string GameDataManager::GetText(const std::string& key) { return Lookup(texts, key); }

std::string GameDataManager::GetImage(const std::string& key) { return Lookup(images, key); }
