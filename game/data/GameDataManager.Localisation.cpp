// The translation tables' loading; the lookups are in GameDataManager.cpp.

#include "game/data/GameDataManager.h"
#include "game/server/GameHelper.h"

void GameDataManager::InitLanguages() {
    // Loaded once for the process: merged server texts must survive a second call.
    if (!texts) {
        if (auto table = GameHelper::ReadDataServiceRequest<TranslationTable>("Datas/texts")) texts = std::move(*table);
    }
    if (!images) {
        if (auto table = GameHelper::ReadDataServiceRequest<TranslationTable>("Datas/images")) {
            images = std::move(*table);
        }
    }
}
