/*
 * Reads one friend entry in two passes, because the profile inside it is itself JSON text held in
 * a string field.
 */
#include "game/meta/progress/FriendData.h"

#include <exception>

#include "engine/base/Debug.h"
#include "game/data/JsonRecordIO.h"

std::optional<FriendIdData> FriendIdData::Parse(const std::string& text) {
    try {
        const auto json = json_record::ParseJson(text, "FriendIdData");
        if (!json.is_object()) return std::nullopt;
        auto entry = json_record::ReadRecord<FriendIdData>(json, "FriendIdData");
        if (!entry.metadata.empty()) {
            const auto meta = json_record::ParseJson(entry.metadata, "FriendIdData.metadata");
            // Metadata that parses to something other than an object leaves MetaData unset, and
            // the entry is still returned.
            if (meta.is_object()) entry.MetaData = json_record::ReadRecord<FriendData>(meta, "FriendIdData.metadata");
        }
        return entry;
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string("Unreadable friend entry: ") + e.what());
        return std::nullopt;
    }
}
