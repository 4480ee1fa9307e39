/*
 * Parsing and reading share one try block, so an exception from either gives the caller an empty
 * list and a warning.
 */
#include "game/ui/hub/missions/RewardReply.h"

#include <exception>

#include "engine/base/Debug.h"
#include "game/data/JsonRecordIO.h"

namespace reward_reply {

std::vector<RewardInfo> Read(const std::string& payload, std::string_view what) {
    try {
        return json_record::ReadTable<RewardInfo>(json_record::ParseJson(payload, std::string(what)), std::string(what));
    } catch (const std::exception& e) {
        engine::Debug::LogWarning(std::string(what) + ": the reply's rewards do not read: " + e.what());
        return {};
    }
}

}  // namespace reward_reply
