// Any text as the server's translation block, merged over the shipped texts; every merged text is then
// used as a format text, as the screens use them. Never a crash, nor a text much longer than its format.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/core/Format.h"
#include "game/data/GameDataManager.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/TextTranslate.h"
#include "game/data/TextTranslateUpdate.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::World::Get();
    GameDataManager::InitLanguages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TextTranslate translate;
    try {
        translate = json_record::ReadRecord<TextTranslate>(json_record::ParseJson(text, "translate"), "translate");
    } catch (const json_record::DataError&) {
        return 0;
    }
    const auto shipped = GameDataManager::texts;
    TextTranslateUpdate::DoUpdateConfig(translate);
    if (translate.Texts) {
        for (const auto& [source, translations] : *translate.Texts) {
            for (const auto& format : translations) {
                const std::string out = Format(format, 12345, -2.5f, "name", 1e300, true);
                if (out.size() > 5 * format.size() + 64 * 1024) std::abort();
            }
        }
    }
    GameDataManager::texts = shipped;
    return 0;
}
