#pragma once
// The shipped tables the server's rules read: maps (rewards and limits), quests and products. Read
// from the same resources/Datas files the client loads; nothing is copied.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace local_server {

struct MapRow {
    int id = 0;
    std::string category = "Main";
    int mainIndex = -1;  // position among the main maps, -1 for other modes
    float duration = 0;
    int totalWave = 0;
    int tileDropCount = 3;
    std::vector<std::pair<float, nlohmann::json>> timeRewards;  // (seconds survived, RewardInfo)
    std::vector<nlohmann::json> rewards;                        // victory rewards
};

struct QuestCondition {
    std::string type;
    int id = -1;
    int count = 0;
};

struct QuestRow {
    int id = 0;
    std::string acceptType = "Daily";
    QuestCondition condition;
    std::vector<nlohmann::json> rewards;
};

struct ProductRow {
    std::string id;
    std::string name;
    std::string desc;
    int price = 0;
};

class GameTables {
public:
    // Throws std::runtime_error naming the table that does not load.
    static GameTables Load(const std::string& datasDir);

    const MapRow* Map(int id) const;
    // The main map at position `index` of the main line, or none.
    const MapRow* MainMapAt(int index) const;
    int MainMapCount() const { return mainMaps_; }
    const std::map<int, QuestRow>& Quests() const { return quests_; }
    const ProductRow* Product(const std::string& id) const;
    const std::vector<ProductRow>& Products() const { return products_; }
    // The equipment tables by name ("EquipInfo", "EquipLevelUpCost", ..., and "WeaponSkinInfo"; the
    // roles' "ActorInfo", "TroopLevelInfo", "TalentInfo", "SpecialTalentInfo" and "SkinInfo"), as
    // parsed; a missing one is null.
    const nlohmann::json& Equip(const std::string& table) const;

private:
    std::map<int, MapRow> maps_;
    int mainMaps_ = 0;
    std::map<int, QuestRow> quests_;
    std::vector<ProductRow> products_;
    nlohmann::json equip_ = nlohmann::json::object();
};

// A reward record as the client reads it: Type by name, Count at least 1.
nlohmann::json Reward(const std::string& type, int count, int id = 0);

}  // namespace local_server
