#pragma once
// The tables a survival battle reads, checked before it starts: a battle without one of its required
// tables (the hero's and the enemies' bullets and weapons, the map's growth, the map's wave tables) would
// play on without damage, waves or growth and be reported as if it were sound, so it is refused instead.
// A missing optional table leaves a part of the game plain; that is said once in the log.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/JsonRecord.h"
#include "game/data/MapCategory.h"

struct BigMapInfo;

class BattleTables {
public:
    struct Table {
        std::string_view name;  // "Datas/Skills/BulletDatas"
        bool required;
        // What goes without it.
        std::string_view without;
    };
    // The tables a survival battle reads besides its wave tables.
    static const std::vector<Table>& Tables();

    // The wave tables the map may draw at battle start: every name of SpawnInfoNames, else SpawnInfoName,
    // in the category's folder ("Datas/Survival/SpawnInfo_1").
    static std::vector<std::string> WaveTables(const BigMapInfo& map, MapCategory category);

    // The first table the battle on the map cannot be played without: a required table missing, a wave
    // table missing, empty, with a null row or one its reader refuses. Missing optional tables are
    // logged, each once.
    static std::optional<json_record::DataError> Check(const BigMapInfo& map, MapCategory category);
};
