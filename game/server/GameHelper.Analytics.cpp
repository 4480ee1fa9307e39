#include "game/server/GameHelper.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/base/Debug.h"
#include "game/core/StaticsRegistry.h"
#include "game/data/GameDataManager.h"
#include "game/data/Texts.h"
#include "game/player/UserData.h"
#include "game/player/UserLevelSystem.h"
#include "game/startup/ByteDanceAD.h"

SC_STATIC(GameHelper, infos);

namespace {

constexpr std::array<std::string_view, 9> kFixedKeys = {"lev",         "max_map_index", "cfg_ver",
                                                        "data_ver",    "is_new_user",   "register_day",
                                                        "active_day",  "channel",       "platform"};

bool IsFixedKey(std::string_view key) { return std::find(kFixedKeys.begin(), kFixedKeys.end(), key) != kFixedKeys.end(); }

// Analytics leave the device: a session token or a purchase receipt must never ride along.
bool NamesSecret(std::string_view key) {
    std::string lower(key);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("token") != std::string::npos || lower.find("receipt") != std::string::npos;
}

void SetNumber(std::map<std::string, std::string>& map, const char* key, int value) {
    // Assigning into the kept node reuses its text instead of a new allocation per event.
    map[key] = std::to_string(value);
}

void SetOrErase(std::map<std::string, std::string>& map, const char* key, const std::string& value) {
    if (value.empty()) {
        map.erase(key);
    } else {
        map[key] = value;
    }
}

}  // namespace

void GameHelper::TTLogEvent(const std::string& eventName, const std::vector<std::pair<std::string, std::string>>& pairs) {
    // The fixed keys' nodes stay for the next event; the caller's pairs leave the map, and their
    // nodes are refilled by the next caller's, so a steady stream of events allocates nothing.
    static std::vector<std::map<std::string, std::string>::node_type> spare;
    for (auto it = infos.begin(); it != infos.end();) {
        if (IsFixedKey(it->first)) {
            ++it;
            continue;
        }
        auto next = std::next(it);
        spare.push_back(infos.extract(it));
        it = next;
    }
    for (const auto& [key, value] : pairs) {
        if (IsFixedKey(key)) continue;
        if (NamesSecret(key)) {
            engine::Debug::LogWarning("TTLogEvent " + eventName + ": parameter " + key + " left out");
            continue;
        }
        if (auto found = infos.find(key); found != infos.end()) {
            found->second = value;
        } else if (!spare.empty()) {
            auto node = std::move(spare.back());
            spare.pop_back();
            node.key() = key;
            node.mapped() = value;
            infos.insert(std::move(node));
        } else {
            infos.emplace(key, value);
            // Every node made may be on the spare list at once: its room there is made with the
            // node, not when a later event (which may come in a battle frame) gives it back.
            spare.reserve(infos.size() + spare.size());
        }
    }
    SetNumber(infos, "lev", UserLevelSystem::UserLevel());
    SetNumber(infos, "max_map_index", UserData::OpenBigMapIndex);
    SetOrErase(infos, "cfg_ver", GameDataManager::CurrentDataCfgVersion());
    SetOrErase(infos, "data_ver", UserData::UpdateDataVersion);
    infos["is_new_user"] = UserData::IsNewUser ? "True" : "False";
    SetNumber(infos, "register_day", UserData::RegisterDay);
    SetNumber(infos, "active_day", UserData::ActiveDay);
    infos["channel"] = GameDataManager::channel;
    infos["platform"] = Platform();
    ByteDanceAD::LogEvent(eventName, infos);
}

std::string GameHelper::GetPositionType(const std::string& placement) {
    auto found = Texts::VideoPositionTypes.find(placement);
    return found == Texts::VideoPositionTypes.end() ? placement : found->second;
}
