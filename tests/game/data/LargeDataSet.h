/*
 * Copies the source tree's resources to `root`, then overwrites chosen JSON tables under its Datas
 * folder with rows computed from a running id, so repeated runs give the same content. The copy
 * comes first because it supplies the folders that WriteJson writes into, and the tables that are
 * not rewritten keep their sample rows. Ids are chosen so that rows in one table can refer to rows
 * in another, such as troops to equips.
 */
#pragma once
// The sample set with its large tables grown to the row counts of a released game (about 5 MB of
// tables), written under `root`; for the data load benchmark and the table reader's comparison test.

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace datatest {

namespace fs = std::filesystem;

// The table name may hold a subfolder, which must exist already: an output stream creates a file
// but no directories. The temporary stream closes at the end of the statement, so the file is
// complete on return.
inline void WriteJson(const fs::path& root, const std::string& table, const nlohmann::json& json) {
    std::ofstream(root / (table + ".json"), std::ios::binary | std::ios::trunc) << json.dump(2);
}

inline nlohmann::json Reward(int type, int count) { return {{"Type", type}, {"Count", count}, {"ItemId", 0}}; }

// The sample set with its large tables grown to the row counts of a released game.
inline fs::path GenerateLargeSet(const fs::path& root) {
    // Without an overwrite option the copy below reports an error on a file that already exists,
    // so the old folder goes first. Everything under `root` is lost.
    fs::remove_all(root);
    fs::copy(fs::path(SC_SOURCE_DIR) / "resources", root, fs::copy_options::recursive);
    const fs::path datas = root / "Datas";

    auto equips = nlohmann::json::array();
    for (int id = 1; id <= 550; ++id) {
        auto levels = nlohmann::json::array();
        // Only the last of the twelve levels names an evolved weapon: id 7 gets 1007 at level 11
        // and 0 before it. The amount cycles through 0, 1 and 2.
        for (int level = 0; level < 12; ++level) {
            levels.push_back({{"power", 1.5 * level}, {"amount", level % 3}, {"area", 0.05}, {"cooldown", -0.02},
                              {"addEvolvedWeapon", level == 11 ? id + 1000 : 0}, {"buffIds", {id, id + 1}}});
        }
        equips.push_back({{"ID", id}, {"level", 1}, {"name", "武器" + std::to_string(id)},
                          {"description", "对前方的敌人造成伤害，并在命中时附加燃烧效果。"}, {"weaponType", 1},
                          {"interval", 1000}, {"power", 10}, {"speed", 12.5}, {"amount", 1}, {"area", 1},
                          {"duration", 2}, {"critChance", 0.05}, {"critMul", 1.5}, {"agentId", id},
                          {"TriggerIds", {id}}, {"levels", levels}});
    }
    WriteJson(datas, "Skills/Equips", equips);
    // The same rows serve both tables, so an id such as 7 exists in each of them with equal
    // content.
    WriteJson(datas, "Skills/EnemySkills", equips);

    auto troops = nlohmann::json::array();
    for (int id = 1; id <= 1500; ++id) {
        // The weapon id wraps into the 1 to 550 range of the equips above: troop 549 gets 550 and
        // troop 550 gets 1. Every hundredth troop is a boss.
        troops.push_back({{"Id", id}, {"Prefab", "Actors/Enemy" + std::to_string(id % 40)},
                          {"Name", "敌人" + std::to_string(id)}, {"Attack", 5 + id % 20}, {"Speed", 2.5},
                          {"Info", {{"level", 1}, {"maxHp", 20 + id}, {"moveSpeed", 2.5}, {"power", 1}}},
                          {"Animations", {{"Run", "run"}, {"Attack", "attack"}, {"Die", "die"}}},
                          {"AnimDurations", {{"Attack", 0.8}, {"Die", 1.2}}}, {"WeaponIds", {id % 550 + 1}},
                          {"IsBoss", id % 100 == 0}, {"TroopType", 1}});
    }
    WriteJson(datas, "Actors/Troops", troops);

    auto bullets = nlohmann::json::array();
    for (int id = 1; id <= 3000; ++id) {
        bullets.push_back({{"Id", id}, {"Desc", "子弹" + std::to_string(id)},
                           {"Prefab", "Bullets/Bullet" + std::to_string(id % 60)}, {"RenderGroupId", id % 8},
                           {"radius", 0.25}, {"destroyDistance", 40}, {"damageInterval", 0.5}, {"turnSpeed", 10}});
    }
    WriteJson(datas, "Skills/BulletDatas", bullets);

    auto buffs = nlohmann::json::array();
    for (int id = 1; id <= 2500; ++id) {
        buffs.push_back({{"Id", id}, {"Name", "增益" + std::to_string(id)}, {"TriggerEvents", {1, 2}},
                         {"AffectType", id % 60}, {"AffectValue", id % 10}, {"AffectPercent", 0.1},
                         {"Duration", 5}, {"Prob", 1}, {"AdditionalBuffIds", {id + 1}}});
    }
    WriteJson(datas, "Skills/BuffData", buffs);

    auto quests = nlohmann::json::array();
    for (int id = 1; id <= 1500; ++id) {
        // The extra pair of braces around Conditions and Rewards matters: it makes an array
        // holding one object, where one pair fewer would make a plain object.
        quests.push_back({{"Id", id}, {"Desc", "击败" + std::to_string(id) + "个敌人"}, {"AcceptType", id % 4},
                          {"Conditions", {{{"Type", 10}, {"Id", -1}, {"Count", id}}}},
                          {"Rewards", {{{"Type", 1}, {"Count", 10 * id}}}}});
    }
    WriteJson(datas, "Quest/QuestsStaticData", quests);

    auto props = nlohmann::json::array();
    for (int id = 1; id <= 400; ++id) {
        props.push_back({{"Id", id}, {"Name", "道具" + std::to_string(id)}, {"Action", id % 14}, {"Params", {1, 2}},
                         {"Rarity", id % 3}, {"Prefab", "Props/Prop" + std::to_string(id % 20)}});
    }
    WriteJson(datas, "Survival/Props", props);

    auto maps = nlohmann::json::array();
    for (int id = 1; id <= 200; ++id) {
        // Enemy health grows by 0.1 per map, from 1.1 on map 1 to 21 on map 200.
        maps.push_back({{"Id", id}, {"CNShowName", "第" + std::to_string(id) + "章"}, {"SceneName", "Map1"},
                        {"SpawnInfoName", "SpawnInfo_1"},
                        {"Hypers", {{{"TimeLimit", 600}, {"EnemySpeed", 1}, {"EnemyHealth", 1 + id * 0.1}}}},
                        {"EquipQualityProb", {60, 30, 10}},
                        {"TimeRewards", {{{"Time", 300}, {"Reward", Reward(1, 100 * id)}}}}});
    }
    WriteJson(datas, "Survival/BigMapData", maps);
    // Handing the folder back lets the call itself stand where a resource root is expected.
    return root;
}

}  // namespace datatest
