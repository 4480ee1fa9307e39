// Any text as the server's configuration block, read and applied as a server update or as the saved
// file: a DataError or an applied block, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/GameConfig.h"
#include "game/data/GameConfigUpdate.h"
#include "game/data/JsonRecordIO.h"
#include "tests/fuzz/FuzzWorld.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::World::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    fuzz::World::Get();
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const auto config = json_record::ReadRecord<GameConfig>(json_record::ParseJson(text, "config"), "config");
        GameConfigUpdate::DoUpdateConfig(config, data[0] & 1);
    } catch (const json_record::DataError&) {
    }
    return 0;
}
