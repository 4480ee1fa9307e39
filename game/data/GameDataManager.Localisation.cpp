// The translation tables' loading; the lookups are in GameDataManager.cpp.

#include "game/data/GameDataManager.h"
#include "game/data/DataFiles.h"

void GameDataManager::InitLanguages() {
    // Loaded once for the process: merged server texts must survive a second call.
    if (!texts) {
        if (auto table = DataFiles::ReadDataServiceRequest<TranslationTable>("Datas/texts")) texts = std::move(*table);
    }
    if (!images) {
        if (auto table = DataFiles::ReadDataServiceRequest<TranslationTable>("Datas/images")) {
            images = std::move(*table);
        }
    }
}
