// Any text read as the game's records (tables, saved files, server replies): a DataError or a record,
// never a crash or an exception of another kind; the table reader agrees with the record reader; and
// what was read is written and read back the same, as a value and as text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Debug.h"
#include "game/battle/spawn/BigMapInfo.h"
#include "game/data/EquipInfo.h"
#include "game/data/GameConfig.h"
#include "game/data/JsonRecordIO.h"
#include "game/data/JsonTableReader.h"
#include "game/data/PropInfo.h"
#include "game/data/TextTranslate.h"
#include "game/data/TroopInfo.h"
#include "game/player/UserData.h"

namespace {

template <class T>
void ReadAs(std::string_view text) {
    T record;
    std::string fastError;
    nlohmann::json fast;
    try {
        fast = json_record::WriteRecord(json_record::ReadRecordText<T>(text, "fuzz"));
    } catch (const json_record::DataError& e) {
        fastError = e.what();
    }
    try {
        record = json_record::ReadRecord<T>(json_record::ParseJson(text, "fuzz"), "fuzz");
    } catch (const json_record::DataError& e) {
        if (fastError != e.what()) std::abort();
        return;
    }
    if (!fastError.empty() || fast != json_record::WriteRecord(record)) std::abort();
    const auto written = json_record::WriteRecord(record);
    try {
        const T again = json_record::ReadRecord<T>(written, "again");
        if (json_record::WriteRecord(again) != written) std::abort();
        // And as text, as a saved file is written and read.
        const std::string text = written.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (json_record::WriteRecord(json_record::ReadRecordText<T>(text, "text")) != written) std::abort();
    } catch (const json_record::DataError&) {
        std::abort();  // what the writer wrote, the reader must take
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Debug::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 8) {
        case 0: ReadAs<std::vector<TroopInfo>>(text); break;
        case 1: ReadAs<std::vector<EquipInfo>>(text); break;
        case 2: ReadAs<std::vector<BigMapInfo>>(text); break;
        case 3: ReadAs<GameConfig>(text); break;
        case 4: ReadAs<TextTranslate>(text); break;
        case 5: ReadAs<std::vector<PropInfo>>(text); break;
        case 6: ReadAs<std::map<int, std::vector<int>>>(text); break;
        default: ReadAs<nlohmann::json>(text); break;
    }
    return 0;
}
