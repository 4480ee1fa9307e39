/*
 * Merges a translation payload into the shared text table and keeps payloads in a file named after
 * the channel. At start-up the first instance reads that file and hands it to DoUpdateConfig.
 * Saving does not merge and merging does not save, so a caller that wants both makes both calls.
 */
#include "game/data/TextTranslateUpdate.h"

#include <stdexcept>

#include "engine/base/Debug.h"
#include "game/data/DataFiles.h"
#include "game/data/GameDataManager.h"
#include "game/data/StaticDatas.h"

std::string TextTranslateUpdate::GetTranslateFileName() {
    std::string name = translateFileName;
    // Channel "abc" gives "translate_a20241115_abc.dat"; "jrtt" gives "translate_a20241115.dat".
    if (GameDataManager::channel != "jrtt") name += "_" + GameDataManager::channel;
    return name + ".dat";
}

void TextTranslateUpdate::DoReadTextTranslate() {
    try {
        std::string fileName = GetTranslateFileName();
        engine::Debug::Log("use translate :" + fileName);
        auto translate = DataFiles::ReadUserDataServiceRequest<TextTranslate>(fileName, true);
        if (translate) DoUpdateConfig(*translate);
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("DoReadTextTranslate:") + e.what());
    }
}

void TextTranslateUpdate::DoUpdateConfig(const TextTranslate& translate) {
    // Done before the texts are looked at, so a payload without texts still moves the date; one
    // without a date sets it to empty.
    StaticDatas::TranslateDate = translate.UpdateDate.value_or("");
    if (!translate.Texts) return;
    // A table made here would keep the shipped texts from ever loading.
    if (!GameDataManager::texts) throw std::runtime_error("the text table is not loaded");
    for (const auto& [source, translations] : *translate.Texts) {
        GameDataManager::texts->insert_or_assign(source, translations);
    }
}

void TextTranslateUpdate::DoSaveTextTranslate(const TextTranslate& translate) {
    std::string fileName = GetTranslateFileName();
    engine::Debug::Log("use translate :" + fileName);
    DataFiles::WriteUserDataServiceRequest(fileName, translate, true);
}

void TextTranslateUpdate::Awake() {
    if (IsStarted) return;
    DontDestroyOnLoad(gameObject());
    IsStarted = true;
    DoReadTextTranslate();
}
